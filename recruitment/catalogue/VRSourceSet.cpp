/*
 * Binds the recordset's two fields to the source name and In Use columns of [validVRSource].
 */
#include "VRSourceSet.h"

CVRSourceSet::CVRSourceSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 2;
}

QString CVRSourceSet::GetDefaultSQL()
{
    return QStringLiteral("[validVRSource]");
}

void CVRSourceSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Source]", m_Source);
    RFX_Bool(pFX, "[InUse]", m_InUse);
}
