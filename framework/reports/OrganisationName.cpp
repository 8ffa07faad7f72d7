#include "OrganisationName.h"

#include "DBException.h"
#include "KybApp.h"
#include "TabSet.h"

#include <optional>

QString GetOrganisationName()
{
    CKybApp* app = CKybApp::instance();
    if (!app)
        return {};
    // Kept per data source, so that a process that opens another database (the tests) reads
    // that one's name.
    static QString cachedFor;
    static std::optional<QString> name;
    if (name && cachedFor == app->GetDataSourceName())
        return *name;
    try {
        CTabSet set(app->GetDatabase(false));
        set.Open(CRecordset::forwardOnly, QStringLiteral("SELECT [OrganisationName] AS [keyfield] FROM [Organisation]"),
                 CRecordset::readOnly);
        name = set.IsEOF() ? QString() : set.m_keyfield;
        cachedFor = app->GetDataSourceName();
    } catch (const CDBException&) {
        return {}; // tried again on the next call
    }
    return *name;
}
