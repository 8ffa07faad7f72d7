#pragma once

#include "CourseSelectAdvancedPage.h"
#include "CourseSelectDatePage.h"
#include "CourseSelectMainPage.h"
#include "EmployeeTrainingReportView.h"

// "Training Details Report": the delegate places of the employees chosen on the courses
// chosen, one row per place, by employee: the course's start date, code and description,
// the place's status and the course's provider.
class CRepTrainingDetails : public CEmployeeTrainingReportView
{
    Q_OBJECT
public:
    explicit CRepTrainingDetails(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 381
    };

    CCourseSelectMainPage m_mainPage;
    CCourseSelectDatePage m_datePage;
    CCourseSelectAdvancedPage m_advancedPage;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    QString CoursesSql() const;
    QString PlacesSql() const;

private:
    void WritePlaces(CDC* pDC, CPrintInfo* pInfo);
};
