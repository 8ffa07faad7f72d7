#pragma once

#include "SearchEmployeePages.h"
#include "SearchSheet.h"

#include <QDate>

// What an employee search asks for: the values of the four criteria pages.
struct EmployeeSearchCriteria
{
    QString empId;
    QString surname;
    bool includeLeavers = false;
    QString startDate; // stored form, or empty
    QString endDate;
    int dateMode = 0;  // 0 all employees, 1 starting, 2 leaving
    int rangeKind = 0; // 0 between, 1 during the last
    int days = 0;
    QString department;
    QString location;
    QString post;
    QString reportsTo;
    QString employType;
};

// The employee search's criteria sheet: Main, Date, Work and Dept/Loc pages (an owner may
// leave some out before the sheet is shown), the statement built from them, and the search
// that lists at most kMaxRows matches.
class CSearchSheetEmployee : public CSearchSheet
{
public:
    explicit CSearchSheetEmployee(QWidget* parent = nullptr);

    static constexpr int kMaxRows = 1000;

    void AddCriteriaPages();
    // The search statement, or an empty text when the active page refuses its data; the
    // typed criteria it binds are added to values.
    QString BuildSQL(std::vector<QVariant>& values);
    // The statement for criteria in a given order, as of a given day, with the values it binds.
    static QString BuildStatement(const EmployeeSearchCriteria& criteria, int sortColumn, bool ascending,
                                  const QDate& today, std::vector<QVariant>& values);
    // Lists the matches (a refusal leaves the list as it was; a database error, shown,
    // leaves it empty). A single match is handed to the hosting page's Select.
    bool Search(CTypedListCtrl* results) override;
    void ClearCriteria() override;
    EmployeeSearchCriteria Criteria() const;
    // True when the last search found more matches than it listed.
    bool WasCut() const { return m_bCut; }

    bool m_bOfferMain = true;
    bool m_bOfferDate = true;
    bool m_bOfferDeptLoc = true;
    bool m_bOfferWork = true;

    CSearchEmployeeMainPage m_mainPage;
    CSearchEmployeeDatePage m_datePage;
    CSearchEmployeeDeptLocPage m_deptLocPage;
    CSearchEmployeeWorkPage m_workPage;

private:
    bool m_bCut = false;
};
