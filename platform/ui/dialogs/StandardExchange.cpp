#include "StandardExchange.h"

#include "Control.h"
#include "LineEditHabits.h"
#include "MessageBox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <limits>

namespace {

// A label's text as a field's name: less the mnemonic's mark and the closing colon
// ("C&ompany E-mail:" is "Company E-mail").
QString nameOfLabel(const QLabel* label)
{
    QString text = label->text();
    text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// Whether another control of the window stands on the row between a label and a control to
// its right: the label then names that one, not the control.
bool controlBetween(const QLabel* label, const QWidget* control)
{
    const QRect from = label->geometry();
    const QRect to = control->geometry();
    for (const QObject* child : control->parentWidget()->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w || w == control || w == label || w->isHidden() || qobject_cast<const QLabel*>(w) || w->isWindow())
            continue;
        const QRect r = w->geometry();
        if (r.top() <= to.bottom() && r.bottom() >= to.top() && r.left() >= from.right() - 2 && r.right() <= to.left() + 2)
            return true;
    }
    return false;
}

// The label a control has by place alone: the nearest shown on its row to its left with no
// other control between them, else the nearest just above it and over it. Controls added by
// the screen designer have no template.
const QLabel* labelByPlace(const QWidget* control, const QList<QLabel*>& labels)
{
    const QRect at = control->geometry();
    const QLabel* left = nullptr;
    const QLabel* above = nullptr;
    for (const QLabel* label : labels) {
        const QRect r = label->geometry();
        if (label->isHidden() || nameOfLabel(label).isEmpty())
            continue;
        if (r.top() <= at.bottom() && r.bottom() >= at.top() && r.right() <= at.left() + 2) {
            if ((!left || r.right() > left->geometry().right()) && !controlBetween(label, control))
                left = label;
        } else if (r.bottom() <= at.top() + 2 && at.top() - r.bottom() <= 2 * r.height() &&
                   r.left() <= at.right() && r.right() >= at.left()) {
            if (!above || r.bottom() > above->geometry().bottom())
                above = label;
        }
    }
    return left ? left : above;
}

} // namespace

QString FieldName(const QWidget* control)
{
    if (!control || !control->parentWidget())
        return QString();
    const QList<QLabel*> labels = control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // The label whose mnemonic reaches the control, else the static text just before it in
    // its template, else the label its place gives it.
    for (const QLabel* label : labels)
        if (label->buddy() == control)
            return nameOfLabel(label);
    for (const QLabel* label : labels)
        if (LabelFor(label) == control)
            return nameOfLabel(label);
    const QLabel* placed = labelByPlace(control, labels);
    return placed ? nameOfLabel(placed) : QString();
}

namespace {

[[noreturn]] void refuse(CDataExchange* pDX, const QString& message)
{
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Whole numbers in [minVal, maxVal]; the text may carry blanks around it.
template <class T> void exchangeInteger(CDataExchange* pDX, int nIDC, T& value, const QString& message)
{
    QWidget* control = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetWindowText(control, QString::number(value));
        return;
    }
    bool ok = false;
    const QString text = GetWindowText(control).trimmed();
    if constexpr (std::is_signed_v<T>) {
        const qlonglong v = text.toLongLong(&ok);
        ok = ok && v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
        if (ok)
            value = T(v);
    } else {
        const qulonglong v = text.startsWith(QLatin1Char('-')) ? 0 : text.toULongLong(&ok);
        ok = ok && v <= std::numeric_limits<T>::max();
        if (ok)
            value = T(v);
    }
    if (!ok)
        refuse(pDX, message);
}

QAbstractButton* radioAt(QWidget* w)
{
    return qobject_cast<QRadioButton*>(w);
}

// The radio buttons of the group that begins with first, in template order.
std::vector<QAbstractButton*> radioGroup(QWidget* first)
{
    std::vector<QAbstractButton*> group;
    const QObjectList& siblings = first->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(first); i >= 0 && i < siblings.size(); ++i) {
        auto* w = qobject_cast<QWidget*>(siblings.at(i));
        if (!w || ControlId(w) == 0)
            continue;
        if (w != first && (ControlStyle(w) & WS_GROUP))
            break;
        if (QAbstractButton* r = radioAt(w))
            group.push_back(r);
    }
    return group;
}

