#pragma once

#include "RecordWindowPage.h"

// The place's Main page: the employee, the place's status and notes, and the course. A
// scheduled place can be cancelled and a cancelled one reinstated while its course is not
// cancelled; a completed place does not change.
class CPlaceMainPage : public CRecordWindowPage
{
public:
    CPlaceMainPage();

    enum : int
    {
        IDD = 408,
        IDC_EMPLOYEE_ID = 1410,
        IDC_EMPLOYEE_NAME = 1162,
        IDC_STATUS = 1041,
        IDC_NOTES = 1412,
        IDC_COURSE_CODE = 1122,
        IDC_DESCRIPTION = 1497,
        IDC_COURSE_NOTES = 1085,
    };

    QString m_strEmployeeId;
    QString m_strEmployeeName;
    QString m_strStatus;
    QString m_strNotes;
    QString m_strCourseCode;
    QString m_strDescription;
    QString m_strCourseNotes;
    long m_nCourseID = 0;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void RecordToPage(CDocument* document) override;
    void PageToRecord() override;

private:
    void OnChanged();
};
