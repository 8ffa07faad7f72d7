#pragma once

#include "BaseSet.h"

// The database's version ([version]): the program works only with the version it was
// built for.
class CVerSet : public CBaseSet
{
public:
    explicit CVerSet(CDatabase* database = nullptr);
    QString m_Version;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

// The database's version (the first [version] row; empty when there is none) and the
// program's. False, with both left as they came, when the table cannot be read (the
// database's error has been shown).
bool GetVersions(QString* databaseVersion, QString* programVersion);

// Whether the database holds exactly the program's version and the revision of its tables.
// Otherwise the upgrade message is shown, or for an older revision of this version what the
// administrator must run; an unreadable [version] fails as well.
bool CheckDatabaseVersion();