int findComboItem(const QComboBox* combo, const QString& text, bool exact)
{
    for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        if (exact ? item.compare(text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void exchangeComboString(CDataExchange* pDX, int nIDC, QString& value, bool exact)
{
    auto* combo = qobject_cast<QComboBox*>(pDX->PrepareEditCtrl(nIDC));
    if (!combo)
        qFatal("Data exchange: control %d is not a combo box", nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = combo->currentText();
        return;
    }
    // Every item begins with an empty text, so an empty value selects the first item: the
    // blank entry of a sorted lookup list.
    const int index = findComboItem(combo, value, exact);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (combo->isEditable())
        combo->setEditText(value);
    else if (value.isEmpty())
        combo->setCurrentIndex(-1);
}

void exchangeListString(CDataExchange* pDX, int nIDC, QString& value, bool exact)
{
    auto* list = pDX->PrepareCtrl<QListWidget>(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = list->currentItem() && list->currentItem()->isSelected() ? list->currentItem()->text()
                                                                         : QString();
        return;
    }
    int found = -1;
    for (int i = 0; i < list->count() && found < 0; ++i) {
        const QString item = list->item(i)->text();
        if (exact ? item.compare(value, Qt::CaseInsensitive) == 0
                  : item.startsWith(value, Qt::CaseInsensitive))
            found = i;
    }
    list->setCurrentRow(found);
}

// A text of several lines shows each carriage return with a line feed, or alone, as one line
// break and gives it back as a line feed.
QString asShown(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString numberText(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, QString& value)
{
    QWidget* control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = TextAsEdited(control, value);
    else if (GetWindowText(control) != value)
        SetWindowText(control, value);
    else
        // Set again, a line edit would move the caret to the end without telling anyone: it
        // is left alone, and shows its start as a text set anew does.
        ShowUnchangedTextFromStart(qobject_cast<QLineEdit*>(control));
}

QString TextAsEdited(const QWidget* control, const QString& shown)
{
    const QString text = GetWindowText(control);
    if (!qobject_cast<const QPlainTextEdit*>(control) && !qobject_cast<const QTextEdit*>(control))
        return text;
    if (text == asShown(shown))
        return shown;
    // Edited: its line breaks are written as those of the text shown were.
    if (shown.contains(QLatin1String("\r\n")) && !shown.contains(QRegularExpression(QStringLiteral("[^\r]\n|^\n"))))
        return QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    exchangeInteger(pDX, nIDC, value, QStringLiteral("Please enter an integer."));
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    exchangeInteger(pDX, nIDC, value, QStringLiteral("Please enter an integer."));
}

void DDX_Text(CDataExchange* pDX, int nIDC, unsigned& value)
{
    exchangeInteger(pDX, nIDC, value, QStringLiteral("Please enter a positive integer."));
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    QWidget* control = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetWindowText(control, numberText(value));
        return;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(GetWindowText(control).trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        refuse(pDX, QStringLiteral("Please enter a number."));
    value = v;
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    auto* button = pDX->PrepareCtrl<QAbstractButton>(nIDC);
    auto* check = qobject_cast<QCheckBox*>(button);
    if (pDX->m_bSaveAndValidate) {
        if (check)
            value = check->checkState() == Qt::PartiallyChecked ? 2
                    : check->checkState() == Qt::Checked        ? 1
                                                                : 0;
        else
            value = button->isChecked() ? 1 : 0;
    } else if (check) {
        check->setCheckState(value == 2 && check->isTristate() ? Qt::PartiallyChecked
                             : value == 1                      ? Qt::Checked
                                                               : Qt::Unchecked);
    } else {
        button->setChecked(value == 1);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    QWidget* first = pDX->PrepareCtrl(nIDC);
    const std::vector<QAbstractButton*> group = radioGroup(first);
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->isChecked())
                value = int(i);
        return;
    }
    for (size_t i = 0; i < group.size(); ++i) {
        QButtonGroup* g = group[i]->group();
        const bool exclusive = g && g->exclusive();
        if (exclusive)
            g->setExclusive(false);
        group[i]->setChecked(int(i) == value);
        if (exclusive)
            g->setExclusive(true);
    }
}

void DDX_CBString(CDataExchange* pDX, int nIDC, QString& value)
{
    exchangeComboString(pDX, nIDC, value, false);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, QString& value)
{
    exchangeComboString(pDX, nIDC, value, true);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* combo = pDX->PrepareCtrl<QComboBox>(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, QString& value)
{
    exchangeListString(pDX, nIDC, value, false);
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, QString& value)
{
    exchangeListString(pDX, nIDC, value, true);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* list = pDX->PrepareCtrl<QListWidget>(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
    else
        list->setCurrentRow(index);
}

void DDV_MaxChars(CDataExchange* pDX, const QString& value, int nChars)
{
    DDV_MaxChars(pDX, value, nChars, QString());
}

void DDV_MaxChars(CDataExchange* pDX, const QString& value, int nChars, const QString& field)
{
    // The edit itself takes whatever is typed or pasted, so that nothing is cut without a
    // word: the save refuses a longer text, naming the field, and keeps it as it stands.
    if (!pDX->m_bSaveAndValidate || value.size() <= nChars)
        return;
    const QString name = field.isEmpty() ? FieldName(pDX->m_pLastControl) : field;
    const QString message = QStringLiteral("Please enter no more than %1 characters.").arg(nChars);
    refuse(pDX, name.isEmpty() ? message : name + QStringLiteral(": ") + message);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        refuse(pDX, QStringLiteral("Please enter an integer between %1 and %2.").arg(minVal).arg(maxVal));
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        refuse(pDX, QStringLiteral("Please enter an integer between %1 and %2.").arg(minVal).arg(maxVal));
}

void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minVal, unsigned maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        refuse(pDX,
               QStringLiteral("Please enter a positive integer between %1 and %2.").arg(minVal).arg(maxVal));
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        refuse(pDX, QStringLiteral("Please enter a number between %1 and %2.")
                        .arg(numberText(minVal), numberText(maxVal)));
}
