#pragma once

#include "Dialog.h"

#include <QString>

class QWidget;

// What the open-ended absence conflicts list shows, kept for the whole run of the program:
// the dialog below edits it, the list window and the check read it.
struct OpenAbsenceCriteria
{
    bool checkHolidays = true;
    bool checkCourses = true;
    // SQL appended to the list's employee query (built by the dialog's OK).
    QString employeeCondition;
    QString dept = QStringLiteral("<<ALL>>");
    QString loc = QStringLiteral("<<ALL>>");
    // Set from program start until the dialog or the list window is first shown: only the
    // check run after login then extends the absences, and at most once a day.
    bool startUpRun = true;
};
OpenAbsenceCriteria& GetOpenAbsenceCriteria();

// "Open Ended Absence Conflicts": the department, location and kinds of conflict the list
// shows. Its OK also makes the next program start run its check again that day.
class COpenAbsenceConflictsDlg : public CDialog
{
    Q_OBJECT
public:
    explicit COpenAbsenceConflictsDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 513,
        IDC_DEPARTMENT = 1199,
        IDC_LOCATION = 1203,
        IDC_HOLIDAYS = 1057,
        IDC_COURSES = 1468,
    };

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    int m_nCheckHolidays = 1;
    int m_nCheckCourses = 1;
};

// The View, Attendance, Open Absence Conflicts command: asks for the criteria and, when
// anybody has an open-ended absence, starts a check whose list opens even when it finds
// nothing. mainWindow receives the start message.
void RunOpenAbsenceConflicts(QWidget* mainWindow);
