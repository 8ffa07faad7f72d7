/*
 * Validates a document's name as the window's data is saved, ending with a lookup among names in
 * use.
 */
#include "DocumentDescription.h"

#include "DBException.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "StandardExchange.h"

void DDV_DocumentDescription(CDataExchange* pDX, int nIDC, QString& description,
                             const std::function<bool(const QString&)>& taken, const QString& takenMessage)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    // Trimmed first, so the checks below and the caller's string all have the text without outer
    // spaces.
    description = description.trimmed();
    DDV_MaxChars(pDX, description, 50);
    DDV_RequiredTrimmed(pDX, nIDC, QStringLiteral("Description must be entered."));
    DDV_NoInvalidChars(pDX, nIDC, description, 187);
    DDV_DocumentNameFree(pDX, nIDC, description, taken, takenMessage);
}

void DDV_DocumentNameFree(CDataExchange* pDX, int nIDC, const QString& name,
                          const std::function<bool(const QString&)>& taken, const QString& takenMessage)
{
    // Without a taken function the name passes unchecked.
    if (!pDX->m_bSaveAndValidate || !taken)
        return;
    QString refusal;
    try {
        if (taken(name))
            refusal = takenMessage;
    } catch (const CDBException& e) {
        // A failed lookup refuses too, since the name was not shown to be free.
        refusal = e.m_strError;
    }
    // Empty text stands for a free name, so takenMessage must not be empty.
    if (refusal.isEmpty())
        return;
    AfxMessageBox(refusal, MB_OK);
    pDX->PrepareEditCtrl(nIDC);
    pDX->Fail();
}
