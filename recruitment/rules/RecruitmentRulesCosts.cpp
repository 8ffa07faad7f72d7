/*
 * Reads and writes the costs, adverts and providers of recruitment, mostly by handing a condition,
 * a record and a copying lambda to the shared templates of VRRules. Applicant costs can also be
 * walked row by row through a member set: OpenApplicantCosts gives the first and NextApplicantCost
 * the following ones, so an object has one such walk under way at a time. Costs and adverts hold
 * their applicant or vacancy before a write, and a change or delete goes through only while the
 * row still equals the one read. Provider rows are found by name and written without that hold or
 * comparison.
 */
#include "RecruitmentRules.h"

#include "CodeReferences.h"
#include "RulesPatterns.h"
#include "TotalSets.h"
#include "VRProviderSet.h"
#include "VRTransaction.h"
#include "VRVacancyAdvertSet.h"
#include "VRVacancyCostSet.h"

using VRRules::Where;

namespace {
// A long can only format as digits and a sign, so it goes into the text without a ? marker.
QString CostIdCondition(long id)
{
    return QStringLiteral("[CostID] = %1").arg(id);
}

QString AdvertIdCondition(long id)
{
    return QStringLiteral("[AdvertID] = %1").arg(id);
}

Where ProviderCondition(const QString& name)
{
    return {QStringLiteral("[Provider] = ?"), {name}};
}

// The row's owner as the window read it: a row another user moved is no longer this one.
QString OfApplicant(long applicantId)
{
    // The leading space and AND mean this can only follow another condition: cost 7 of applicant
    // 12 gives "[CostID] = 7 AND [ApplicantID] = 12".
    return QStringLiteral(" AND [ApplicantID] = %1").arg(applicantId);
}

// Also the tail of another condition, but with its value bound: after "[CostID] = 7" it gives
// "[CostID] = 7 AND [VacancyRef] = ?" and one value.
Where OfVacancy(const QString& ref)
{
    return {QStringLiteral(" AND [VacancyRef] = ?"), {ref}};
}

QString CostDeletedMessage()
{
    return QStringLiteral("This cost has been deleted by another user.");
}

QString AdvertDeletedMessage()
{
    return QStringLiteral("This advert has been deleted by another user.");
}

// SUM over no rows yields NULL, not 0, hence the null test. A query that cannot be opened gives 0
// as well, so the result alone does not tell it from a vacancy without costs.
double VRSumOf(const QString& sql, const QString& ref)
{
    CTotalSet set;
    set.m_params = {ref};
    if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly) || set.IsEOF() ||
        set.IsFieldNull(&set.m_Total))
        return 0;
    return set.m_Total;
}
} // namespace

// Starts the walk with the newest cost. False means no costs or a set that would not open, and
// leaves cost as it was.
bool CRecruitmentRules::OpenApplicantCosts(long applicantId, CVRApplicantCost& cost)
{
    // Filter and sort take effect when the set is opened, so one still open from an earlier walk
    // is closed first.
    if (m_applicantCostSet.IsOpen())
        m_applicantCostSet.Close();
    m_applicantCostSet.m_strFilter = QStringLiteral("[ApplicantID] = %1").arg(applicantId);
    m_applicantCostSet.m_strSort = QStringLiteral("[Date] DESC");
    if (!OpenSet(QString(), &m_applicantCostSet, CRecordset::forwardOnly, CRecordset::readOnly) ||
        m_applicantCostSet.IsEOF())
        return false;
    cost = m_applicantCostSet.GetCost();
    return true;
}

// Moves on before it reads, since OpenApplicantCosts has already handed out the first row. With
// three costs, two calls here give the second and third, and the next returns false with cost
// untouched.
bool CRecruitmentRules::NextApplicantCost(CVRApplicantCost& cost)
{
    // Moving past the end is an error for a recordset, so a further call after the last row stops
    // here.
    if (!m_applicantCostSet.IsOpen() || m_applicantCostSet.IsEOF())
        return false;
    m_applicantCostSet.MoveNext();
    if (m_applicantCostSet.IsEOF())
        return false;
    cost = m_applicantCostSet.GetCost();
    return true;
}

bool CRecruitmentRules::FindApplicantCost(long costId, CVRApplicantCost& cost)
{
    return VRRules::ReadOne<CVRApplicantCostSet>(CostIdCondition(costId), cost,
                                                 [](const CVRApplicantCostSet& s) { return s.GetCost(); });
}

// Throws when the applicant is gone; returns false when no key could be had or the set would not
// open. The hold belongs to a transaction, which the caller must have open.
bool CRecruitmentRules::AddApplicantCost(CVRApplicantCost& cost)
{
    VRRules::HoldApplicantOrRefuse(cost.ApplicantID);
    // A comparison with NULL is true for no row, so the set opens empty and serves only for
    // adding.
    return VRRules::InsertWithKey<CVRApplicantCostSet>(QStringLiteral("[Applicant_Cost]"), QStringLiteral("[CostID]"),
                                                       QStringLiteral("[ApplicantID] = NULL"),
                                                       [&](CVRApplicantCostSet& set, long key) {
                                                           // The key goes into the caller's record before
                                                           // SetCost copies it, so the new row and the caller's
                                                           // record both carry it.
                                                           cost.CostID = key;
                                                           set.SetCost(cost);
                                                       });
}

