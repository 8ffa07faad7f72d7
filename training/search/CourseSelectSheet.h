#pragma once

#include "CourseSelectAdvancedPage.h"
#include "CourseSelectDatePage.h"
#include "CourseSelectMainPage.h"
#include "PropertySheetEX.h"

#include <QVariant>
#include <vector>

class CTypedListCtrl;

// The course criteria (Main, Date and Advanced pages) embedded in the window that hosts
// them, the course search window or the course lookup, and the search that fills the
// host's result list with the matching diaried courses in start-date order, at most
// kMostRows of them. The host's controls are found by their ids; each result row carries its
// course's DiariedCourseID.
class CCourseSelectSheet : public CPropertySheetEX
{
public:
    explicit CCourseSelectSheet(QWidget* host);

    enum : int
    {
        IDC_SEARCH = 1244,
        IDC_SELECT = 1064,
        IDC_ANIMATION = 1211,
        IDC_RESULTS = 1170,
    };
    static constexpr int kMostRows = 1001;

    CCourseSelectMainPage m_mainPage;
    CCourseSelectDatePage m_datePage;
    CCourseSelectAdvancedPage m_advancedPage;

    // Gives the host's result list its columns and shows the sheet at the host's top left.
    void CreateInHost();
    // The statement for the pages' values as last exchanged, the typed texts it binds added
    // to values; empty when they leave nothing to find (neither internal nor external
    // courses, no status or no type).
    QString BuildStatement(std::vector<QVariant>& values) const;
    // Exchanges the active page (a refusal, shown, leaves the list as it was), then lists
    // the matches; Select is enabled when there is one, with the first row selected.
    void SearchCourses();
    // The course of the selected row; -1 after "Please select a line.".
    long SelectedCourseId() const;
    CTypedListCtrl* Results() const;

private:
    QWidget* HostControl(int id) const;
    QWidget* m_pHost;
};
