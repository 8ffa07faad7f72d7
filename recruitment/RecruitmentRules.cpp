/*
 * Reads and changes the advertising providers through recordsets that live for one call. Reading
 * opens a forward-only, read-only set; changing a row opens a dynaset on the provider's name
 * through OpenProvider. The class holds no data of its own, so its calls need no particular order.
 */
#include "RecruitmentRules.h"

#include "SqlText.h"
#include "TotalSets.h"
#include "VRProviderSet.h"

namespace {
QString ByName(const QString& name)
{
    // The escaping keeps a quote within a name from ending the SQL literal early.
    return QStringLiteral("[Provider] = '%1'").arg(EscapeSqlQuotes(name));
}

// Opens the set on the provider of that name for a change; false when there is none.
bool OpenProvider(CVRProviderSet& set, const QString& name)
{
    set.m_strFilter = ByName(name);
    return OpenSet(QString(), &set, CRecordset::dynaset) && !set.IsEOF();
}
} // namespace

bool CRecruitmentRules::LoadProviders(std::vector<CVRProvider>& providers)
{
    // Cleared before the open, so a failed read does not leave the caller's old entries.
    providers.clear();
    CVRProviderSet set;
    set.m_strSort = QStringLiteral("[Provider] ASC");
    if (!OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return false;
    for (; !set.IsEOF(); set.MoveNext())
        providers.push_back(set.GetProvider());
    return true;
}

bool CRecruitmentRules::AddProvider(const CVRProvider& provider)
{
    CVRProviderSet set;
    // No row satisfies a comparison with NULL, so the set opens empty and serves only to take the
    // new row.
    set.m_strFilter = QStringLiteral("[Provider] = NULL");
    if (!OpenSet(QString(), &set, CRecordset::dynaset))
        return false;
    set.AddNew();
    set.SetProvider(provider);
    set.Update();
    set.Close();
    return true;
}

bool CRecruitmentRules::GetProvider(const QString& name, CVRProvider& provider)
{
    CVRProviderSet set;
    set.m_strFilter = ByName(name);
    if (!OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly) || set.IsEOF())
        return false;
    provider = set.GetProvider();
    return true;
}

bool CRecruitmentRules::UpdateProvider(const CVRProvider& provider)
{
    CVRProviderSet set;
    if (!OpenProvider(set, provider.Provider))
        return false;
    // Edit must come before the fields are set and Update after them, or nothing is written.
    set.Edit();
    set.SetProvider(provider);
    set.Update();
    set.Close();
    return true;
}

bool CRecruitmentRules::DeleteProvider(const QString& name)
{
    CVRProviderSet set;
    if (!OpenProvider(set, name))
        return false;
    set.Delete();
    set.Close();
    return true;
}

bool CRecruitmentRules::IsProviderUnused(const QString& name)
{
    // The condition goes along with the table name, so the count covers just the adverts that name
    // this provider.
    return CountRows(QStringLiteral("[Vacancy_Advert] WHERE ") + ByName(name)) == 0;
}