// Returns true or throws: a row not found is refused with the message, and one that differs from
// read raises ChangedByAnotherUser inside ChangeAsRead. The record read locates and checks the
// row, while cost supplies the new values.
bool CRecruitmentRules::UpdateApplicantCost(const CVRApplicantCost& read, const CVRApplicantCost& cost)
{
    VRRules::HoldApplicantOrRefuse(read.ApplicantID);
    if (!VRRules::ChangeAsRead<CVRApplicantCostSet>(
            CostIdCondition(read.CostID) + OfApplicant(read.ApplicantID), read,
            [](const CVRApplicantCostSet& s) { return s.GetCost(); },
            [&](CVRApplicantCostSet& set) { set.SetCost(cost); }))
        VRRules::Refuse(CostDeletedMessage());
    return true;
}

// Makes the same checks as UpdateApplicantCost, so a cost edited since the window read it is not
// deleted unseen.
bool CRecruitmentRules::DeleteApplicantCost(const CVRApplicantCost& read)
{
    VRRules::HoldApplicantOrRefuse(read.ApplicantID);
    if (!VRRules::DeleteAsRead<CVRApplicantCostSet>(CostIdCondition(read.CostID) + OfApplicant(read.ApplicantID), read,
                                                    [](const CVRApplicantCostSet& s) { return s.GetCost(); }))
        VRRules::Refuse(CostDeletedMessage());
    return true;
}

// Adds up the applicant costs that carry the vacancy's reference, whichever applicant they belong
// to.
double CRecruitmentRules::GetApplicantCostTotal(const QString& ref)
{
    return VRSumOf(
        QStringLiteral("SELECT SUM([Cost]) AS [Total] FROM [Applicant_Cost] WHERE [VacancyRef] = ?"), ref);
}

// The sums come from two separate tables: 300 of vacancy costs and 120 of applicant costs give 420
// with the flag and 300 without.
double CRecruitmentRules::GetVacancyCostTotal(const QString& ref, bool includeApplicantCosts)
{
    const double total = VRSumOf(
        QStringLiteral("SELECT SUM([Cost]) AS [Total] FROM [Vacancy_Cost] WHERE [VacancyRef] = ?"), ref);
    return includeApplicantCosts ? total + GetApplicantCostTotal(ref) : total;
}

bool CRecruitmentRules::LoadVacancyCosts(const QString& ref, QList<CVRVacancyCost>& costs)
{
    return VRRules::ReadList<CVRVacancyCostSet>(Where{QStringLiteral("[VacancyRef] = ?"), {ref}},
                                                QStringLiteral("[Date] DESC"), costs,
                                                [](const CVRVacancyCostSet& s) { return s.GetCost(); });
}

// Looks the cost up by key alone, whichever vacancy owns it. The record it fills can later serve
// as read for an update or delete.
bool CRecruitmentRules::FindVacancyCost(long costId, CVRVacancyCost& cost)
{
    return VRRules::ReadOne<CVRVacancyCostSet>(CostIdCondition(costId), cost,
                                               [](const CVRVacancyCostSet& s) { return s.GetCost(); });
}

// The vacancy reference must be filled in before the call, as it names the vacancy to hold; CostID
// need not be, since it is overwritten.
bool CRecruitmentRules::AddVacancyCost(CVRVacancyCost& cost)
{
    VRRules::HoldVacancyOrRefuse(cost.VacancyRef);
    return VRRules::InsertWithKey<CVRVacancyCostSet>(QStringLiteral("[Vacancy_Cost]"), QStringLiteral("[CostID]"),
                                                     QStringLiteral("[VacancyRef] = NULL"),
                                                     [&](CVRVacancyCostSet& set, long key) {
                                                         cost.CostID = key;
                                                         set.SetCost(cost);
                                                     });
}

// The hold and the condition both use the reference in read, not the one in cost, so a cost that
// another user moved to a different vacancy is reported as deleted.
bool CRecruitmentRules::UpdateVacancyCost(const CVRVacancyCost& read, const CVRVacancyCost& cost)
{
    VRRules::HoldVacancyOrRefuse(read.VacancyRef);
    if (!VRRules::ChangeAsRead<CVRVacancyCostSet>(
            CostIdCondition(read.CostID) + OfVacancy(read.VacancyRef), read,
            [](const CVRVacancyCostSet& s) { return s.GetCost(); }, [&](CVRVacancyCostSet& set) { set.SetCost(cost); }))
        VRRules::Refuse(CostDeletedMessage());
    return true;
}

// The vacancy is tested before the cost, so when both are gone the user is told about the vacancy.
bool CRecruitmentRules::DeleteVacancyCost(const CVRVacancyCost& read)
{
    VRRules::HoldVacancyOrRefuse(read.VacancyRef);
    if (!VRRules::DeleteAsRead<CVRVacancyCostSet>(CostIdCondition(read.CostID) + OfVacancy(read.VacancyRef), read,
                                                  [](const CVRVacancyCostSet& s) { return s.GetCost(); }))
        VRRules::Refuse(CostDeletedMessage());
    return true;
}

