/*
 * Moves values between a dialog's controls and the caller's variables, in the direction
 * m_bSaveAndValidate gives. The DDX functions work both ways, while the DDV checks return at once
 * when loading. A value that fails goes to refuse, which shows the message and fails the exchange;
 * control does not come back from it, so the statements after a refusal run only for accepted
 * input. Dates go through NormaliseDateString when read and StoredDateToDisplay when shown.
 */
#include "Exchange.h"

#include "Control.h"
#include "CurrencyEdit.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "DynODBC.h"
#include "FrameworkStrings.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "Resources.h"
#include "StandardExchange.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <sqlext.h>

namespace {

QString trimmedRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

QString trimmedLeft(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return text.mid(start);
}

// Callers rely on this not returning: they have no return or else after it, so Fail has to leave
// by an exception. The message comes first because nothing after Fail runs.
[[noreturn]] void refuse(CDataExchange* pDX, const QString& message, unsigned icon)
{
    AfxMessageBox(message, MB_OK | icon);
    pDX->Fail();
}

// Saving a date typed into a field whose text is `shown`.
void saveDate(CDataExchange* pDX, QString shown, QString& date, const QString& message, bool required,
              bool store)
{
    // NormaliseDateString rewrites its argument, so the empty test and the store below both see
    // the normalised text, not what was typed.
    if (!NormaliseDateString(shown) || (required && shown.isEmpty()))
        refuse(pDX, message, MB_ICONEXCLAMATION);
    // Without store the field is only validated and date keeps its old value.
    if (store)
        date = shown;
}

// QChar::isLetter would also accept accented and non-Latin letters, hence the explicit ranges.
bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

void DDX_MaskDate(CDataExchange* pDX, int nIDC, QString& date, const QString& message, bool required,
                  bool store)
{
    auto* edit = qobject_cast<CMaskedEdit*>(pDX->PrepareEditCtrl(nIDC));
    if (!edit) {
        // A plain edit in place of the masked one behaves as a date edit.
        DDX_EditDate(pDX, nIDC, date, message, required, store);
        return;
    }
    if (pDX->m_bSaveAndValidate)
        saveDate(pDX, edit->GetDisplayText(), date, message, required, store);
    else
        edit->SetData(StoredDateToDisplay(date));
}

void DDX_EditDate(CDataExchange* pDX, int nIDC, QString& date, const QString& message, bool required,
                  bool store)
{
    QWidget* edit = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        saveDate(pDX, GetWindowText(edit), date, message, required, store);
    else
        SetWindowText(edit, StoredDateToDisplay(date));
}

void DDX_MaskText(CDataExchange* pDX, int nIDC, QString& text)
{
    auto* edit = pDX->PrepareCtrl<CMaskedEdit>(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        edit->SetData(text);
        return;
    }
    // Input positions holding nothing but blanks count as unfilled, and the result is then one
    // blank rather than the empty text or the bare literals.
    text = trimmedRight(edit->GetInputChars()).isEmpty() ? QStringLiteral(" ") : edit->GetDisplayText();
}

void DDX_CurrencyEdit(CDataExchange* pDX, int nIDC, double& value)
{
    auto* edit = pDX->PrepareCtrl<CCurrencyEdit>(nIDC);
    if (pDX->m_bSaveAndValidate) {
        bool ok = false;
        const double typed = CCurrencyEdit::ParseCurrency(edit->text(), &ok);
        if (!ok) {
            pDX->PrepareEditCtrl(nIDC);
            refuse(pDX, QStringLiteral("Please enter a number."), MB_ICONEXCLAMATION);
        }
        value = typed;
    } else
        edit->SetValue(value);
}

void DDX_TypedComboText(CDataExchange* pDX, int nIDC, QString& value)
{
    auto* combo = pDX->PrepareCtrl<QComboBox>(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = combo->currentText();
    } else {
        // The order matters: a text that is no entry gives index -1, which clears the edit line,
        // and setEditText then puts the text back.
        combo->setCurrentIndex(combo->findText(value, Qt::MatchExactly));
        combo->setEditText(value);
    }
}

void DDX_ComboCode(CDataExchange* pDX, int nIDC, QString& code)
{
    auto* combo = pDX->PrepareCtrl<QComboBox>(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Codes that differ only by a space, or by what follows a backslash, are codes of
        // their own: the chosen row's code is stored as the list holds it.
        code = ChosenCode(combo);
        return;
    }
    const QString wanted = code.isEmpty() ? CLookupCombo::kBlankEntry : code;
    // The exact case is tried first so that codes differing only in case stay apart: with "AB" and
    // "ab" listed, "ab" selects the second. Only when that finds nothing does the search ignore
    // case.
    int index = combo->findText(wanted, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0)
        index = combo->findText(wanted, Qt::MatchFixedString);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

void DDX_CheckBox(CDataExchange* pDX, int nIDC, bool& value)
{
    auto* box = pDX->PrepareCtrl<QAbstractButton>(nIDC);
    auto* check = qobject_cast<QCheckBox*>(box);
    if (pDX->m_bSaveAndValidate)
        value = check ? check->checkState() != Qt::Unchecked : box->isChecked();
    else
        box->setChecked(value);
}

void DDX_RadioPair(CDataExchange* pDX, int nIDC, int nIDC2, bool& value)
{
    auto* first = pDX->PrepareCtrl<QAbstractButton>(nIDC);
    auto* second = pDX->PrepareCtrl<QAbstractButton>(nIDC2);
    if (pDX->m_bSaveAndValidate) {
        // Only the first button decides the value; the second is not read, so neither button
        // checked saves as false.
        value = first->isChecked();
        return;
    }
    // Both are set explicitly: the pair need not be an exclusive group.
    first->setChecked(value);
    second->setChecked(!value);
}

void DDX_DynField(CDataExchange* pDX, int nIDC, CDynODBC& set, int column, int kind)
{
    QWidget* control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        QString reason;
        QString shown;
        // The column's present text is fetched before the write because TextAsEdited needs it
        // beside the control to work out the text to store.
        set.GetFieldText(column, shown, true);
        if (!set.SetFieldText(column, TextAsEdited(control, shown), &reason, true)) {
            const QString name = FieldName(control);
            refuse(pDX, name.isEmpty() ? reason : name + QStringLiteral(": ") + reason, MB_ICONEXCLAMATION);
        }
        return;
    }
    QString text;
    set.GetFieldText(column, text, true);
    if (kind == kDynFieldCombo) {
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            text = trimmedRight(text);
            if (text.isEmpty())
                text = CLookupCombo::kBlankEntry;
            // A prefix match ignoring case, so a stored "A" finds an item such as "a - Annual"
            // whose text goes on after the code.
            int index = combo->findText(text, Qt::MatchStartsWith);
            // A yes/no column's answer is the item saying it, in whatever word ("Yes", "N").
            const CDynColumnInfo* info = set.GetColumn(column);
            const std::optional<bool> answer = CDynODBC::YesNoText(text);
            // For a bit column this search overrides the prefix match, which misses when the words
            // differ: a stored "No" is no prefix of the item "N". Since answer holds a value here,
            // items that read as neither yes nor no cannot match.
            if (info && info->m_nSQLType == SQL_BIT && answer)
                for (int i = 0; i < combo->count(); ++i)
                    if (CDynODBC::YesNoText(combo->itemText(i)) == answer) {
                        index = i;
                        break;
                    }
            combo->setCurrentIndex(index >= 0 ? index : 0);
        }
    } else if (kind == kDynFieldEdit) {
        SetWindowText(control, text);
    }
}

