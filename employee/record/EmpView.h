#pragma once

#include "EmpPageTable.h"
#include "RecordView.h"

#include <array>
#include <vector>

class CBasePage;
class QMimeData;
class CDatabase;
class CDynBasePage;
class CDynODBC;
class CEmpDoc;
class CPropertySheetEX;

// The employee record window: a sheet of the employee's pages (which pages depends on the
// mode and on the user's access profile; an employee the user may not see in full shows only
// the Main page), moving to the first, previous, next or last employee, saving the employee
// from every page in one transaction and the designed fields in a second, and deleting him.
// A new employee is entered in the same window as a wizard.
class CEmpView : public CRecordView
{
    Q_OBJECT
public:
    CEmpView();
    ~CEmpView() override;

    enum : int
    {
        IDD = 131,
        ID_FIRST_EMPLOYEE = 32790,
        ID_PREV_EMPLOYEE = 32791,
        ID_NEXT_EMPLOYEE = 32792,
        ID_LAST_EMPLOYEE = 32793,
        ID_FILE_SAVE = 32796,
        ID_FILE_CANCEL = 32797,
        ID_DELETE_EMPLOYEE = 32805,
        ID_PERSONNEL_DIARY = 32806,
        ID_ATTENDANCE_RECORD = 32834,
        ID_ATTENDANCE_REPORT = 32839,
        ID_EMPLOYEE_DETAILS_REPORT = 32840,
        ID_QUALIFICATIONS_REPORT = 32904,
        ID_TRAINING_DETAILS_REPORT = 32917,
        ID_TRAINING_NEEDS_REPORT = 32918,
        ID_HOLIDAY_CARD = 32963,
    };

    CEmpDoc* GetDocument() const;
    CRecordset* OnGetRecordset() override;
    void OnInitialUpdate() override;
    void OnSysCommand(unsigned nID) override;
    QSize sizeHint() const override;

    // Builds the pages the mode and the user's rights call for, and the sheet that shows them.
    void BuildPages(bool existing);
    void SetCaption(long empid, bool leaver, const QString& surname, const QString& forename, bool shortCaption);
    void RefreshCaption(bool shortCaption);
    // true: the active page validates and takes its controls, and the employee is written
    // (a new one then closes its window); false: the active page reloads its controls.
    bool SaveRecord(bool save);
    // The two transactions of a save: the employee's rows from every page, then the designed
    // fields. False, with the reason shown, when either was refused.
    bool UpdateRecord();
    // After a refused save: the page and its control holding the refused value, shown.
    void ShowRefusedControl(CBasePage* page, int control);
    // Opens the designed-field sets on the document's employee and loads every page.
    void OpenDesignedFieldSets();
    // "<<", "<", ">" or ">>": saves, then shows the first, previous, next or last employee.
    void MoveRecord(const QString& direction);
    // Fills a new employee's pages from an applicant and the vacancy applied for.
    void CopyApplicant(long applicantId);

    CBasePage* GetPage(EmpPage page) const { return m_pages[size_t(page)]; }
    // The built pages in tab order.
    std::vector<CBasePage*> BuiltPages() const;
    CPropertySheetEX* GetSheet() const { return m_pSheet; }
    bool IsRestricted() const { return m_bRestricted; }
    bool IsOnFirst() const { return m_bOnFirst; }
    bool IsOnLast() const { return m_bOnLast; }
    // Makes the first page whose tab reads caption the active one; false when none does.
    bool ActivatePageByCaption(const QString& caption);
    // Files (or data) dropped on the window become the employee's documents while the
    // Documents page is showing; false when nothing was stored.
    bool DropDocuments(const QMimeData* data);
    // The mark the drag shows at the cursor; none when nothing is dragged over the window.
    const QWidget* DragMark() const { return m_dragMark && m_dragMark->isVisible() ? m_dragMark : nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;

private:
    // The sheet takes the view's room, never less than its pages need.
    void FitSheet();
    void RegisterCommands();
    bool CommandEnabled(int id);
    bool DecideRestricted() const;
    void RebuildSheet(const std::vector<CBasePage*>& pages, bool wizard);
    void OnDeleteEmployee();
    void OnSave();
    void OpenReport(unsigned commandId, const char* viewClass);
    // The built pages with designed fields whose controls exist.
    std::vector<CDynBasePage*> BuiltDesignablePages() const;
    // Inside the save's transaction, after the record's rows: the designed fields into the
    // rows just written; false after showing why (the save then rolls back).
    bool WriteDesignedFields(CDatabase& db);
    // A manager a designed field put into the row just written, in place of the one the
    // record wrote: found under a hold that keeps his delete waiting, and not the employee
    // himself. Empty when he stands.
    static QString DesignedManagerRefusal(CDatabase& db, long empid, long written);

    // The drag's mark at the cursor while something is dragged over the window.
    void ShowDragMark(const QPoint& at);
    void HideDragMark();

    CPropertySheetEX* m_pSheet = nullptr;
    QWidget* m_dragMark = nullptr;
    std::array<CBasePage*, size_t(EmpPage::Count)> m_pages{};
    bool m_bRestricted = false;
    // An existing employee's window whose [Employee] or [Employee2] row was not found holds
    // no employee: it neither saves nor deletes.
    bool m_bEmployeeMissing = false;
    bool m_bOnFirst = true;
    bool m_bOnLast = true;
    // Whether the designed-field sets were read for the document's employee, so that the
    // pages' designed fields hold his values.
    bool m_bDesignedFieldsRead = false;
    bool m_bFromApplicant = false;
    long m_nApplicantID = 0;
    long m_nGeneratedEmpId = -1; // the id last made up for a new employee's save
};
