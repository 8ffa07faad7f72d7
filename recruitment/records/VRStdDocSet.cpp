/*
 * Binds the standard letters to their table and answers whether one is open. The set itself reads
 * the document with each row, while IsDocumentInUse goes through a small query of its own.
 */
#include "VRStdDocSet.h"

#include "TabSet.h"

CVRStdDocSet::CVRStdDocSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 3;
}

QString CVRStdDocSet::GetDefaultSQL()
{
    return QStringLiteral("[VRStdDoc]");
}

void CVRStdDocSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Description]", m_Description);
    RFX_LongBinary(pFX, "[Document]", m_Document);
    RFX_Bool(pFX, "[InUse]", m_InUse);
}

// Read without the document: only the flag is wanted.
bool CVRStdDocSet::IsDocumentInUse(const QString& description)
{
    CTabSet3 set;
    set.m_strDefaultSQL = QStringLiteral("SELECT [Description] AS [keyfield], [InUse] FROM [VRStdDoc] WHERE "
                                         "[Description] = ?");
    set.m_params = {description};
    // False also when no letter has the description or the query cannot be opened.
    return OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly) && !set.IsEOF() && set.m_InUse;
}
