/*
 * Builds the state the chart and export tests start from: an app on a fresh schema, a shown main
 * frame, registered document templates and a filled company. The constructor does this in a fixed
 * order, and the destructor undoes it while the app still exists. Tests change rows through exec()
 * and then open a window with openChart() or openView(), which go through the document templates.
 * As the fixture is itself the message box recorder, a test reads the boxes shown from the
 * fixture.
 */
#pragma once

#include "ChartDescription.h"
#include "ChartParameters.h"
#include "ChartView.h"
#include "Database.h"
#include "DocTemplate.h"
#include "DocTemplates.h"
#include "Document.h"
#include "FrameworkControls.h"
#include "GraphWindow.h"
#include "KybApp.h"
#include "MainFrame.h"
#include "MessageBoxRecorder.h"
#include "ProfileSet.h"
#include "TestApp.h"

#include <QChart>
#include <QDate>
#include <memory>

// Lets a QVariant hold the parameters, which a Qt Test data column of this type needs.
Q_DECLARE_METATYPE(CChartParameters)

// A small company on a fresh database, with the program's windows, for the charts and the
// organisation-chart exports. On the report date 30/06/2024 seven of its nine employees are
// employed: Fred left that day and Ian starts the day after. Ages are kept relative to
// today, as the age bands are.
struct ChartFixture : MessageBoxRecorder
{
    // Declared before the frame, which is built with a reference to the app, so the app is
    // destroyed after it.
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;
    static inline const QString kReportDate = QStringLiteral("2024-06-30 00:00:00");

