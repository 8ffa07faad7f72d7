#pragma once

#include <QString>

class CSystemParametersSet;

// The program's cached copy of the site-wide switches; one object for the whole run,
// reached through GetSystemParameters. Other subsystems read the members directly.
class CSystemParameters
{
public:
    bool m_PayrollInUse = false;
    bool m_VTAnalysisCode1Mandatory = false;
    bool m_VTAnalysisCode2Mandatory = false;
    bool m_VRAnalysisCode1Mandatory = false;
    bool m_VRAnalysisCode2Mandatory = false;
    int m_AbsenceHolidayWarning = 0;
    int m_AbsenceCourseWarning = 0;
    QString m_AbsencesUpdated; // "yyyy-mm-dd", empty when never updated
    bool m_Diary_VP_Appraisal = true;
    bool m_Diary_VP_Grievance = true;
    bool m_Diary_VP_Disciplinary = true;
    bool m_Diary_VP_Car_Return = true;
    bool m_Diary_VP_Benefit_End = true;
    bool m_Diary_VP_Notes = true;

    // Reads the row into the cache, creating it (payroll in use) when the table is empty.
    // False, with the cache unchanged, when the database refused (its text was shown).
    bool Load();
    // Writes the cache into the row (adding it when the table is empty). False when the
    // database refused; its text has been shown.
    bool Save();

private:
    void copyFrom(const CSystemParametersSet& set);
    void copyTo(CSystemParametersSet& set) const;
};

CSystemParameters& GetSystemParameters();
