#include "VerSet.h"

#include "MessageBox.h"
#include "Resources.h"

CVerSet::CVerSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 1;
}

QString CVerSet::GetDefaultSQL()
{
    return QStringLiteral("[Version]");
}

void CVerSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Version]", m_Version);
}

bool GetVersions(QString* databaseVersion, QString* programVersion)
{
    CVerSet set;
    if (!OpenSet(QStringLiteral("[version]"), &set, CRecordset::dynaset, CRecordset::readOnly))
        return false;
    *databaseVersion = set.IsEOF() ? QString() : set.m_Version;
    *programVersion = LoadResString(127);
    return true;
}

bool CheckDatabaseVersion()
{
    QString databaseVersion;
    QString programVersion;
    // Compared exactly: "5.10" or a trailing blank is another version. A table that cannot
    // be read is no proof of the right version.
    if (GetVersions(&databaseVersion, &programVersion) && databaseVersion == programVersion)
        return true;
    AfxMessageBox(LoadResString(122), MB_OK);
    return false;
}
