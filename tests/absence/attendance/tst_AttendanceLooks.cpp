/*
 * Draws a demo employee's attendance on screen and checks it by the colour of single pixels.
 * Before each test, init makes a new fixture and books days of the current year whose overlaps are
 * known; the year form and the month dialog are then compared with the expected colours at chosen
 * days and in their keys. Each view is also handed over as a picture, and the year view is printed
 * to a PDF when a build directory is set.
 */
#include "AttendanceFixture.h"
#include "Demo.h"
#include "EARForm.h"
#include "EARMonth.h"
#include "EARMonthDlg.h"
#include "EARYear.h"
#include "ApplicationPrinter.h"
#include "CommonDialogs.h"
#include "KeepPicture.h"
#include "Resources.h"
#include "TestMain.h"

#include <QDir>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

// The attendance record of a demo employee as it draws itself: the year view and the month
// dialog with their marks and colour keys (scripts/screenshots keeps the pictures).
class AttendanceLooksTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AttendanceFixture> fx;
    long empid = 0;
    // Read once, so the rows booked and the days looked up share a year even if it turns while the
    // tests run.
    const int year = QDate::currentDate().year();

    // arg fills the lowest marker left, so %1 becomes the employee and %2 the year wherever they
    // stand; a statement passed here needs both.
    void row(const QString& sql) { fx->exec(sql.arg(empid).arg(year)); }

    static QColor pixel(QWidget* window, const QPoint& point) { return window->grab().toImage().pixelColor(point); }

private slots:
    void init()
    {
        fx = std::make_unique<AttendanceFixture>();
        Demo::fill(*fx->db(), 20);
        empid = fx->ids(QStringLiteral("[Employee] WHERE [left] = FALSE"), QStringLiteral("[empid]")).value(0);
        // A year of this employee's days: holidays in spring and summer, absences, a course.
        row(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate]) "
                           "VALUES (%1, 'P', 'A', #%2-04-07#, #%2-04-17#)"));
        row(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate]) "
                           "VALUES (%1, 'P', 'B', #%2-08-04#, #%2-08-22#)"));
        row(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [absreason]) "
                           "VALUES (%1, #%2-02-10#, #%2-02-13#, 'SICK')"));
        // Shares 15 to 17 April with the first holiday, so the 16th shows which mark wins and the
        // 20th is absence alone.
        row(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [absreason]) "
                           "VALUES (%1, #%2-04-15#, #%2-04-21#, 'FAMILY')"));
        // Only the year goes in here, so it is %1, where row() would put the employee number. The
        // course begins the day after the absence ends.
        fx->exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [StartDate], [EndDate]) "
                                "VALUES (900, 'FIRSTAID', #%1-04-22#, #%1-04-24#)")
                     .arg(year));
        fx->exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) "
                                "VALUES (900, %1, 'Booked')")
                     .arg(empid));
        row(QStringLiteral("UPDATE [Employee] SET [dateemploy] = #%2-01-06# WHERE [empid] = %1"));
    }
    void cleanup() { fx.reset(); }

    void yearView()
    {
        // The form is handed no employee directly, so the number has to be set before
        // OnInitialUpdate.
        fx->app->SetPendingNumber(int(empid));
        CEARForm form;
        form.OnInitialUpdate();
        form.resize(form.sizeHint());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        CEARYear* calendar = form.GetYear();
        // GetDayRect counts from the calendar's own corner but the picture is of the whole form,
        // so the offset between them is added.
        const QPoint origin = calendar->mapTo(&form, QPoint());
        const auto dayColour = [&](int month, int day) {
            return pixel(&form, origin + calendar->GetDayRect(QDate(year, month, day)).topLeft() + QPoint(2, 2));
        };
        QCOMPARE(dayColour(4, 8), QColor(255, 255, 0));
        QCOMPARE(dayColour(4, 16), QColor(255, 255, 0)); // the holiday over the absence
        QCOMPARE(dayColour(4, 20), QColor(255, 0, 0));
        QCOMPARE(dayColour(4, 23), QColor(0, 255, 255));
        QCOMPARE(dayColour(1, 6), QColor(0, 255, 0));
        // The key beside its labels.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(pixel(&form, CEARForm::KeyRect(i).center()), CEARMarks::DefaultColour(i));
        KeepPicture(&form, QStringLiteral("ear-year.png"));

        // The printed page, as a PDF beside the pictures.
        if (const QString build = qEnvironmentVariable("PERSONNEL_BUILD_DIR"); !build.isEmpty()) {
            if (CResources::Get().LoadString(32834).isEmpty())
                CResources::Get().AddString(32834, QStringLiteral("View the employee's attendance record\nEmployee Attendance Record"));
            QDir().mkpath(build + QStringLiteral("/screenshots"));
            QPrinter& printer = ApplicationPrinter();
            printer.setOutputFormat(QPrinter::PdfFormat);
            const QString pdf = build + QStringLiteral("/screenshots/ear-print.pdf");
            // Answers the file dialog with the PDF's path, so the print does not wait for a user.
            // The hook and the printer's file name are cleared afterwards because both would
            // outlast this test.
            SetFileDialogHook([pdf](const FileDialogRequest&) { return pdf; });
            form.OnPrint();
            SetFileDialogHook({});
            printer.setOutputFileName(QString());
        }
    }

    void monthDialog()
    {
        CEARMonthDlg dialog;
        dialog.SetEmpID(empid);
        dialog.SetShowFlags(true, true, true, true, true);
        bool ran = false;
        // DoModal blocks until the dialog ends, so the checks are queued first and run from its
        // event loop.
        QTimer::singleShot(0, [&] {
            dialog.GetMonth()->SetMonth(QDate(year, 4, 1));
            dialog.GetDlgItem<QRadioButton>(CEARMonthDlg::IDC_TWO)->click();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            CEARMonth* calendar = dialog.GetMonth();
            const QPoint origin = calendar->mapTo(&dialog, QPoint());
            QCOMPARE(pixel(&dialog, origin + calendar->GetDayRect(QDate(year, 4, 20)).topLeft() + QPoint(2, 2)),
                     QColor(255, 0, 0));
            QCOMPARE(calendar->GetDayText(QDate(year, 4, 20)), QStringLiteral("FAMILY"));
            for (int i = 0; i < 4; ++i)
                QCOMPARE(pixel(&dialog, CEARMonthDlg::KeyRect(i).center()), CEARMarks::DefaultColour(i));
            KeepPicture(&dialog, QStringLiteral("ear-month.png"));
            ran = true;
            dialog.EndDialog(IDOK);
        });
        dialog.DoModal();
        // Without this the test would pass if the dialog closed before the queued checks had run.
        QVERIFY(ran);
    }
};

PERSONNEL_TEST(AttendanceLooksTest)
#include "tst_AttendanceLooks.moc"