    ChartFixture() : app(TestApp::withSchema())
    {
        RegisterFrameworkControls();
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        // The initials must equal those given to SetUserInitials() above; this row covers all
        // departments and locations for that user.
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('TU', '<<ALL>>', "
                            "'<<ALL>>')"));
        frame = std::make_unique<CMainFrame>(*app);
        frame->LoadFrame(128);
        // openChart() and openView() look templates up by view class name, so none can be opened
        // before this.
        RegisterDocTemplates(*app);
        frame->show();
        fillCompany();
    }
    ~ChartFixture()
    {
        // Documents are closed while the frame is still there; the app goes last, when the members
        // are destroyed.
        app->CloseAllDocuments(true);
        frame.reset();
    }
    ChartFixture(const ChartFixture&) = delete;
    ChartFixture& operator=(const ChartFixture&) = delete;

    void exec(const QString& sql) { app->GetDatabase(false)->ExecuteSQL(sql); }

    // Gives a date literal for someone who turned that age the given number of days ago. With 44
    // and 10 on 2024-03-20 it goes back to 1980-03-20, then ten days more, and returns
    // #1980-03-10#.
    static QString bornYearsAgo(int years, int days = 0)
    {
        return QStringLiteral("#%1#").arg(
            QDate::currentDate().addYears(-years).addDays(-days).toString(QStringLiteral("yyyy-MM-dd")));
    }

    void fillCompany()
    {
        for (const char* row : {"INSERT INTO [v-dept] ([DeptCode], [DeptDesc]) VALUES ('D1', 'Sales')",
                                "INSERT INTO [v-dept] ([DeptCode], [DeptDesc]) VALUES ('D2', 'Works')",
                                "INSERT INTO [v-loc] ([LocCode], [LocDesc]) VALUES ('L1', 'London')",
                                "INSERT INTO [v-loc] ([LocCode], [LocDesc]) VALUES ('L2', 'Leeds')"})
            exec(QString::fromLatin1(row));
        // Leaves exactly the three codes below, whatever the schema put there.
        exec(QStringLiteral("DELETE FROM [v-ethnic]"));
        for (const char* code : {"British", "Irish", "Other"})
            exec(QStringLiteral("INSERT INTO [v-ethnic] ([keyfield]) VALUES ('%1')").arg(QLatin1String(code)));
        struct Person
        {
            int id;
            const char* first;
            const char* last;
            bool male;
            bool disabled;
            const char* ethnic; // null: NULL
            const char* dept;
            const char* loc;
            const char* employed;
            const char* left; // null: not left
            // Ready SQL, either a #date# literal or NULL, so it goes into the statement without
            // quotes.
            QString dob;
            int reportsTo;
        };
        // The rows cover the edges: Cara has neither ethnic code nor birth date, Dan's ethnic code
        // is empty rather than NULL and he has no department, Eve has no location, Gina's leaving
        // date lies after the report date, and Hal starts on it.
        const Person people[] = {
            {1, "Ann", "Smith", false, false, "British", "D1", "L1", "2010-01-01", nullptr, bornYearsAgo(44, 10), 0},
            {2, "Bob", "Jones", true, true, "Irish", "D1", "L2", "2015-03-01", nullptr, bornYearsAgo(34, 5), 1},
            {3, "Cara", "Brown", false, false, nullptr, "D2", "L1", "2020-01-01", nullptr, QStringLiteral("NULL"), 1},
            {4, "Dan", "Green", true, false, "", nullptr, "L1", "2012-01-01", nullptr, bornYearsAgo(65), 2},
            {5, "Eve", "White", false, true, "Other", "D2", nullptr, "2018-01-01", nullptr, bornYearsAgo(23, 40), 3},
            {6, "Fred", "Black", true, false, "British", "D1", "L1", "2011-01-01", "2024-06-30", bornYearsAgo(50), 1},
            {7, "Gina", "Grey", false, false, "Irish", "D2", "L2", "2016-01-01", "2024-12-31", bornYearsAgo(39, 3), 3},
            {8, "Hal", "Blue", true, false, "British", "D1", "L1", "2024-06-30", nullptr, bornYearsAgo(25), 1},
            {9, "Ian", "Red", true, false, "Irish", "D2", "L1", "2024-07-01", nullptr, bornYearsAgo(30), 1},
        };
        // Keeps NULL and the empty string apart: a null pointer gives NULL, "" gives ''. Quotes
        // are not doubled, so the values must not contain any.
        const auto text = [](const char* value) {
            return value ? QStringLiteral("'%1'").arg(QLatin1String(value)) : QStringLiteral("NULL");
        };
        // The chained calls fill the lowest numbers left: the id takes %1, the eight strings %2 to
        // %9, the leaving flag, leaving date and birth date %10 to %12, and the manager %13. A new
        // column has to keep that order.
        for (const Person& p : people)
            exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Firstname], [Surname], [sex], [disabled], [ethnic], "
                                "[DeptCode], [LocCode], [dateemploy], [left], [dateleft], [dob], [ReportsTo]) VALUES "
                                "(%1, '%2', '%3', %4, %5, %6, %7, %8, #%9#, %10, %11, %12, %13)")
                     .arg(p.id)
                     .arg(QLatin1String(p.first), QLatin1String(p.last), QLatin1String(p.male ? "TRUE" : "FALSE"),
                          QLatin1String(p.disabled ? "TRUE" : "FALSE"), text(p.ethnic), text(p.dept), text(p.loc),
                          QLatin1String(p.employed))
                     .arg(QLatin1String(p.left ? "TRUE" : "FALSE"),
                          p.left ? QStringLiteral("#%1#").arg(QLatin1String(p.left)) : QStringLiteral("NULL"), p.dob)
                     .arg(p.reportsTo));
    }

    // Opens a chart window as its command does once its dialog was confirmed with values.
    CChartView* openChart(const char* viewClass, unsigned command, int dialog, const CChartParameters& values)
    {
        // Stored before the document is opened, as the command's dialog would have done.
        ChartParameters(dialog) = values;
        app->SetPendingCaption(command);
        CDocument* doc = app->GetDocTemplate(QString::fromLatin1(viewClass))->OpenDocumentFile();
        // Null when no document was made, it has no view, or its view is of another class, so
        // callers check the result first.
        return doc && !doc->GetViews().empty() ? dynamic_cast<CChartView*>(doc->GetViews().front()) : nullptr;
    }

    // Does the same for windows without chart parameters. View and viewClass must name the same
    // class, or the cast gives null.
    template <class View> View* openView(const char* viewClass, unsigned command)
    {
        app->SetPendingCaption(command);
        CDocument* doc = app->GetDocTemplate(QString::fromLatin1(viewClass))->OpenDocumentFile();
        return doc && !doc->GetViews().empty() ? dynamic_cast<View*>(doc->GetViews().front()) : nullptr;
    }
};
