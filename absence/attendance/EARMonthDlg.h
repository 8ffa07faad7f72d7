#pragma once

#include "Dialog.h"
#include "EARMarks.h"

class CEARMonth;

// The attendance record's month view: the same employee's days on one or two months, each
// marked day also showing what it is (the absence reason, the course code, "*Start*",
// "*Left*"). It works on its own copies of the year view's colours, show flags and date
// settings: what the user switches here changes nothing in the year view.
class CEARMonthDlg : public CDialog
{
public:
    explicit CEARMonthDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 511,
        IDC_MONTH = 1586,
        IDC_PRINT = 1006,
        IDC_ONE = 1600,
        IDC_TWO = 1601
    };

    void SetColours(const QColor& holidays, const QColor& absences, const QColor& courses, const QColor& startLeft);
    void SetShowFlags(bool holidays, bool absences, bool courses, bool startDate, bool leavingDate);
    void SetEmpID(long empid) { m_marks.m_empid = empid; }

    bool OnInitDialog() override;
    void OnPrint();

    CEARMonth* GetMonth() const { return m_month; }
    CEARMarks& GetMarks() { return m_marks; }
    // The key's squares in the dialog's coordinates: holidays, absences, courses, start/left.
    static QRect KeyRect(int colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CEARMonth* m_month = nullptr; // from OnInitDialog on
    CEARMarks m_marks;
};
