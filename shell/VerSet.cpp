#include "VerSet.h"

#include "DBException.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "Resources.h"
#include "Schema.h"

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
    if (!GetVersions(&databaseVersion, &programVersion) || databaseVersion != programVersion) {
        AfxMessageBox(LoadResString(122), MB_OK);
        return false;
    }
    // The same version string covers tables added since its first release: a database without
    // them is refused here, with what to run, rather than by the first window that needs one.
    CDatabase* db = CKybApp::instance() ? CKybApp::instance()->GetDatabase(false) : nullptr;
    int stored = 0;
    try {
        stored = db ? Schema::storedRevision(*db) : 0;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK);
        return false;
    }
    if (stored == Schema::revision())
        return true;
    if (stored > Schema::revision())
        AfxMessageBox(LoadResString(122), MB_OK);
    else
        AfxMessageBox(QStringLiteral("Please ask your system administrator to run \"personnel-db upgrade\" on this "
                                     "database. It was made by an earlier release of %1 and lacks tables this "
                                     "release uses, so the program does not open it until then.")
                          .arg(CKybApp::ProductName()),
                      MB_OK);
    return false;
}
