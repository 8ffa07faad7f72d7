#pragma once

#include "CommandHelpTarget.h"
#include "EARMarks.h"
#include "FormView.h"

class CEARYear;

// The Employee Attendance Record: one employee's year on the year calendar with his
// holidays, absences and courses each in a colour of its own and his start and leaving
// dates in a fourth, the kinds switched on and off by the show boxes, the user's display
// settings, a month view, printing with a colour key, and moving to another employee. One
// window per employee (AttendanceRecordWindows); the window opens on the employee of the
// pending number.
class CEARForm : public CFormView, public CCommandHelpTarget
{
    Q_OBJECT
public:
    explicit CEARForm(QWidget* parent = nullptr);
    ~CEARForm() override;

    enum : int
    {
        IDD = 503,
        IDC_YEAR = 1580,
        IDC_PRINT = 1006,
        IDC_CLOSE = 1003,
        IDC_PROPERTIES = 1469,
        IDC_MONTH_VIEW = 1470,
        ID_FIRST = 32790,
        ID_PREVIOUS = 32791,
        ID_NEXT = 32792,
        ID_LAST = 32793,
        kHelpContext = 0x20000 + IDD,
    };

    void OnInitialUpdate() override;
    bool OnCommandHelp(unsigned context) override;

    // The user's display settings (defaults without a row) to the calendar and the marks.
    void LoadSettings();
    // The display settings sheet; on OK the settings apply at once and are saved.
    void OnProperties();
    void OnMonthView();
    void OnPrint();
    void Navigate(int command);

    long GetEmpID() const { return m_marks.m_empid; }
    CEARYear* GetYear() const { return m_year; }
    CEARMarks& GetMarks() { return m_marks; }
    bool HasNext() const { return !m_bNoNext; }
    bool HasPrevious() const { return !m_bNoPrevious; }

    // The key's squares in the form's coordinates: holidays, absences, courses, start/left.
    static QRect KeyRect(int colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void findNeighbours();
    void switchKind(int kind);
    // Puts the employee's name into the calendar's caption.
    void showName(const QString& firstname, const QString& surname);

    CEARYear* m_year = nullptr;
    CEARMarks m_marks;
    // The document whose map entry goes with this view: the framework may have detached
    // the view from it by the time the view is destroyed.
    const CDocument* m_mapped = nullptr;
    bool m_bNoNext = true;
    bool m_bNoPrevious = true;
};
