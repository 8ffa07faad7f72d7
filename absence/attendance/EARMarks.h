#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <array>

class CEARCalendar;
class CTemplateWnd;

// One employee's days on an attendance record calendar: which kinds of day (holidays,
// absences, courses) are shown, the order they were switched on in, the start and leaving
// dates, and the colours. The year view and the month dialog each keep one; the month
// dialog's also writes each day's text (absence reason, course code, "*Start*", "*Left*").
//
// Of an employee hidden from the user (below the user's security level, or outside the
// user's department and location access) nothing is ever marked; a kind the user's rights
// hide is never marked and its box stays disabled and clear.
class CEARMarks
{
public:
    enum Kind
    {
        Holidays = 0,
        Absences = 1,
        Courses = 2
    };
    enum Colour
    {
        HolidayColour = 0,
        AbsenceColour = 1,
        CourseColour = 2,
        StartLeftColour = 3
    };
    enum : int
    {
        IDC_HOLIDAYS = 1057,
        IDC_ABSENCES = 1584,
        IDC_COURSES = 1468
    };

    CEARMarks(CEARCalendar* calendar, bool withTexts);
    // A dialog's calendar exists only once the dialog runs.
    void SetCalendar(CEARCalendar* calendar) { m_calendar = calendar; }

    long m_empid = 0;
    std::array<bool, 3> m_show{true, true, true};
    bool m_markStart = true;
    bool m_markLeave = true;
    std::array<QColor, 4> m_colours;
    // The kinds by the order they were last switched on: the first is drawn last, so it is
    // the one seen on a date that several kinds share.
    std::array<int, 3> m_order{Holidays, Absences, Courses};

    static QColor DefaultColour(int colour);
    static int BoxId(int kind);
    static const QString& StyleOf(int colour);
    // Colours as the settings store them: red in the low byte, blue in the third.
    static QColor FromRgbValue(long value);
    static long ToRgbValue(const QColor& colour);

    // Reads the employee's row (visibility, start and leaving dates); false when it cannot.
    bool LoadEmployee();
    bool IsHidden() const { return m_hidden; }
    // The user's rights hide the kind.
    static bool RightsHide(int kind);

    // Enables the boxes of window by the employee and the rights and ticks every enabled one
    // (keepFlags: only those whose kind is shown); each kind's show flag becomes its box's
    // tick.
    void SetShowBoxes(CTemplateWnd* window, bool keepFlags = false);
    // Every kind (as its show flag says), then the start and leaving dates; with flag false
    // every mark on the calendar is taken away, also those of rows deleted since they were
    // drawn.
    void MarkEmployee(bool flag);
    // Marks every day again as the show flags and date settings now say, from the rows and
    // dates stored now: switching a kind or a date off hides that kind or date only, never a
    // shown kind on the same day.
    void Redraw();
    void MarkKind(int kind, bool flag);
    void MarkStart(bool flag);
    void MarkLeave(bool flag);
    // The user ticked or cleared a kind's box: the kind goes on top or under the others.
    void SwitchKind(int kind);
    // Each style takes its colour.
    void ApplyColours();

private:
    struct Span
    {
        QDate first;
        QDate last;
        QString text;
    };
    template <class Visit> bool readSpans(int kind, Visit visit) const;
    void markDay(const QDate& date, int colour, bool flag, const QString& text);

    CEARCalendar* m_calendar;
    bool m_withTexts;
    bool m_hidden = true;
    long m_loaded = -1;
    QDate m_start;
    QDate m_leave; // only for a leaver
};
