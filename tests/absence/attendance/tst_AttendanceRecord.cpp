/*
 * Drives the attendance record's year form and month dialog over a small 2001 history and compares
 * what they show with what is stored. A test first puts rows, rights or settings in place, then
 * opens a window, clicks its boxes or calls its commands, and reads the calendar back as seven
 * colour letters, day texts or a caption. Modal windows block their caller, so the steps to run
 * inside one are queued on a timer before it opens. The dialog hooks and the printer are shared by
 * the whole program, so whatever a test sets there has to be put back after it.
 */
#include "ApplicationPrinter.h"
#include "AttendanceFixture.h"
#include "AttendanceRecordWindows.h"
#include "ChildFrame.h"
#include "DocTemplate.h"
#include "KybDoc.h"
#include "MDIFrameWnd.h"
#include "CommonDialogs.h"
#include "EARForm.h"
#include "EARMonth.h"
#include "EARMonthDlg.h"
#include "EARPropertiesSet.h"
#include "EARPropertiesSheet.h"
#include "EARYear.h"
#include "OrganisationName.h"
#include "PropertySheet.h"
#include "ReportPages.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Some SQL further down spells this id out as 7, so a change here has to be made there too. The
// navigation test also needs it to lie between 3 and 9.
constexpr long kAttendanceEmp = 7;

// Clicks the boxes named in order: "H-" clears Holidays, "A+" ticks Absences again ...
void clickBoxes(CTemplateWnd* window, const QString& clicks)
{
    // Reads the string two characters at a time, the box and then the sign; an empty string clicks
    // nothing. Any letter other than H or A means Courses.
    for (int i = 0; i + 1 < clicks.size(); i += 2) {
        const int id = clicks[i] == QLatin1Char('H')   ? CEARMarks::IDC_HOLIDAYS
                       : clicks[i] == QLatin1Char('A') ? CEARMarks::IDC_ABSENCES
                                                       : CEARMarks::IDC_COURSES;
        auto* box = window->GetDlgItem<QCheckBox>(id);
        QVERIFY(box && box->isEnabled());
        // The sign also states what the box must be before the click: '-' expects it ticked and
        // '+' expects it clear. For "A-A+" the box is found ticked, is cleared, is found clear and
        // is ticked again.
        QCOMPARE(box->isChecked(), clicks[i + 1] == QLatin1Char('-'));
        box->click();
    }
}

// Gives one character per box in the order Holidays, Absences, Courses: x for a disabled box, else
// 1 for ticked and 0 for clear. Disabled is tested first, so a greyed box reads x whatever its
// tick. "x10" is Holidays disabled, Absences ticked, Courses clear.
QString boxes(CTemplateWnd* window)
{
    QString state;
    for (int id : {CEARMarks::IDC_HOLIDAYS, CEARMarks::IDC_ABSENCES, CEARMarks::IDC_COURSES}) {
        auto* box = window->GetDlgItem<QCheckBox>(id);
        state += !box->isEnabled() ? QLatin1Char('x') : box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return state;
}

// A right set to 1 takes its kind of day away from the user. An empty or unknown name changes
// nothing, which the rows without a right rely on. The profile has to be changed before the window
// under test is opened.
void setRight(CProfileSet& profile, const QString& right)
{
    if (right == QLatin1String("Holiday"))
        profile.m_Holiday = 1;
    else if (right == QLatin1String("Absence"))
        profile.m_Absence = 1;
    else if (right == QLatin1String("Training"))
        profile.m_Training = 1;
    else if (right == QLatin1String("TrainingTABS"))
        profile.m_TrainingTABS = 1;
}

// Runs body on the next modal window once it is up.
void whenShown(std::function<void(QWidget*)> body)
{
    // Has to be called before the modal window is opened: that call blocks, and the zero timer
    // fires once the window's own event loop runs. The body is captured by copy because this
    // function has returned by then.
    QTimer::singleShot(0, [body] { body(QApplication::activeModalWidget()); });
}

} // namespace

// The attendance record's year view and month dialog over a small employee history: the
// colours of the kinds of day as they are switched, the rights and the hidden employee, the
// display settings, moving between employees and printing.
// An attendance record whose window refuses to close while refuse is set, as a window does
// whose close is answered Cancel.
class RefusingDoc : public CKybDoc
{
public:
    // Static because the document template creates the documents, so the test sets the answer for
    // all of them at once. It outlives a test and has to be false again before the documents are
    // closed.
    static inline bool refuse = false;
    bool CanCloseFrame(CMDIChildWnd* frame) override { return !refuse && CKybDoc::CanCloseFrame(frame); }
};

// Qt Test calls init and cleanup around every test function and again around every data row, so no
// row sees the database changes or rights of the one before. A function ending in _data supplies
// the rows for the test of the same name.
class AttendanceRecordTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AttendanceFixture> fx;

    std::unique_ptr<CEARForm> openForm(long empid = kAttendanceEmp)
    {
        // The employee's id reaches the form through the application's pending number, so it is
        // set before the form is built. No frame or document surrounds the form here, so
        // OnInitialUpdate is called by hand. The year is set last, because the marked days all lie
        // in March 2001.
        fx->app->SetPendingNumber(int(empid));
        auto form = std::make_unique<CEARForm>();
        form->OnInitialUpdate();
        form->GetYear()->SetYear(2001);
        return form;
    }