void DDV_Required(CDataExchange* pDX, int nIDC, const QString& message)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    QWidget* control = pDX->PrepareEditCtrl(nIDC);
    // A masked edit always shows its literals and place holders: it is empty when no input
    // position holds a character.
    const auto* masked = qobject_cast<CMaskedEdit*>(control);
    // Plain text is not trimmed, so a single blank satisfies this check; DDV_RequiredTrimmed is
    // the one that refuses it.
    if (masked ? trimmedRight(masked->GetInputChars()).isEmpty() : GetWindowText(control).isEmpty())
        refuse(pDX, message, MB_ICONEXCLAMATION);
}

void DDV_RequiredTrimmed(CDataExchange* pDX, int nIDC, const QString& message)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    if (GetWindowText(pDX->PrepareEditCtrl(nIDC)).left(48).trimmed().isEmpty())
        refuse(pDX, message, 0);
}

void DDV_Decimal(CDataExchange* pDX, int nIDC, const QString& message)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    QWidget* control = pDX->PrepareEditCtrl(nIDC);
    const QString text = trimmedLeft(GetWindowText(control));
    if (text.isEmpty())
        return;
    // An amount is checked as the currency edit reads it, in the user's separators; a plain
    // number edit is read with "." whatever the locale.
    if (qobject_cast<CCurrencyEdit*>(control)) {
        const int places = CCurrencyEdit::DecimalPlaces(text);
        // A negative count is refused along with more than two places.
        if (places < 0 || places > 2)
            refuse(pDX, message, 0);
        return;
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // For "12.345" the point is at 2 and 6 - 2 - 1 = 3 characters follow, so it is refused; "12.5"
    // leaves 1 and passes. Without a point the index is -1 and the length test is skipped.
    if (text.count(QLatin1Char('.')) > 1 || (point >= 0 && text.size() - point - 1 > 2))
        refuse(pDX, message, 0);
}

