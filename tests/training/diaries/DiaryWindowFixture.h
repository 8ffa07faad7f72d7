/*
 * Sets up a running main frame over a test database and gives tests the means to fill it, drive it
 * and read it. The helpers write employees, courses and places with plain SQL, so rows should be
 * in place before open() brings up a view that loads them. press() then works the view's buttons,
 * and rows() turns a list into text for comparing.
 */
#pragma once

#include "Control.h"
#include "DocTemplate.h"
#include "DocTemplates.h"
#include "EmployeeFixture.h"
#include "FrameworkControls.h"
#include "MDIChildWnd.h"
#include "MainFrame.h"
#include "ProfileSet.h"
#include "TypedListCtrl.h"

#include <QCoreApplication>
#include <QPushButton>

// The training diaries' tests: a fresh database with the main frame and every template, so
// that a diary opens as the criteria form opens it and Select opens the course or place
// window; courses, places and actions written as the screens store them.
struct DiaryWindowFixture : EmployeeFixture
{
    std::unique_ptr<CMainFrame> frame;

    DiaryWindowFixture()
    {
        RegisterFrameworkControls();
        // The initials in this row must match those given to SetUserInitials below.
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                            "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        frame = std::make_unique<CMainFrame>(*app);
        frame->LoadFrame(128);
        RegisterDocTemplates(*app);
        frame->show();
    }
    ~DiaryWindowFixture()
    {
        // Documents are closed while their frame still exists, and the frame goes before the
        // EmployeeFixture base is taken down.
        app->CloseAllDocuments(true);
        frame.reset();
    }

    // Gives null when no child window is active or when the active view is not a View, so test the
    // result before using it. viewClass must name a registered template.
    template <class View> View* open(const char* viewClass)
    {
        app->GetDocTemplate(QLatin1String(viewClass))->OpenDocumentFile();
        CMDIChildWnd* child = frame->MDIGetActive();
        return child ? dynamic_cast<View*>(child->GetActiveView()) : nullptr;
    }
    static void press(QWidget* view, int id)
    {
        // A missing control, or one that is no push button, is passed over without a failure, and
        // Qt ignores click() on a disabled button. Tests have to check the effect.
        if (auto* button = qobject_cast<QPushButton*>(FindControl(view, id)))
            button->click();
        QCoreApplication::processEvents();
    }

    // Names go between the quotes as they are, so they must hold no apostrophe.
    void employee(long empid, const char* surname, const char* firstname)
    {
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [DeptCode], [LocCode], [SecLevel]) "
                            "VALUES (%1, '%2', '%3', '', '', 0)")
                 .arg(empid)
                 .arg(QLatin1String(surname), QLatin1String(firstname)));
    }
    // The end date is always the start date: a duration of 3 does not move it.
    void course(long id, const char* code, const char* start, const char* status = "Scheduled", int minimum = 0,
                int maximum = 0, const char* type = "Standard", bool internal = false, double duration = 1)
    {
        exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                            "[StartDate], [EndDate], [Duration], [Internal], [MinimumPlaces], [MaximumPlaces], "
                            "[Status], [Type]) VALUES (%1, '%2', 'Course %1', #%3#, #%3#, %4, %5, %6, %7, '%8', '%9')")
                 .arg(id)
                 .arg(QLatin1String(code), QLatin1String(start))
                 .arg(duration)
                 .arg(internal ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                 .arg(minimum)
                 .arg(maximum)
                 .arg(QLatin1String(status), QLatin1String(type)));
    }
    // Employee ids run on from firstEmp: 10 with a count of 3 gives 10, 11 and 12. No employee
    // records are written.
    void places(long course, long firstEmp, int count, const char* status)
    {
        for (int i = 0; i < count; ++i)
            exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES "
                                "(%1, %2, '%3')")
                     .arg(course)
                     .arg(firstEmp + i)
                     .arg(QLatin1String(status)));
    }
    // The cells of every row joined by "|".
    static QStringList rows(CTypedListCtrl* list)
    {
        // Empty cells keep their separators, so "a", "" and "b" give "a||b" and columns stay in
        // position.
        QStringList all;
        for (int row = 0; row < list->GetRowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->GetCellText(row, c);
            all << cells.join(QLatin1Char('|'));
        }
        return all;
    }
};
