/*
 * Binds the single [SystemParameters] row to typed members. The constructor sets the field count
 * and a sort built from the column list, and the exchange then moves the values between the row
 * and the members. Three places depend on one another: the field count, the list in Columns and
 * the calls in DoFieldExchange have to change together when a column is added or dropped.
 */
#include "SystemParametersSet.h"

#include "OneRowTable.h"
#include "RfxHelpers.h"

CSystemParametersSet::CSystemParametersSet(CDatabase* database) : CBaseSet(database)
{
    // Fourteen is the number of RFX calls in DoFieldExchange; it also matches the length of
    // Columns.
    m_nFields = 14;
    // A table of more than one row is read in one order by every reader.
    m_strSort = OneRowTable::Order(Columns());
}

const QStringList& CSystemParametersSet::Columns()
{
    // Built once and shared by reference, so callers can keep the reference. Keep the entries in
    // the order of the RFX calls.
    static const QStringList columns{
        QStringLiteral("[PayrollInUse]"),          QStringLiteral("[VTAnalysisCode1Mandatory]"),
        QStringLiteral("[VTAnalysisCode2Mandatory]"), QStringLiteral("[VRAnalysisCode1Mandatory]"),
        QStringLiteral("[VRAnalysisCode2Mandatory]"), QStringLiteral("[AbsencesUpdated]"),
        QStringLiteral("[AbsenceHolidayWarning]"), QStringLiteral("[AbsenceCourseWarning]"),
        QStringLiteral("[Diary_VP_Appraisal]"),    QStringLiteral("[Diary_VP_Grievance]"),
        QStringLiteral("[Diary_VP_Disciplinary]"), QStringLiteral("[Diary_VP_Car_Return]"),
        QStringLiteral("[Diary_VP_Benefit_End]"),  QStringLiteral("[Diary_VP_Notes]")};
    return columns;
}

QString CSystemParametersSet::GetDefaultSQL()
{
    return QStringLiteral("[SystemParameters]");
}

void CSystemParametersSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Bool(pFX, "[PayrollInUse]", m_PayrollInUse);
    RFX_Bool(pFX, "[VTAnalysisCode1Mandatory]", m_VTAnalysisCode1Mandatory);
    RFX_Bool(pFX, "[VTAnalysisCode2Mandatory]", m_VTAnalysisCode2Mandatory);
    RFX_Bool(pFX, "[VRAnalysisCode1Mandatory]", m_VRAnalysisCode1Mandatory);
    RFX_Bool(pFX, "[VRAnalysisCode2Mandatory]", m_VRAnalysisCode2Mandatory);
    RFX_DateText(pFX, "[AbsencesUpdated]", m_AbsencesUpdated);
    RFX_Int(pFX, "[AbsenceHolidayWarning]", m_AbsenceHolidayWarning);
    RFX_Int(pFX, "[AbsenceCourseWarning]", m_AbsenceCourseWarning);
    RFX_Bool(pFX, "[Diary_VP_Appraisal]", m_Diary_VP_Appraisal);
    RFX_Bool(pFX, "[Diary_VP_Grievance]", m_Diary_VP_Grievance);
    RFX_Bool(pFX, "[Diary_VP_Disciplinary]", m_Diary_VP_Disciplinary);
    RFX_Bool(pFX, "[Diary_VP_Car_Return]", m_Diary_VP_Car_Return);
    RFX_Bool(pFX, "[Diary_VP_Benefit_End]", m_Diary_VP_Benefit_End);
    RFX_Bool(pFX, "[Diary_VP_Notes]", m_Diary_VP_Notes);
}