void DDV_DateRange(CDataExchange* pDX, int nIDC, int nIDCEnd, const QString& message)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    // The start is only looked up, not prepared, so that the end stays the exchange's current
    // control when the range is refused.
    QString start = GetWindowText(FindControl(pDX->m_pDlgWnd, nIDC));
    QString end = GetWindowText(pDX->PrepareEditCtrl(nIDCEnd));
    const bool startIsDate = NormaliseDateString(start);
    const bool endIsDate = NormaliseDateString(end);
    // The empty side is filled after normalising, so it copies the normalised form. If both are
    // empty they stay equal, and the order test below passes.
    if (end.isEmpty())
        end = start;
    if (start.isEmpty())
        start = end;
    // The dates are compared as text, which depends on the normalised form sorting in date order.
    // Equal dates are accepted.
    if (!startIsDate || !endIsDate || end < start)
        refuse(pDX, message, MB_ICONEXCLAMATION);
}

void DDV_NINumber(CDataExchange* pDX, int nIDC, const QString& message)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    const QString text = trimmedLeft(GetWindowText(pDX->PrepareEditCtrl(nIDC)).left(48));
    if (text.isEmpty())
        return;
    // The length is tested first, which keeps the indexing within the text. "AB123456C" passes,
    // with letters at 0, 1 and 8 and digits from 2 to 7; a trailing blank makes ten characters and
    // is refused, as only leading blanks are trimmed.
    bool valid =
        text.size() == 9 && isAsciiLetter(text[0]) && isAsciiLetter(text[1]) && isAsciiLetter(text[8]);
    for (int i = 2; valid && i < 8; ++i)
        valid = isAsciiDigit(text[i]);
    if (!valid)
        refuse(pDX, message, 0);
}

void DDV_NoInvalidChars(CDataExchange* pDX, int nIDC, const QString& value, int stringId)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    const QString refused = LoadResString(stringId);
    for (const QChar c : refused) {
        if (value.contains(c)) {
            // The value comes from the caller, so the control is prepared only now, to make it the
            // one the failure refers to.
            pDX->PrepareEditCtrl(nIDC);
            refuse(pDX, LoadResString(IDS_INVALID_CHARACTER), MB_ICONEXCLAMATION);
        }
    }
}
