#pragma once

#include <QString>

class CLookupCombo;
class CRecordset;
class QComboBox;

// Keeps a code combo and a description combo on the same row of one recordset: every item
// of both carries its row number (0 for the first row) as item data. The owner calls
// SyncSecond when the code combo's selection changes and SyncFirst when the description
// combo's does.
class CComboPair
{
public:
    CComboPair(QComboBox* codeCombo, CLookupCombo* descriptionCombo);

    // Adds every row's code and description, opening the set (dynaset, on the shared
    // connection) when it is not open; selects the first code when there were rows.
    // Returns the number of rows, 0 when the set cannot be opened.
    int FillFromRecordset(CRecordset& set, const QString& sql, bool close, const QString* code,
                          const QString* description);
    void SyncSecond();
    void SyncFirst();

private:
    QComboBox* m_pCode;
    CLookupCombo* m_pDescription;
};
