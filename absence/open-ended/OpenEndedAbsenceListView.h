#pragma once

#include "BaseView.h"

#include <functional>
#include <memory>

class CEmpNameSet;
class CTypedListCtrl;

// "Open Ended Absence Conflicts": the holidays and courses of employees away on an
// open-ended absence, as the last check found them, of the employees the user may see in
// the chosen department and location. Select opens the employee at the Holidays or Training
// page; Refresh closes the window and checks again; Print writes the list as a report. The
// application's conflict list goes with the window.
class COpenEndedAbsenceListView : public CBaseView
{
    Q_OBJECT
public:
    explicit COpenEndedAbsenceListView(QWidget* parent = nullptr);
    ~COpenEndedAbsenceListView() override;

    enum : int
    {
        IDD = 510,
        IDC_LIST = 1170,
        IDC_PRINT = 1,
        IDC_SELECT = 1004,
        IDC_REFRESH = 1213,
        IDC_CLOSE = 1003,
        IDC_OPEN = 1064, // the list's double-click
    };

    void OnInitialUpdate() override;
    CRecordset* OnGetRecordset() override;
    void DoDataExchange(CDataExchange*) override {}
    void FillConflictList();
    // Whether the window would list a conflict: one of an employee the user may see, of a
    // kind the criteria check. The check's own list names every employee's.
    static bool ShowsAConflict();
    void OnSelect();
    void OnRefresh();
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    CTypedListCtrl* GetList() const;

private:
    void WriteReport(CDC* pDC, CPrintInfo* pInfo);
    // Opens the owned employee set on sql; null when the database refused (shown).
    CEmpNameSet* OpenEmployees(const QString& sql);
    // The conflicts the list shows, in order, each with its employee read through open;
    // each returns false to stop.
    static void forEachShownConflict(const std::function<CEmpNameSet*(const QString&)>& open,
                                     const std::function<bool(long, const CEmpNameSet&, const QString&, const QString&)>& each);

    std::unique_ptr<CEmpNameSet> m_pEmpSet;
};