private slots:
    void init()
    {
        fx = std::make_unique<AttendanceFixture>();
        fx->employee(kAttendanceEmp, "Ann", "Lee");
        fx->history(kAttendanceEmp);
    }
    void cleanup()
    {
        // Done here and not in the test, since cleanup also runs after a check has failed and a
        // hook left in place would answer the colour dialog of a later test.
        SetColourDialogHook({});
        fx.reset();
    }

    // Days: holiday, holiday+absence, absence, absence+course, course, start, leaving.
    void kindsSwitchedInOrder_data()
    {
        // In the colour strings Y is a holiday, R an absence, C a course, G a start or leaving
        // date and W an unmarked day. The history puts the seven days on 6, 8, 10, 12, 14, 5 and
        // 16 March 2001, in that order. The 5th is also a holiday and the 16th also a course day,
        // but their G stays in front here.
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("colours");
        QTest::newRow("holidays above absences above courses") << "" << "" << "111" << "YYRRCGG";
        QTest::newRow("absences off: courses show through") << "" << "A-" << "101" << "YYWCCGG";
        // A kind ticked again is drawn in front of the others. The 8th is both holiday and
        // absence, so it goes from Y to R, while the 6th, a holiday only, stays Y.
        QTest::newRow("absences off and on: absences in front") << "" << "A-A+" << "111" << "YRRRCGG";
        QTest::newRow("holidays off: the others marked again") << "" << "H-" << "011" << "WRRRCGG";
        QTest::newRow("holidays then absences off") << "" << "H-A-" << "001" << "WWWCCGG";
        // Only the 12th changes against the first row, from R to C, being the one day that is both
        // absence and course.
        QTest::newRow("courses off and on: courses in front") << "" << "C-C+" << "111" << "YYRCCGG";
        QTest::newRow("all off: start and leaving stay") << "" << "A-H-C-" << "000" << "WWWWWGG";
        // Absences stay off at the end, so the 10th is W and the 12th shows its course.
        QTest::newRow("on again in another order") << "" << "A-H-C-C+H+" << "101" << "YYWCCGG";
        QTest::newRow("Holiday right hides holidays") << "Holiday" << "" << "x11" << "WRRRCGG";
        QTest::newRow("Holiday right, absences off and on") << "Holiday" << "A-A+" << "x11" << "WRRRCGG";
        QTest::newRow("Holiday right, courses off") << "Holiday" << "C-" << "x10" << "WRRRWGG";
        QTest::newRow("Absence right hides absences") << "Absence" << "" << "1x1" << "YYWCCGG";
        QTest::newRow("Training right hides courses") << "Training" << "" << "11x" << "YYRRWGG";
        QTest::newRow("Training right, holidays off and on") << "Training" << "H-H+" << "11x" << "YYRRWGG";
        QTest::newRow("TrainingTABS right hides courses") << "TrainingTABS" << "" << "11x" << "YYRRWGG";
    }
    void kindsSwitchedInOrder()
    {
        QFETCH(QString, right);
        QFETCH(QString, clicks);
        QFETCH(QString, boxes);
        QFETCH(QString, colours);
        setRight(*fx->profile, right);
        auto form = openForm();
        clickBoxes(form.get(), clicks);
        // The fetched column is a local variable called boxes and hides the function of that name,
        // hence the leading colons.
        QCOMPARE(::boxes(form.get()), boxes);
        QCOMPARE(AttendanceFixture::colours(form->GetYear()), colours);
        QCOMPARE(form->GetYear()->GetCaption(), QStringLiteral("Ann Lee"));
    }

    // A row without an end, or ending before it starts, shows its first day only.
    void rowsWithoutAProperEnd_data()
    {
        // The row under test starts on 10 March, the third letter. The end is pasted into the SQL
        // as it stands, so it is either NULL or a date between hash signs.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("colours");
        QTest::newRow("absence without an end") << "absence" << "NULL" << "WWRWWGG";
        QTest::newRow("absence ending before it starts") << "absence" << "#2001-03-08#" << "WWRWWGG";
        QTest::newRow("holiday without an end") << "holiday" << "NULL" << "WWYWWGG";
        // An end on the 6th would colour the first two letters as well if the two dates were
        // swapped to make a range; both have to stay W.
        QTest::newRow("holiday ending before it starts") << "holiday" << "#2001-03-06#" << "WWYWWGG";
        QTest::newRow("course without an end") << "course" << "NULL" << "WWCWWGG";
        QTest::newRow("course ending before it starts") << "course" << "#2001-03-08#" << "WWCWWGG";
    }
    void rowsWithoutAProperEnd()
    {
        QFETCH(QString, kind);
        QFETCH(QString, end);
        QFETCH(QString, colours);
        // The SQL below repeats this id as 8. The employee gets no history, so apart from the
        // start and leaving dates the one inserted row is all that can colour a day.
        constexpr long kBare = 8;
        fx->employee(kBare, "Bo", "Bare");
        if (kind == QLatin1String("absence")) {
            fx->exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [absreason]) VALUES (8, "
                                    "#2001-03-10#, %1, 'SICK')")
                         .arg(end));
        } else if (kind == QLatin1String("holiday")) {
            fx->exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                                    "(8, 'P', '2001', #2001-03-10#, %1)")
                         .arg(end));
        } else {
            // A course takes two rows: the dated course itself, and a delegate place that ties
            // employee 8 to it through the course id 80.
            fx->exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [StartDate], "
                                    "[EndDate]) VALUES (80, 'ODD', #2001-03-10#, %1)")
                         .arg(end));
            fx->exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES "
                                    "(80, 8, 'Scheduled')"));
        }
        auto form = openForm(kBare);
        QCOMPARE(AttendanceFixture::colours(form->GetYear()), colours);
    }

    void hiddenEmployeeGetsNoMarks_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("dept");
        QTest::newRow("below the user's level") << 2 << "SALES";
        QTest::newRow("outside the user's access") << 5 << "FIN";
    }
    void hiddenEmployeeGetsNoMarks()
    {
        QFETCH(int, level);
        QFETCH(QString, dept);
        // Each row fails just one of the two checks. With the user at level 3 and given SALES at
        // every location, level 2 in SALES is hidden for its level, while level 5 in FIN passes on
        // level and is hidden for its department.
        fx->profile->m_nSecLevel = 3;
        fx->exec(QStringLiteral("DELETE FROM [v-deptlocover]"));
        fx->exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                "VALUES ('TU', 'SALES', '<<ALL>>')"));
        fx->exec(QStringLiteral("UPDATE [Employee] SET [SecLevel] = %1, [DeptCode] = '%2'").arg(level).arg(dept));
        auto form = openForm();
        QCOMPARE(boxes(form.get()), QStringLiteral("xxx"));
        QCOMPARE(AttendanceFixture::colours(form->GetYear()), QStringLiteral("WWWWWWW"));
        // The name is still shown: hiding an employee takes away the marks and disables the boxes,
        // not the caption.
        QCOMPARE(form->GetYear()->GetCaption(), QStringLiteral("Ann Lee"));

        // Nor from the month view.
        CEARMonthDlg month;
        // All five kinds are asked for, so if the month view stays blank it is the hidden employee
        // and not a flag that keeps it so.
        month.SetEmpID(kAttendanceEmp);
        month.SetShowFlags(true, true, true, true, true);
        QTimer::singleShot(0, [&] {
            month.GetMonth()->SetMonth(QDate(2001, 3, 1));
            QCOMPARE(boxes(&month), QStringLiteral("xxx"));
            QCOMPARE(AttendanceFixture::colours(month.GetMonth()), QStringLiteral("WWWWWWW"));
            month.EndDialog(IDOK);
        });
        month.DoModal();
    }

    // The month view marks as its flags say and writes each marked day's kind into it.
    void monthViewTexts()
    {
        fx->profile->m_Absence = 1;
        CEARMonthDlg month;
        month.SetEmpID(kAttendanceEmp);
        month.SetShowFlags(true, true, false, true, false);
        // A failed check inside the lambda returns from the lambda only, so this is set after its
        // last check and tested once the dialog has closed, to prove that all of them were
        // reached.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            CEARMonth* calendar = month.GetMonth();
            calendar->SetMonth(QDate(2001, 3, 1));
            // Absences are hidden by the right, courses came switched off, the leaving date
            // setting is off.
            QCOMPARE(boxes(&month), QStringLiteral("1x0"));
            QCOMPARE(AttendanceFixture::colours(calendar), QStringLiteral("YYWWWGW"));
            QCOMPARE(calendar->GetDayText(QDate(2001, 3, 5)), QStringLiteral("*Start*"));
            QCOMPARE(calendar->GetDayText(QDate(2001, 3, 10)), QString());

            clickBoxes(&month, QStringLiteral("C+"));
            // Ticking Courses colours three days: the 12th, whose absence the right hides, the
            // 14th, and the 16th, whose leaving date is switched off. The 10th has only the hidden
            // absence and stays W.
            QCOMPARE(AttendanceFixture::colours(calendar), QStringLiteral("YYWCCGC"));
            QCOMPARE(calendar->GetDayText(QDate(2001, 3, 14)), QStringLiteral("FIRSTAID"));
            clickBoxes(&month, QStringLiteral("C-"));
            QCOMPARE(calendar->GetDayText(QDate(2001, 3, 14)), QString());
            QCOMPARE(AttendanceFixture::colours(calendar), QStringLiteral("YYWWWGW"));

            month.GetDlgItem<QRadioButton>(CEARMonthDlg::IDC_TWO)->click();
            QCOMPARE(calendar->GetMonthsShown(), 2);
            month.GetDlgItem<QRadioButton>(CEARMonthDlg::IDC_ONE)->click();
            QCOMPARE(calendar->GetMonthsShown(), 1);
            ran = true;
            month.EndDialog(IDOK);
        });
        month.DoModal();
        QVERIFY(ran);

        // Without the right an absence day shows its reason.
        fx->profile->m_Absence = 0;
        // A second dialog is opened after the right is withdrawn, this time with every flag on, so
        // the 10th and the 16th now have a text of their own to show.
        CEARMonthDlg again;
        again.SetEmpID(kAttendanceEmp);
        again.SetShowFlags(true, true, true, true, true);
        QTimer::singleShot(0, [&] {
            QCOMPARE(again.GetMonth()->GetDayText(QDate(2001, 3, 10)), QStringLiteral("SICK"));
            QCOMPARE(again.GetMonth()->GetDayText(QDate(2001, 3, 16)), QStringLiteral("*Left*"));
            again.EndDialog(IDOK);
        });
        again.DoModal();
    }

    // A kind or date switched off, before the month view opens or in it, hides that kind or
    // date only: a day it shares with a shown kind keeps that kind's colour and text.
    void monthViewHidesOnlyWhatIsOff_data()
    {
        QTest::addColumn<QString>("flags"); // holidays, absences, courses, start, leaving
        // The flags are passed in before the dialog opens and the clicks are made once it is up,
        // so a kind can be hidden by either road and both have to give the same picture.
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("colours");
        QTest::addColumn<QString>("texts"); // of the start, the absence+course and the leaving day
        QTest::newRow("everything shown") << "11111" << "" << "YYRRCGG" << "*Start*|SICK|*Left*";
        QTest::newRow("absences came off") << "10111" << "" << "YYWCCGG" << "*Start*|FIRSTAID|*Left*";
        QTest::newRow("holidays came off") << "01111" << "" << "WRRRCGG" << "*Start*|SICK|*Left*";
        // The 5th is both start date and holiday. With the start date off it turns from G to Y,
        // and its text is empty because a holiday writes none.
        QTest::newRow("start date off on a holiday") << "11101" << "" << "YYRRCYG" << "|SICK|*Left*";
        QTest::newRow("leaving date off on a course day") << "11110" << "" << "YYRRCGC" << "*Start*|SICK|FIRSTAID";
        QTest::newRow("both dates off, absences came off")
            << "10100" << "" << "YYWCCYC" << "|FIRSTAID|FIRSTAID";
        QTest::newRow("absences switched off") << "11111" << "A-" << "YYWCCGG" << "*Start*|FIRSTAID|*Left*";
        // Here the 16th loses both of its marks, the course by the click and the leaving date by
        // the flag, so it ends W with an empty text.
        QTest::newRow("courses switched off, leaving date off") << "11110" << "C-" << "YYRRWGW" << "*Start*|SICK|";
        QTest::newRow("holidays switched off, start date off") << "11101" << "H-" << "WRRRCWG" << "|SICK|*Left*";
    }
    void monthViewHidesOnlyWhatIsOff()
    {
        QFETCH(QString, flags);
        QFETCH(QString, clicks);
        QFETCH(QString, colours);
        QFETCH(QString, texts);
        const auto on = [&flags](int i) { return flags[i] == QLatin1Char('1'); };
        CEARMonthDlg month;
        month.SetEmpID(kAttendanceEmp);
        month.SetShowFlags(on(0), on(1), on(2), on(3), on(4));
        bool ran = false;
        QTimer::singleShot(0, [&] {
            CEARMonth* calendar = month.GetMonth();
            calendar->SetMonth(QDate(2001, 3, 1));
            clickBoxes(&month, clicks);
            QCOMPARE(AttendanceFixture::colours(calendar), colours);
            QStringList shown;
            // The 5th, 12th and 16th are the days that carry two marks or a date mark over another
            // kind. An empty text still takes its place in the joined string, as in
            // "|SICK|*Left*".
            for (int day : {5, 12, 16})
                shown << calendar->GetDayText(QDate(2001, 3, day));
            QCOMPARE(shown.join(QLatin1Char('|')), texts);
            ran = true;
            month.EndDialog(IDOK);
        });
        month.DoModal();
        QVERIFY(ran);
    }

    // A user without a row has the defaults; confirming the sheet unchanged stores them.
    void defaultsStoredOnConfirm()
    {
        auto form = openForm();
        CEARYear* year = form->GetYear();
        QCOMPARE(year->GetOrientation(), 2);
        QCOMPARE(year->GetFirstDayOfWeek(), 1);
        QCOMPARE(year->GetFirstMonth(), 1);
        QCOMPARE(year->GetDividerStyle(), 1);
        QCOMPARE(year->GetCaptionAlignment(), 7);
        // Queued before OnProperties, which does not return until the sheet is closed.
        whenShown([](QWidget* sheet) { static_cast<CPropertySheet*>(sheet)->GetButton(IDOK)->click(); });
        form->OnProperties();
        // The whole condition travels in the table argument, and the matching rows' StartOfWeek
        // comes back, so a list holding a single 1 means exactly one row has all these values.
        // Colours are stored with red in the lowest byte: 65535 is 0x00FFFF, red and green
        // together, hence yellow, and 16776960 is 0xFFFF00, cyan.
        QCOMPARE(fx->ids(QStringLiteral("[EARProperties] WHERE [UserID] = 'TU' AND [StartOfWeek] = 1 AND "
                                        "[StartMonth] = 1 AND [Orientation] = 2 AND [DividerStyle] = 1 AND [Font3D] = 0 "
                                        "AND [CaptionAlignment] = 7 AND [StartYearAlignment] = 3 AND "
                                        "[EndYearAlignment] = 3 AND [DateStarted] = TRUE AND [DateLeft] = TRUE AND "
                                        "[Century] = TRUE AND [SelectedDate] = TRUE AND [TodaysDate] = TRUE AND "
                                        "[ColourHolidays] = 65535 AND [ColourAbsences] = 255 AND "
                                        "[ColourCourses] = 16776960 AND [ColourStartLeft] = 65280"),
                         QStringLiteral("[StartOfWeek]")),
                 QList<long>{1});
        QCOMPARE(fx->messages, QStringList());
    }

    // The sheet's choices apply at once, are saved under the user's initials (an apostrophe
    // in them included) and come back in the next window.
    void settingsSavedAndReadBack_data()
    {
        QTest::addColumn<QString>("initials");
        QTest::newRow("plain initials") << "TU";
        QTest::newRow("initials with an apostrophe") << "O'B";
    }
    void settingsSavedAndReadBack()
    {
        QFETCH(QString, initials);
        // The fixture made by init belongs to the default user. It is released first because a
        // plain assignment would build the new one while the old one still existed.
        fx.reset();
        fx = std::make_unique<AttendanceFixture>(initials);
        fx->employee(kAttendanceEmp, "Ann", "Lee");
        fx->history(kAttendanceEmp);
        // Stands in for the user in the colour dialog: it writes blue through the reference and
        // answers OK.
        SetColourDialogHook([](QColor& colour) {
            colour = QColor(0, 0, 255);
            return IDOK;
        });
        // The first round saves when the user has no settings row yet, the second when the first
        // round's row is there. The week choice differs between them, list index 1 giving day 2
        // and index 2 giving day 3, so the second save has to replace the value of the first.
        for (int round = 0; round < 2; ++round) {
            auto form = openForm();
            whenShown([round](QWidget* window) {
                auto* sheet = static_cast<CPropertySheet*>(window);
                auto* layout = static_cast<CEARPropertiesLayout*>(sheet->GetPage(0));
                sheet->SetActivePage(0);
                layout->GetDlgItem<QComboBox>(CEARPropertiesLayout::IDC_ORIENTATION)->setCurrentIndex(1);
                layout->GetDlgItem<QComboBox>(CEARPropertiesLayout::IDC_WEEK)->setCurrentIndex(round ? 2 : 1);
                sheet->SetActivePage(1);
                sheet->GetPage(1)->GetDlgItem<QComboBox>(CEARPropertiesText::IDC_CAPTION)->setCurrentIndex(1);
                sheet->SetActivePage(2);
                sheet->GetPage(2)->GetDlgItem<QCheckBox>(CEARPropertiesDates::IDC_LEFT)->setChecked(false);
                sheet->SetActivePage(3);
                // The colour buttons have consecutive ids from Holidays on; the fourth, at plus 3,
                // is the start and leaving colour, as the blue START_AND_LEAVE style checked below
                // shows.
                sheet->GetPage(3)->GetDlgItem<QPushButton>(CEARPropertiesColours::IDC_HOLIDAYS + 3)->click();
                sheet->GetButton(IDOK)->click();
            });
            form->OnProperties();
            QCOMPARE(fx->messages, QStringList());
            // At once: the layout, the start date in its new colour, and the leaving date
            // (a course day) a course day only: the setting switched off takes its own mark
            // away, not the course's.
            QCOMPARE(form->GetYear()->GetOrientation(), 3);
            QCOMPARE(form->GetYear()->GetFirstDayOfWeek(), round ? 3 : 2);
            QCOMPARE(form->GetYear()->GetStyleColour(QStringLiteral("START_AND_LEAVE")), QColor(0, 0, 255));
            // The question mark is the 5th, the start date, now in blue, which is none of the
            // lettered colours. The last letter is C because the 16th falls back to its course.
            QCOMPARE(AttendanceFixture::colours(form->GetYear()), QStringLiteral("YYRRC?C"));
        }
        // 16711680 is 0xFF0000, which is blue with red in the lowest byte. The returned
        // Orientation is 3, once, so a single row carries the second round's choices.
        QCOMPARE(fx->ids(QStringLiteral("[EARProperties] WHERE [Orientation] = 3 AND [CaptionAlignment] = 4 AND "
                                        "[DateLeft] = FALSE AND [DateStarted] = TRUE AND [StartOfWeek] = 3 AND "
                                        "[ColourStartLeft] = 16711680"),
                         QStringLiteral("[Orientation]")),
                 QList<long>{3});
        // A new form has only the stored row to take its settings from, so these checks cover
        // reading back and not just what the earlier form had applied.
        auto again = openForm();
        QCOMPARE(again->GetYear()->GetOrientation(), 3);
        QCOMPARE(again->GetYear()->GetCaptionAlignment(), 4);
        QCOMPARE(again->GetYear()->GetFirstDayOfWeek(), 3);
        QCOMPARE(again->GetMarks().m_markLeave, false);
        QCOMPARE(AttendanceFixture::colours(again->GetYear()), QStringLiteral("YYRRC?C"));
    }

    // A row the database refuses (a user without initials has no key) is reported; the
    // calendar keeps what was applied and nothing is stored.
    void refusedSettingsKeepTheScreen()
    {
        fx->app->SetUserInitials(QString());
        auto form = openForm();
        whenShown([](QWidget* window) {
            auto* sheet = static_cast<CPropertySheet*>(window);
            sheet->SetActivePage(0);
            sheet->GetPage(0)->GetDlgItem<QComboBox>(CEARPropertiesLayout::IDC_ORIENTATION)->setCurrentIndex(1);
            sheet->GetButton(IDOK)->click();
        });
        form->OnProperties();
        QCOMPARE(fx->messages, QStringList{QStringLiteral("Failed to save settings.")});
        // The choice at list index 1 is orientation 3, against a default of 2, so the 3 shows that
        // the sheet's change stayed on screen although the save failed.
        QCOMPARE(form->GetYear()->GetOrientation(), 3);
        QCOMPARE(fx->ids(QStringLiteral("[EARProperties]"), QStringLiteral("[Orientation]")), QList<long>());
    }

    // One window per employee, whole ids told apart; moving onto an employee whose window is
    // open switches to that window and closes this one; a closed window leaves the map. When
    // the close is refused this window stays whole on its own employee.
    void oneWindowPerEmployee_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::newRow("this window closes") << false;
        QTest::newRow("close refused") << true;
    }
    void oneWindowPerEmployee()
    {
        QFETCH(bool, refuse);
        // 7 + 65536 is 65543, whose low 16 bits are 7 again. A lookup that kept only 16 bits of
        // the id would take the two employees for one.
        const long other = kAttendanceEmp + 65536;
        fx->employee(other, "Di", "Far");
        CMDIFrameWnd main;
        main.resize(900, 700);
        main.show();
        auto* records =
            new CMultiDocTemplate(128, Factory<RefusingDoc>(), Factory<CChildFrame>(), Factory<CEARForm>());
        fx->app->AddDocTemplate(records);
        fx->app->SetDocTemplate(QStringLiteral("CEARForm"), records);
        OpenAttendanceRecord(kAttendanceEmp);
        CDocument* first = FindAttendanceRecord(kAttendanceEmp);
        QVERIFY(first);
        OpenAttendanceRecord(other);
        QVERIFY(FindAttendanceRecord(other) && FindAttendanceRecord(other) != first);
        // Opening the first employee a second time must bring his window forward and not add one:
        // the count stays at 2 and his document is the active one.
        OpenAttendanceRecord(kAttendanceEmp);
        QCOMPARE(records->GetDocuments().size(), size_t(2));
        QCOMPARE(main.MDIGetActive()->GetActiveDocument(), first);

        auto* form = dynamic_cast<CEARForm*>(first->GetViews().front());
        QCOMPARE(form->GetYear()->GetCaption(), QStringLiteral("Ann Lee"));
        const QString colours = AttendanceFixture::colours(form->GetYear());
        // The form's state is noted before the move so that the refused case can show that nothing
        // of it changed.
        const bool hasNext = form->HasNext();
        const bool hasPrevious = form->HasPrevious();
        // Set only after both windows are open and just before the move, which finds employee
        // 65543 already open and so tries to close this window.
        RefusingDoc::refuse = refuse;
        form->Navigate(CEARForm::ID_NEXT);
        if (refuse) {
            // Runs the event loop for a while so that a close arriving late would still happen and
            // be caught. The flag is cleared before the checks, so a failing one cannot leave it
            // set for later tests.
            QTest::qWait(50);
            RefusingDoc::refuse = false;
            QCOMPARE(records->GetDocuments().size(), size_t(2));
            QCOMPARE(FindAttendanceRecord(kAttendanceEmp), first);
            QCOMPARE(form->GetEmpID(), kAttendanceEmp);
            QCOMPARE(form->GetYear()->GetCaption(), QStringLiteral("Ann Lee"));
            QCOMPARE(AttendanceFixture::colours(form->GetYear()), colours);
            QCOMPARE(form->HasNext(), hasNext);
            QCOMPARE(form->HasPrevious(), hasPrevious);
            fx->app->CloseAllDocuments(true);
            QTRY_VERIFY_WITH_TIMEOUT(!FindAttendanceRecord(other), TestWait::kBoundMs);
            return;
        }
        // The close is not complete when Navigate returns, so the count is polled. The form and
        // its document go with the window, and neither pointer is used from here on.
        QTRY_COMPARE_WITH_TIMEOUT(records->GetDocuments().size(), size_t(1), TestWait::kBoundMs);
        QVERIFY(!FindAttendanceRecord(kAttendanceEmp));
        QVERIFY(FindAttendanceRecord(other));
        fx->app->CloseAllDocuments(true);
        QTRY_VERIFY_WITH_TIMEOUT(!FindAttendanceRecord(other), TestWait::kBoundMs);
    }

    // Moving goes by id over every employee and offers no move past either end.
    void navigation()
    {
        // Together with the employee from init the ids are 3, 7 and 9, though inserted in the
        // order 7, 3, 9, so the moves below show that the order is by id and not by insertion.
        fx->employee(3, "Bob", "First");
        fx->employee(9, "Cy", "Last");
        auto form = openForm();
        QVERIFY(form->HasNext() && form->HasPrevious());
        form->Navigate(CEARForm::ID_NEXT);
        QCOMPARE(form->GetEmpID(), 9L);
        QCOMPARE(form->GetYear()->GetCaption(), QStringLiteral("Cy Last"));
        QVERIFY(!form->HasNext() && form->HasPrevious());
        QCOMPARE(AttendanceFixture::colours(form->GetYear()), QStringLiteral("WWWWWGG"));
        form->Navigate(CEARForm::ID_NEXT); // not offered: nothing happens
        QCOMPARE(form->GetEmpID(), 9L);
        form->Navigate(CEARForm::ID_FIRST);
        QCOMPARE(form->GetEmpID(), 3L);
        QVERIFY(form->HasNext() && !form->HasPrevious());
        form->Navigate(CEARForm::ID_NEXT);
        QCOMPARE(form->GetEmpID(), kAttendanceEmp);
        QCOMPARE(AttendanceFixture::colours(form->GetYear()), QStringLiteral("YYRRCGG"));
    }

    // Moving to another employee takes every mark of the one shown away, also those of rows
    // another user deleted since the calendar was drawn, and of an employee he deleted: the
    // next employee's calendar shows only what is stored for him.
    void movingOnShowsOnlyWhatIsStored_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::newRow("an absence deleted meanwhile") << "DELETE FROM [e-absence] WHERE [empid] = 7";
        QTest::newRow("the employee deleted meanwhile") << "DELETE FROM [Employee] WHERE [empid] = 7";
    }
    void movingOnShowsOnlyWhatIsStored()
    {
        QFETCH(QString, deleted);
        // The database is reached by its own connection string so that a second connection can be
        // opened to it, which plays the other user.
        const QString connect = TestDb::freshWithSchema();
        fx = std::make_unique<AttendanceFixture>(QStringLiteral("TU"), connect);
        fx->employee(kAttendanceEmp, "Ann", "Lee");
        fx->history(kAttendanceEmp);
        fx->employee(9, "Cy", "Last");
        auto form = openForm();
        QCOMPARE(AttendanceFixture::colours(form->GetYear()), QStringLiteral("YYRRCGG"));
        // Deleted behind the form's back, after it has drawn the marks. Taking away only the marks
        // that the rows now stored account for would leave the deleted ones on the calendar.
        TestDb::open(connect)->ExecuteSQL(deleted);
        form->Navigate(CEARForm::ID_NEXT);
        QCOMPARE(form->GetEmpID(), 9L);
        QCOMPARE(form->GetYear()->GetCaption(), QStringLiteral("Cy Last"));
        // Cy has no rows; his start and leaving dates are Ann's.
        QCOMPARE(AttendanceFixture::colours(form->GetYear()), QStringLiteral("WWWWWGG"));
        // Stricter than the colour letters: the first five days must have no style at all, where a
        // W alone only tells how the day looks.
        for (const QDate& day : AttendanceFixture::days().mid(0, 5))
            QCOMPARE(form->GetYear()->GetDayStyle(day), QString());
    }

    // The year view draws again from what is stored: a leaving date another user saved since
    // it opened shows at its next drawing, as the Month View shows it, and the old one goes.
    void yearViewShowsALeavingDateSavedMeanwhile()
    {
        const QString connect = TestDb::freshWithSchema();
        fx = std::make_unique<AttendanceFixture>(QStringLiteral("TU"), connect);
        fx->employee(kAttendanceEmp, "Ann", "Lee");
        fx->history(kAttendanceEmp);
        auto form = openForm();
        const QString startLeft = CEARCalendar::StyleNames().at(CEARMarks::StartLeftColour);
        QCOMPARE(form->GetYear()->GetDayStyle(QDate(2001, 3, 16)), startLeft);
        TestDb::open(connect)->ExecuteSQL(
            QStringLiteral("UPDATE [Employee] SET [dateleft] = #2001-03-14# WHERE [empid] = 7"));
        // Clearing and ticking Courses leaves the boxes as they were and serves only to make the
        // calendar draw again. The leaving date then moves from the 16th to the 14th, and the
        // 16th, also a course day, falls back to the course style.
        clickBoxes(form.get(), QStringLiteral("C-C+"));
        QCOMPARE(form->GetYear()->GetDayStyle(QDate(2001, 3, 14)), startLeft);
        QCOMPARE(form->GetYear()->GetDayStyle(QDate(2001, 3, 16)),
                 CEARCalendar::StyleNames().at(CEARMarks::CourseColour));
    }

    // The printed page: the organisation, the title with today's date, the calendar drawn
    // at the printer's resolution (its month names are text on the page, not pixels of a
    // screen), the key. The printer writes a file, so the file is asked for: the last one this
    // window printed to is proposed, never another window's, and nothing is replaced unasked;
    // a cancel prints nothing.
    void printedPage()
    {
        QTemporaryDir dir;
        // Plays the file another window printed to. Its known content is compared at the end, to
        // prove that no print went into it.
        const QString last = dir.filePath(QStringLiteral("last.pdf"));
        {
            QFile earlier(last);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("the last print");
        }
        const QString pdf = dir.filePath(QStringLiteral("ear.pdf"));
        QPrinter& printer = ApplicationPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(last);
        QList<FileDialogRequest> asked;
        QString answer;
        // Captures the list and the answer by reference, so changing the answer steers the next
        // print, and the hook has to be removed before they go out of scope. An empty answer is a
        // cancel.
        SetFileDialogHook([&](const FileDialogRequest& request) {
            asked << request;
            return answer;
        });
        auto form = openForm();
        // No frame sizes the form here, so it is given the size it asks for itself.
        form->resize(form->sizeHint());

        form->OnPrint(); // cancelled
        QCOMPARE(asked.size(), 1);
        QVERIFY(!asked.first().open);
        QVERIFY(asked.first().overwritePrompt);
        QVERIFY2(asked.first().fileName != last, qPrintable(asked.first().fileName));
        QVERIFY(!QFile::exists(pdf));

        answer = pdf;
        form->OnPrint();
        QCOMPARE(asked.size(), 2);
        // The third print is cancelled; it is there only to see which name is proposed after a
        // completed one, and that must be the file just written.
        answer.clear();
        form->OnPrint();
        SetFileDialogHook({});
        // The printer is shared by the whole program, so the file name is cleared for the tests
        // that follow.
        printer.setOutputFileName(QString());
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.last().fileName, pdf);
        {
            QFile earlier(last);
            QVERIFY(earlier.open(QIODevice::ReadOnly));
            QCOMPARE(earlier.readAll(), QByteArray("the last print"));
        }
        QProcess text;
        // The final dash sends the text to standard output. Only characters stored as text in the
        // PDF come out, so a page printed as a picture would yield none of the words looked for.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(TestWait::Ended(text));
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        const QDate today = QDate::currentDate();
        QVERIFY2(page.contains(GetOrganisationName()), qPrintable(page));
        QVERIFY2(page.contains(today.toString(QStringLiteral("dd/MM/yyyy"))), qPrintable(page));
        for (const char* label : {"Key:", "Holidays", "Absences", "Courses", "Start/Left"})
            QVERIFY2(page.contains(QLatin1String(label)), label);
        for (const char* month : {"January", "June", "December"})
            QVERIFY2(page.contains(QLatin1String(month), Qt::CaseInsensitive), qPrintable(page));
        VERIFY_PDF_PAGES(pdf);
    }

    // A full page reads cleanly: a long name in the caption, a year of absences, the window
    // at its own size or drawn out wider or taller than the page.
    void fullPageReadsCleanly_data()
    {
        QTest::addColumn<QSize>("grow");
        QTest::newRow("the window's own size") << QSize(0, 0);
        QTest::newRow("a window wider than the page") << QSize(4500, 0);
        QTest::newRow("a tall window") << QSize(0, 1200);
    }
    void fullPageReadsCleanly()
    {
        QFETCH(QSize, grow);
        // Long runs of the widest letters and hyphenated parts make the caption hard to fit on the
        // page.
        const QString firstname = QStringLiteral("Wilhelmina Winifred Wilberforce Wadsworth-Walker");
        const QString surname = QStringLiteral("Wetherington-Wolstenholme-Worthington-Woodhouse");
        fx->exec(QStringLiteral("UPDATE [Employee] SET [Firstname] = '%1', [Surname] = '%2' WHERE [empid] = %3")
                     .arg(firstname, surname)
                     .arg(kAttendanceEmp));
        // Two days of absence a week, from 2 and 3 January (week 0) to 25 and 26 December (week
        // 51, 357 days on), so 104 marked days, every month has some and none falls outside 2001.
        for (int week = 0; week < 52; ++week) {
            const QDate day = QDate(2001, 1, 2).addDays(7 * week);
            fx->exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [absreason]) "
                                    "VALUES (%1, #%2#, #%3#, 'SICK')")
                         .arg(kAttendanceEmp)
                         .arg(day.toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate)));
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("full.pdf"));
        ApplicationPrinter().setOutputFormat(QPrinter::PdfFormat);
        SetFileDialogHook([&](const FileDialogRequest&) { return pdf; });
        auto form = openForm();
        form->resize(form->sizeHint() + grow);
        // The calendar is enlarged by the same amount as the form, so the print starts from a
        // calendar that is itself far wider or taller than the page.
        form->GetYear()->resize(form->GetYear()->size() + grow);
        form->OnPrint();
        SetFileDialogHook({});
        ApplicationPrinter().setOutputFileName(QString());
        // The name is expected as one run of words and the months in calendar order, so a caption
        // cut short or months out of place would not match.
        const QStringList meant{GetOrganisationName(), firstname + QLatin1Char(' ') + surname,
                                QStringLiteral("January February March April May June July August September "
                                               "October November December"),
                                QStringLiteral("Key: Holidays Absences Courses Start/Left")};
        VERIFY_PDF_PAGES(pdf, {meant});
    }
};

// The test class is defined in a source file and not in a header, so the code that moc generates
// for its Q_OBJECT is included after it.
PERSONNEL_TEST(AttendanceRecordTest)
#include "tst_AttendanceRecord.moc"
