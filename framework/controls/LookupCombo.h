#pragma once

#include <QComboBox>
#include <QStringList>

class CRecordset;

// A combo box filled from a recordset or a list. The blank entry that a fill can add is a
// single blank (kBlankEntry), which the data exchange reads back as an empty code. Fills
// add to what the combo holds already.
class CLookupCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit CLookupCombo(QWidget* parent = nullptr);

    static inline const QString kBlankEntry = QStringLiteral(" ");

    // Adds the bound text field of every row from the set's current row on, opening the set
    // (read-only dynaset on sql, on the shared connection) when it is not open. The blank
    // entry goes right after the first row's entry. Returns the number of rows, 0 when the
    // set cannot be opened (the error has been shown).
    int FillFromRecordset(CRecordset& set, const QString* field, int select, const QString& sql,
                          bool addBlank, bool close);
    // The same for an amount field, added as currency text; a second combo, when given,
    // receives the same entries and selection.
    int FillAmountsFromRecordset(CRecordset& set, const double* field, int select, const QString& sql,
                                 bool addBlank, bool close, CLookupCombo* second = nullptr);
    static QString FormatAmount(double amount);
    // The blank entry first (only for a non-empty list), then every string.
    int FillFromArray(const QStringList& strings, bool addBlank);
};

// The code of the combo's chosen row exactly as its list holds it, spaces and every character
// kept (the blank entry is an empty code); what an editable combo holds when its text is no
// row's. Never parsed from the text shown.
QString ChosenCode(const QComboBox* combo);

// A code the record holds but the combo no longer offers (taken out of use) stays selectable:
// it is added where the combo's own order puts it (a sorted combo keeps its order), unless
// an entry matches it already. The index of the code's entry; -1 for an empty code.
int OfferStoredCode(QComboBox* combo, const QString& code,
                    Qt::MatchFlags match = Qt::MatchFixedString | Qt::MatchCaseSensitive);

// What a combo that offers codes says of itself, read by the tests' walk over every window,
// which checks it against the code list (CodeReferences): the table its entries were read
// from (noted by the fills), and where its choice is stored, told where the combo is bound:
// the table and column a save writes the chosen code into, or none for a choice that only
// selects (a report's criterion, a search, a default offered for typing).
void NoteCodeList(QComboBox* combo, const QString& codeTable);
void BindCodeColumn(QComboBox* combo, const QString& table, const QString& column);
void BindNoColumn(QComboBox* combo);
QString CodeListOf(const QComboBox* combo);
// "table.column"; "" when the combo has not been told.
QString CodeColumnOf(const QComboBox* combo);
bool ChoiceOnly(const QComboBox* combo);

// Opens a set for a fill when it is not open yet: read-only unless asked otherwise, on the
// shared connection that has no cursor library. False when it cannot be opened.
bool OpenForFill(CRecordset& set, const QString& sql, unsigned options);
