/*
 * Fills combo boxes from recordsets or string lists and reads the chosen code back. A fill opens
 * the set if needed, walks it from its current row, adds entries through ComboAddString, then sets
 * the selection and optionally closes the set. Separately, notes about a combo's code table and
 * bound column are kept as dynamic properties on the widget, so they work for a plain QComboBox
 * too.
 */
#include "LookupCombo.h"

#include "BaseSet.h"
#include "CurrencyEdit.h"
#include "DialogBuilder.h"

CLookupCombo::CLookupCombo(QWidget* parent) : QComboBox(parent) {}

bool OpenForFill(CRecordset& set, const QString& sql, unsigned options)
{
    // A set that is already open is used as it stands: sql and options are ignored and it is not
    // moved back to its first row.
    if (set.IsOpen())
        return true;
    // OpenSet attaches the shared connection without the cursor library to a set that has
    // no connection of its own.
    return OpenSet(sql, &set, CRecordset::dynaset, options);
}

int CLookupCombo::FillFromRecordset(CRecordset& set, const QString* field, int select, const QString& sql,
                                    bool addBlank, bool close)
{
    if (!OpenForFill(set, sql, CRecordset::readOnly))
        return 0;
    NoteCodeList(this, set.GetTableName());
    int rows = 0;
    // Added as the template asks: a sorted combo sorts the rows and the blank entry.
    for (; !set.IsEOF(); set.MoveNext()) {
        // The pointer must be to the set's own bound field, which MoveNext refreshes; otherwise
        // the same text would be added for each row.
        ComboAddString(this, *field);
        if (++rows == 1 && addBlank)
            ComboAddString(this, kBlankEntry);
    }
    setCurrentIndex(select);
    if (close)
        set.Close();
    // The blank entry is not counted: three rows with a blank add four entries and return 3.
    return rows;
}

QString ChosenCode(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    // In an editable combo the current index can outlast the row's text once the user types over
    // it, so the row counts only while the two still agree.
    const QString code = index >= 0 && (!combo->isEditable() || combo->itemText(index) == combo->currentText())
                             ? combo->itemText(index)
                             : combo->currentText();
    return code == CLookupCombo::kBlankEntry ? QString() : code;
}

int OfferStoredCode(QComboBox* combo, const QString& code, Qt::MatchFlags match)
{
    if (!combo || code.isEmpty())
        return -1;
    const int index = combo->findText(code, match);
    return index >= 0 ? index : ComboAddString(combo, code);
}

int CLookupCombo::FillAmountsFromRecordset(CRecordset& set, const double* field, int select,
                                           const QString& sql, bool addBlank, bool close,
                                           CLookupCombo* second)
{
    if (!OpenForFill(set, sql, CRecordset::readOnly))
        return 0;
    int rows = 0;
    for (; !set.IsEOF(); set.MoveNext()) {
        const QString amount = FormatAmount(*field);
        ComboAddString(this, amount);
        if (second)
            ComboAddString(second, amount);
        if (++rows == 1 && addBlank) {
            ComboAddString(this, kBlankEntry);
            if (second)
                ComboAddString(second, kBlankEntry);
        }
    }
    // The selection is an entry index, so an added blank shifts the rows placed after it.
    setCurrentIndex(select);
    if (second)
        second->setCurrentIndex(select);
    if (close)
        set.Close();
    return rows;
}

QString CLookupCombo::FormatAmount(double amount)
{
    return CCurrencyEdit::FormatCurrency(amount);
}

int CLookupCombo::FillFromArray(const QStringList& strings, bool addBlank)
{
    if (addBlank && !strings.isEmpty())
        ComboAddString(this, kBlankEntry);
    for (const QString& text : strings)
        ComboAddString(this, text);
    return static_cast<int>(strings.size());
}

namespace {
// The setters and getters below meet only through these property names; a property never set reads
// back as an empty string or false.
const char* const kCodeList = "codeList";
const char* const kCodeColumn = "codeColumn";
const char* const kChoiceOnly = "choiceOnly";
} // namespace

void NoteCodeList(QComboBox* combo, const QString& codeTable)
{
    QString table = codeTable.trimmed();
    // Brackets around the name are dropped, so "[Grades]" is noted as "Grades". A blank name
    // leaves an earlier note in place.
    if (table.startsWith(QLatin1Char('[')) && table.endsWith(QLatin1Char(']')))
        table = table.mid(1, table.size() - 2);
    if (combo && !table.isEmpty())
        combo->setProperty(kCodeList, table);
}

void BindCodeColumn(QComboBox* combo, const QString& table, const QString& column)
{
    if (combo)
        combo->setProperty(kCodeColumn, table + QLatin1Char('.') + column);
}

void BindNoColumn(QComboBox* combo)
{
    if (combo)
        combo->setProperty(kChoiceOnly, true);
}

QString CodeListOf(const QComboBox* combo)
{
    return combo->property(kCodeList).toString();
}

QString CodeColumnOf(const QComboBox* combo)
{
    return combo->property(kCodeColumn).toString();
}

bool ChoiceOnly(const QComboBox* combo)
{
    return combo->property(kChoiceOnly).toBool();
}
