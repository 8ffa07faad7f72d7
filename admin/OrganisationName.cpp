#include "OrganisationName.h"

#include "BaseSet.h"
#include "DBException.h"
#include "KybApp.h"

#include <optional>

namespace {

class COrganisationSet : public CBaseSet
{
public:
    COrganisationSet(CDatabase* database) : CBaseSet(database) { m_nFields = 1; }
    QString m_OrganisationName;
    QString GetDefaultSQL() override { return QStringLiteral("[Organisation]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[OrganisationName]", m_OrganisationName);
    }
};

} // namespace

QString GetOrganisationName()
{
    static std::optional<QString> name;
    if (name)
        return *name;
    CKybApp* app = CKybApp::instance();
    if (!app)
        return QString();
    // Never fails: a title line without the name is better than a report that stops, so a
    // database error is not shown here (and the read is tried again on the next call).
    try {
        COrganisationSet set(app->GetDatabase(false));
        set.Open(CRecordset::forwardOnly, QString(), CRecordset::readOnly);
        name = set.IsEOF() ? QString() : set.m_OrganisationName;
    } catch (const CDBException&) {
        return QString();
    }
    return *name;
}
