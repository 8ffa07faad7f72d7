/*
 * Moves notes between the edit and the string that the subclass's Notes returns by reference,
 * writing to the set only after the exchange passes.
 */
#include "NotesMaintPage.h"

#include "StandardExchange.h"

CNotesMaintPage::CNotesMaintPage(int templateId) : CMaintPage(templateId) {}

void CNotesMaintPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
}

bool CNotesMaintPage::TransferRecord(bool save, CBaseSet* set)
{
    if (!save) {
        m_strNotes = Notes(set);
        if (IsCreated())
            UpdateData(false);
        return true;
    }
    if (!UpdateData(true))
        return false;
    Notes(set) = m_strNotes;
    return true;
}
