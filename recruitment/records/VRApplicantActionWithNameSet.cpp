/*
 * Reads each action beside its applicant's name by joining two tables in the filter text. The
 * action columns come from CVRApplicantActionSet, followed by three name columns.
 */
#include "VRApplicantActionWithNameSet.h"

#include "VRActionFilter.h"
#include "VRApplicantActionSet.h"

CVRApplicantActionWithNameSet::CVRApplicantActionWithNameSet(CDatabase* database) : CBaseSet(database)
{
    // The 19 action columns plus the three names.
    m_nFields = 22;
    SetFilter(CVRActionFilter());
}

QString CVRApplicantActionWithNameSet::GetDefaultSQL()
{
    return QStringLiteral("[Applicant_Action], [Applicant]");
}

void CVRApplicantActionWithNameSet::DoFieldExchange(CFieldExchange* pFX)
{
    CVRApplicantActionSet::ExchangeAction(pFX, m_action, true);
    RFX_Text(pFX, "[Surname]", m_applicant.Surname);
    RFX_Text(pFX, "[Forename]", m_applicant.Forename);
    RFX_Text(pFX, "[OtherNames]", m_applicant.OtherNames);
}

void CVRApplicantActionWithNameSet::SetFilter(const CVRActionFilter& filter)
{
    // This condition must always be present: without it every action would pair with every
    // applicant.
    m_strFilter = QStringLiteral("[Applicant_Action].[ApplicantID] = [Applicant].[ApplicantID]");
    // Drops the previous filter's parameters, so that a repeated call does not add to them.
    m_params.clear();
    const QString where = filter.GetWhere(m_params);
    if (!where.isEmpty())
        m_strFilter += QStringLiteral(" AND ") + where;
    m_strSort = filter.GetOrderBy();
}
