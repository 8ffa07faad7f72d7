#include "ComboPair.h"

#include "DialogBuilder.h"
#include "LookupCombo.h"
#include "Recordset.h"

namespace {

// Selects the item of `to` that carries the row number of the item selected in `from`.
void selectSameRow(const QComboBox* from, QComboBox* to)
{
    const QVariant row = from->currentData();
    if (!row.isValid())
        return;
    const int index = to->findData(row);
    if (index >= 0)
        to->setCurrentIndex(index);
}

} // namespace

CComboPair::CComboPair(QComboBox* codeCombo, CLookupCombo* descriptionCombo)
    : m_pCode(codeCombo), m_pDescription(descriptionCombo)
{
}

int CComboPair::FillFromRecordset(CRecordset& set, const QString& sql, bool close, const QString* code,
                                  const QString* description)
{
    if (!OpenForFill(set, sql, CRecordset::none))
        return 0;
    NoteCodeList(m_pCode, set.GetTableName());
    NoteCodeList(m_pDescription, set.GetTableName());
    int rows = 0;
    for (; !set.IsEOF(); set.MoveNext(), ++rows) {
        // Either combo may sort its entries; the row number keeps the pair in step.
        m_pCode->setItemData(ComboAddString(m_pCode, *code), rows);
        m_pDescription->setItemData(ComboAddString(m_pDescription, *description), rows);
    }
    if (close)
        set.Close();
    if (rows > 0) {
        m_pCode->setCurrentIndex(0);
        SyncSecond();
    }
    return rows;
}

void CComboPair::SyncSecond()
{
    selectSameRow(m_pCode, m_pDescription);
}

void CComboPair::SyncFirst()
{
    selectSameRow(m_pDescription, m_pCode);
}
