#pragma once

#include "DiaryActionPersonnelSet.h"
#include "PropertyPage.h"
#include "PropertySheet.h"

class CDiaryActionSheet;

// "Details": who the action is about and for, its name, date, time and whether it is closed.
class CDiaryActionMainPage : public CPropertyPage
{
public:
    explicit CDiaryActionMainPage(CDiaryActionSheet* sheet);

    static constexpr int IDD = 524;
    enum : int
    {
        IDC_EMPLOYEE = 1251,
        IDC_LOOKUP = 1576,
        IDC_ACTION = 155,
        IDC_SYSTEM_ACTION = 1252,
        IDC_USER = 1029,
        IDC_DATE = 1594,
        IDC_CALENDAR = 1095,
        IDC_TIME = 1144,
        IDC_CLOSED = 1092
    };

    QString m_strUser;
    QString m_strDate; // stored form
    QString m_strTime;
    bool m_bClosed = false;
    QString m_strEmployee;
    QString m_strAction;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The name row: read-only for a system action, else the list of names in use.
    void ShowActionControls();

private:
    void OnCalendar();
    void OnLookup();
    CDiaryActionSheet* m_pSheet;
};

// "Notes": the action's notes, any length.
class CDiaryActionNotesPage : public CPropertyPage
{
public:
    CDiaryActionNotesPage();
    static constexpr int IDD = 525;
    static constexpr int IDC_NOTES = 1029;
    QString m_strNotes;
    void DoDataExchange(CDataExchange* pDX) override;
};

// Adds or edits one personnel diary action. Modes: "ADD" (an ordinary action, typed in the
// diary), "EDIT" (LoadAction first) and "ADD_SYSTEM_ACTION" (raised by a record dialog for
// its record: the category, the employee and the link are set by the caller). The caller
// opens m_set on its default SQL before running the sheet and calls SaveAction after OK.
class CDiaryActionSheet : public CPropertySheet
{
    Q_OBJECT
public:
    explicit CDiaryActionSheet(const QString& caption, QWidget* parent = nullptr, int startPage = 0);

    CDiaryActionPersonnelSet m_set;
    CDiaryActionMainPage m_mainPage;
    CDiaryActionNotesPage m_notesPage;
    int m_nCategory = 0; // the system action's string id, 0 for an ordinary action

    void SetMode(const QString& mode) { m_strMode = mode; }
    QString GetMode() const { return m_strMode; }
    void SetEmpID(long empid) { m_nEmpID = empid; }
    long GetEmpID() const { return m_nEmpID; }
    void SetActionDate(const QString& date) { m_strActionDate = date; }
    QString GetActionDate() const { return m_strActionDate; }
    // Kept in the stored form; a text that is not a date links nothing.
    void SetLookupDate(const QString& date);
    void SetNoteID(long noteId) { m_nNoteID = noteId; }
    void SetCategoryFromType(const QString& actionType);

    // Reads the action into the pages; false when it is gone or cannot be read.
    bool LoadAction(long actionId);
    // Writes the pages into the action in one transaction; a new action takes the id above
    // the highest one. False when nothing was saved (the reason has been shown); after a
    // save the set's current row is the action.
    bool SaveAction();
    // Runs the sheet and saves on OK; a refused save shows the sheet again as it was left.
    // True once an action was saved.
    bool RunAndSave();

private:
    QString m_strMode;
    long m_nEmpID = 0;
    QString m_strActionDate;
    QString m_strLookupDate;
    long m_nNoteID = 0;
};

// "%d - %s %s" of an employee, or empty when the employee is 0 or no longer there.
QString DiaryEmployeeText(long empid);