// A vacancy without adverts gives true and an empty list; false means the set could not be opened.
bool CRecruitmentRules::LoadAdverts(const QString& ref, QList<CVRVacancyAdvert>& adverts)
{
    return VRRules::ReadList<CVRVacancyAdvertSet>(Where{QStringLiteral("[VacancyRef] = ?"), {ref}},
                                                  QStringLiteral("[Date] DESC"), adverts,
                                                  [](const CVRVacancyAdvertSet& s) { return s.GetAdvert(); });
}

bool CRecruitmentRules::FindAdvert(long advertId, CVRVacancyAdvert& advert)
{
    return VRRules::ReadOne<CVRVacancyAdvertSet>(AdvertIdCondition(advertId), advert,
                                                 [](const CVRVacancyAdvertSet& s) { return s.GetAdvert(); });
}

bool CRecruitmentRules::AddAdvert(CVRVacancyAdvert& advert)
{
    VRRules::HoldVacancyOrRefuse(advert.VacancyRef);
    // The condition tests the key, not the owner as for costs, to the same effect: no row matches
    // and the set opens empty.
    return VRRules::InsertWithKey<CVRVacancyAdvertSet>(QStringLiteral("[Vacancy_Advert]"), QStringLiteral("[AdvertID]"),
                                                       QStringLiteral("[AdvertID] = NULL"),
                                                       [&](CVRVacancyAdvertSet& set, long key) {
                                                           advert.AdvertID = key;
                                                           set.SetAdvert(advert);
                                                       });
}

// Follows the order used for costs: hold the vacancy, find the row by key and vacancy, compare it
// with read, then write.
bool CRecruitmentRules::UpdateAdvert(const CVRVacancyAdvert& read, const CVRVacancyAdvert& advert)
{
    VRRules::HoldVacancyOrRefuse(read.VacancyRef);
    if (!VRRules::ChangeAsRead<CVRVacancyAdvertSet>(
            AdvertIdCondition(read.AdvertID) + OfVacancy(read.VacancyRef), read,
            [](const CVRVacancyAdvertSet& s) { return s.GetAdvert(); },
            [&](CVRVacancyAdvertSet& set) { set.SetAdvert(advert); }))
        VRRules::Refuse(AdvertDeletedMessage());
    return true;
}

bool CRecruitmentRules::DeleteAdvert(const CVRVacancyAdvert& read)
{
    VRRules::HoldVacancyOrRefuse(read.VacancyRef);
    if (!VRRules::DeleteAsRead<CVRVacancyAdvertSet>(AdvertIdCondition(read.AdvertID) + OfVacancy(read.VacancyRef), read,
                                                    [](const CVRVacancyAdvertSet& s) { return s.GetAdvert(); }))
        VRRules::Refuse(AdvertDeletedMessage());
    return true;
}

// Goes through a QList because that is what ReadList fills. On failure providers is emptied,
// whereas the lists of costs and adverts keep their former rows.
bool CRecruitmentRules::LoadProviders(std::vector<CVRProvider>& providers)
{
    QList<CVRProvider> list;
    if (!VRRules::ReadList<CVRProviderSet>(QString(), QStringLiteral("[Provider] ASC"), list,
                                           [](const CVRProviderSet& s) { return s.GetProvider(); })) {
        providers.clear();
        return false;
    }
    providers.assign(list.begin(), list.end());
    return true;
}

// A provider is found by its name, so no number is drawn from the key maker and the row is added
// directly.
bool CRecruitmentRules::AddProvider(const CVRProvider& provider)
{
    CVRProviderSet set;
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
    return VRRules::ReadOne<CVRProviderSet>(ProviderCondition(name), provider,
                                            [](const CVRProviderSet& s) { return s.GetProvider(); });
}

// The name in the record finds the row, so this is no way to rename a provider: a changed name is
// looked up as it stands, and false means no row has it.
bool CRecruitmentRules::UpdateProvider(const CVRProvider& provider)
{
    return VRRules::ChangeOne<CVRProviderSet>(ProviderCondition(provider.Provider),
                                              [&](CVRProviderSet& set) { set.SetProvider(provider); });
}

// False has two meanings: with *inUse false no provider was deleted for want of a row, with *inUse
// true the name is still referred to. The pointer must not be null, as it is written first.
bool CRecruitmentRules::DeleteProvider(const QString& name, bool* inUse)
{
    *inUse = false;
    // The use is counted after the delete, within one transaction. For a name in use the work
    // returns false with the row already deleted, so keeping the provider rests on Run undoing
    // such work.
    return CVRTransaction::Run([&] {
        if (!VRRules::DeleteOne<CVRProviderSet>(ProviderCondition(name)))
            return false;
        *inUse = !IsProviderUnused(name);
        return !*inUse;
    });
}

bool CRecruitmentRules::IsProviderUnused(const QString& name)
{
    // Only a result of exactly 0 frees the name; any other, even a negative one, counts as in use.
    return CodeInUse(QStringLiteral("validVRProvider"), name) == 0;
}
