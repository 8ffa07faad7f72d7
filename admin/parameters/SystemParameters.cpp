#include "SystemParameters.h"

#include "DBException.h"
#include "MessageBox.h"
#include "SystemParametersSet.h"

CSystemParameters& GetSystemParameters()
{
    static CSystemParameters parameters;
    return parameters;
}

bool CSystemParameters::Load()
{
    CSystemParametersSet set;
    if (!OpenSet(QString(), &set, CRecordset::dynaset))
        return false;
    try {
        if (set.IsEOF()) {
            set.AddNew();
            set.m_PayrollInUse = true;
            set.Update();
            set.Requery();
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK);
        return false;
    }
    if (set.IsEOF())
        return false;
    copyFrom(set);
    return true;
}

bool CSystemParameters::Save()
{
    CSystemParametersSet set;
    if (!OpenSet(QString(), &set, CRecordset::dynaset))
        return false;
    try {
        if (set.IsEOF())
            set.AddNew();
        else
            set.Edit();
        copyTo(set);
        set.Update();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK);
        return false;
    }
    return true;
}

void CSystemParameters::copyFrom(const CSystemParametersSet& set)
{
    m_PayrollInUse = set.m_PayrollInUse;
    m_VTAnalysisCode1Mandatory = set.m_VTAnalysisCode1Mandatory;
    m_VTAnalysisCode2Mandatory = set.m_VTAnalysisCode2Mandatory;
    m_VRAnalysisCode1Mandatory = set.m_VRAnalysisCode1Mandatory;
    m_VRAnalysisCode2Mandatory = set.m_VRAnalysisCode2Mandatory;
    m_AbsenceHolidayWarning = set.m_AbsenceHolidayWarning;
    m_AbsenceCourseWarning = set.m_AbsenceCourseWarning;
    m_AbsencesUpdated = set.m_AbsencesUpdated.left(10);
    m_Diary_VP_Appraisal = set.m_Diary_VP_Appraisal;
    m_Diary_VP_Grievance = set.m_Diary_VP_Grievance;
    m_Diary_VP_Disciplinary = set.m_Diary_VP_Disciplinary;
    m_Diary_VP_Car_Return = set.m_Diary_VP_Car_Return;
    m_Diary_VP_Benefit_End = set.m_Diary_VP_Benefit_End;
    m_Diary_VP_Notes = set.m_Diary_VP_Notes;
}

void CSystemParameters::copyTo(CSystemParametersSet& set) const
{
    set.m_PayrollInUse = m_PayrollInUse;
    set.m_VTAnalysisCode1Mandatory = m_VTAnalysisCode1Mandatory;
    set.m_VTAnalysisCode2Mandatory = m_VTAnalysisCode2Mandatory;
    set.m_VRAnalysisCode1Mandatory = m_VRAnalysisCode1Mandatory;
    set.m_VRAnalysisCode2Mandatory = m_VRAnalysisCode2Mandatory;
    set.m_AbsenceHolidayWarning = m_AbsenceHolidayWarning;
    set.m_AbsenceCourseWarning = m_AbsenceCourseWarning;
    set.m_AbsencesUpdated =
        m_AbsencesUpdated.isEmpty() ? QString() : m_AbsencesUpdated + QStringLiteral(" 00:00:00");
    set.m_Diary_VP_Appraisal = m_Diary_VP_Appraisal;
    set.m_Diary_VP_Grievance = m_Diary_VP_Grievance;
    set.m_Diary_VP_Disciplinary = m_Diary_VP_Disciplinary;
    set.m_Diary_VP_Car_Return = m_Diary_VP_Car_Return;
    set.m_Diary_VP_Benefit_End = m_Diary_VP_Benefit_End;
    set.m_Diary_VP_Notes = m_Diary_VP_Notes;
}
