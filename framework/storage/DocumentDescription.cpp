#include "DocumentDescription.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "StandardExchange.h"

void DDV_DocumentDescription(CDataExchange* pDX, int nIDC, QString& description,
                             const std::function<bool(const QString&)>& taken, const QString& takenMessage)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    description = description.trimmed();
    DDV_MaxChars(pDX, description, 50);
    DDV_RequiredTrimmed(pDX, nIDC, QStringLiteral("Description must be entered."));
    DDV_NoInvalidChars(pDX, nIDC, description, 187);
    if (taken && taken(description)) {
        AfxMessageBox(takenMessage, MB_OK);
        pDX->PrepareEditCtrl(nIDC);
        pDX->Fail();
    }
}
