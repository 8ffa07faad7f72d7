/*
 * Declares the recordset for the site-wide switches, with one member for each bound column. The
 * switches start as true and the two warning periods as 0, and these values stand until a row is
 * read or a caller assigns them.
 */
#pragma once

#include "BaseSet.h"

// The one row of site-wide switches ([SystemParameters]).
class CSystemParametersSet : public CBaseSet
{
public:
    explicit CSystemParametersSet(CDatabase* database = nullptr);

    bool m_PayrollInUse = true;
    bool m_VTAnalysisCode1Mandatory = true;
    bool m_VTAnalysisCode2Mandatory = true;
    bool m_VRAnalysisCode1Mandatory = true;
    bool m_VRAnalysisCode2Mandatory = true;
    // A date held as text, exchanged through RFX_DateText rather than as a date type.
    QString m_AbsencesUpdated;
    int m_AbsenceHolidayWarning = 0;
    int m_AbsenceCourseWarning = 0;
    bool m_Diary_VP_Appraisal = true;
    bool m_Diary_VP_Grievance = true;
    bool m_Diary_VP_Disciplinary = true;
    bool m_Diary_VP_Car_Return = true;
    bool m_Diary_VP_Benefit_End = true;
    bool m_Diary_VP_Notes = true;

    // The bound columns, in binding order.
    static const QStringList& Columns();

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
