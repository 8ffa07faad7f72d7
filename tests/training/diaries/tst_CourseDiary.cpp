/*
 * Checks the course diary at three depths: the SQL text built from a set of criteria, the booking
 * class worked out from three numbers, and the finished window over a filled database. The first
 * two run on a bare criteria object, so the fixture is created only inside the tests that open a
 * window. Those write the view's static criteria and then open it; a later open in the same test
 * picks up whatever was changed in between. cleanup() restores the defaults, so no test inherits
 * another's filter.
 */
#include "CourseDiaryView.h"
#include "CourseRecordWindows.h"
#include "DiaryWindowFixture.h"
#include "Resources.h"
#include "TestMain.h"
#include "WriteCheck.h"

#include <QTest>

Q_DECLARE_METATYPE(CCourseDiaryCriteria)
Q_DECLARE_METATYPE(CCourseDiaryCriteria::Booking)

// The course diary: its statement from the criteria, which courses its booking classes
// keep, and the list of a diary with the rows it shows and what Select opens.
class CourseDiaryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DiaryWindowFixture> f;

    // Default criteria leave nothing out: each status, type and booking class is included, and
    // code, description and dates are unused.
    static CCourseDiaryCriteria All() { return {}; }

private slots:
    void cleanup()
    {
        f.reset();
        CCourseDiaryView::s_Criteria = {};
    }

    void statement_data()
    {
        QTest::addColumn<CCourseDiaryCriteria>("criteria");
        QTest::addColumn<QString>("expected");
        const QString order = QStringLiteral(" ORDER BY [DiariedCourse].StartDate, [DiariedCourse].DiariedCourseID");
        const QString statuses = QStringLiteral(
            "([DiariedCourse].Status = 'Scheduled' OR [DiariedCourse].Status = 'Cancelled' OR "
            "[DiariedCourse].Status = 'Completed')");
        const QString types = QStringLiteral("([DiariedCourse].Type = 'Standard' OR [DiariedCourse].Type = "
                                             "'Conference' OR [DiariedCourse].Type = 'Ad Hoc')");

        QTest::newRow("everything") << All()
                                    << QStringLiteral("[DiariedCourse] WHERE ") + statuses + " AND " + types + order;
        CCourseDiaryCriteria c = All();
        c.m_IncludeCancelled = false;
        // A group with nothing ticked adds no condition at all, rather than one that matches
        // nothing.
        c.m_IncludeStandard = c.m_IncludeConference = c.m_IncludeAdHoc = false;
        QTest::newRow("scheduled and completed, no type")
            << c
            << QStringLiteral("[DiariedCourse] WHERE ([DiariedCourse].Status = 'Scheduled' OR "
                              "[DiariedCourse].Status = 'Completed')") +
                   order;
        c = All();
        c.m_IncludeExternal = false;
        c.m_ExcludeZeroMaximum = c.m_ExcludeZeroMinimum = true;
        c.m_IncludeScheduled = c.m_IncludeCancelled = c.m_IncludeCompleted = false;
        c.m_IncludeStandard = c.m_IncludeAdHoc = false;
        QTest::newRow("internal, places, conferences")
            << c
            << QStringLiteral("[DiariedCourse] WHERE [DiariedCourse].Internal = TRUE AND ([DiariedCourse].MaximumPlaces "
                              "> 0) AND ([DiariedCourse].MinimumPlaces > 0) AND ([DiariedCourse].Type = "
                              "'Conference')") +
                   order;
        c = All();
        c.m_IncludeInternal = false;
        c.m_IncludeScheduled = c.m_IncludeCancelled = c.m_IncludeCompleted = false;
        c.m_IncludeStandard = c.m_IncludeConference = c.m_IncludeAdHoc = false;
        c.m_CourseCode = QStringLiteral("FA");
        c.m_Description = QStringLiteral("O'Brien's course");
        // Dates are written into the text as # literals, while code and description leave a ? each
        // and travel as values, so the apostrophe in the description needs no doubling.
        c.m_UseDateRange = 1;
        c.m_DateFrom = QStringLiteral("2000-04-01");
        c.m_DateTo = QStringLiteral("2000-04-30");
        QTest::newRow("external, code, description with a quote, dates")
            << c
            << QStringLiteral(
                   "[DiariedCourse] WHERE [DiariedCourse].Internal = FALSE AND ([DiariedCourse].CourseCode "
                   "= ?) AND ([DiariedCourse].Description = ?) AND "
                   "([DiariedCourse].StartDate >= #2000-04-01#) AND ([DiariedCourse].StartDate <= "
                   "#2000-04-30#)") +
                   order;
        // c carries on from the row before: statuses and types are still off, and both dates are
        // still filled in but ignored without the date range. With internal back on, no condition
        // is left and WHERE goes too.
        c.m_UseDateRange = 0;
        c.m_CourseCode.clear();
        c.m_Description.clear();
        c.m_IncludeInternal = true;
        QTest::newRow("dates not used, no pieces") << c << QStringLiteral("[DiariedCourse]") + order;
        // A comparison with NULL is never true in SQL, so an unreadable from date gives an empty
        // diary, not an unfiltered one. The empty to date adds no piece.
        c.m_UseDateRange = 1;
        c.m_DateFrom = QStringLiteral("1st April");
        c.m_DateTo.clear();
        QTest::newRow("a from date that is no date matches nothing")
            << c << QStringLiteral("[DiariedCourse] WHERE ([DiariedCourse].StartDate >= NULL)") + order;
    }
    void statement()
    {
        QFETCH(CCourseDiaryCriteria, criteria);
        QFETCH(QString, expected);
        // The typed code and description are the statement's values, as typed.
        std::vector<QVariant> values;
        QCOMPARE(criteria.Statement(values), expected);
        QStringList typed;
        for (const QVariant& value : values)
            typed << value.toString();
        // Code comes before description, as their ? marks do in the statement, and an empty one
        // has neither mark nor value.
        QStringList wanted;
        for (const QString& text : {criteria.m_CourseCode, criteria.m_Description})
            if (!text.isEmpty())
                wanted << text;
        QCOMPARE(typed, wanted);
    }

    void booking_data()
    {
        using B = CCourseDiaryCriteria::Booking;
        QTest::addColumn<long>("delegates");
        QTest::addColumn<long>("minimum");
        QTest::addColumn<long>("maximum");
        QTest::addColumn<QString>("included"); // o over, u under, x other
        QTest::addColumn<B>("expected");
        // With all three classes included, 3 booked against a minimum of 5 is under, 12 against a
        // maximum of 10 is over, and a maximum of 0 sets no limit.
        QTest::newRow("under") << 3L << 5L << 10L << "oux" << B::Under;
        QTest::newRow("over") << 12L << 5L << 10L << "oux" << B::Over;
        QTest::newRow("no maximum is never over") << 12L << 5L << 0L << "oux" << B::Other;
        QTest::newRow("within") << 7L << 5L << 10L << "oux" << B::Other;
        // 3 is below the minimum of 5 and above the maximum of 2, so the order of the two checks
        // decides.
        QTest::newRow("both under and over: over wins") << 3L << 5L << 2L << "oux" << B::Over;
        // A course whose own class is off is dropped, not moved to Other: 11 booked against 10
        // with over off gives LeftOut though x is on.
        QTest::newRow("over left out") << 11L << 5L << 10L << "ux" << B::LeftOut;
        QTest::newRow("under left out") << 3L << 5L << 10L << "ox" << B::LeftOut;
        QTest::newRow("within left out without other") << 7L << 5L << 10L << "ou" << B::LeftOut;
        // Without Other, a minimum of 0 leaves the course out even when the maximum is passed: 12
        // booked against 10 would otherwise be over.
        QTest::newRow("no minimum left out without other") << 12L << 0L << 10L << "ou" << B::LeftOut;
        QTest::newRow("no minimum, none booked, without other") << 0L << 0L << 0L << "ou" << B::LeftOut;
        QTest::newRow("over with other only") << 11L << 0L << 10L << "x" << B::LeftOut;
        QTest::newRow("under kept without other") << 3L << 5L << 10L << "u" << B::Under;
    }
    void booking()
    {
        QFETCH(long, delegates);
        QFETCH(long, minimum);
        QFETCH(long, maximum);
        QFETCH(QString, included);
        QFETCH(CCourseDiaryCriteria::Booking, expected);
        CCourseDiaryCriteria c = All();
        c.m_IncludeOverBooked = included.contains(QLatin1Char('o'));
        c.m_IncludeUnderBooked = included.contains(QLatin1Char('u'));
        c.m_IncludeOther = included.contains(QLatin1Char('x'));
        QCOMPARE(c.BookingOf(delegates, minimum, maximum), expected);
    }

    // The rows of the diary, their delegates of the course's own status and booking cells;
    // Select opens the chosen course and the diary stays.
    void listsTheCoursesWithTheirDelegates()
    {
        f = std::make_unique<DiaryWindowFixture>();
        // Course 1 has 3 places against a minimum of 5, course 2 has 12 against a maximum of 10.
        // The courses are added out of date order, and the 2.5 passed here shows as 2 in the list.
        f->course(1, "FA", "2000-04-10", "Scheduled", 5, 10, "Standard", true, 2.5);
        f->places(1, 100, 3, "Scheduled");
        f->course(2, "FA", "2000-04-03", "Scheduled", 5, 10);
        f->places(2, 100, 12, "Scheduled");
        f->course(3, "MGT", "2000-04-05", "Cancelled", 1, 0, "Conference");
        f->places(3, 100, 2, "Cancelled");
        // A scheduled place on a cancelled course: the list must show 2 delegates for course 3,
        // not 3.
        f->places(3, 102, 1, "Scheduled");
        f->course(4, "FA", "2000-04-20", "Completed", 0, 0, "Ad Hoc"); // no minimum
        f->course(5, "FAX", "2000-04-21", "Scheduled", 1, 1);
        f->places(5, 100, 1, "Scheduled");

        CCourseDiaryCriteria& c = CCourseDiaryView::s_Criteria;
        // Course 4 without a minimum and course 5, full with 1 of 1, drop out. Course 3 stays with
        // an empty booking cell: its 2 delegates meet the minimum of 1 and it has no maximum.
        c.m_IncludeOther = false;
        auto* view = f->open<CCourseDiaryView>("CCourseDiaryView");
        QVERIFY(view);
        QCOMPARE(view->GetParentFrame()->GetWindowText(), QStringLiteral("Course Diary"));
        QCOMPARE(DiaryWindowFixture::rows(view->GetList()),
                 (QStringList{"03/04/2000|FA|Course 2|Scheduled|1|03/04/2000|External|12|5|10|Over-booked",
                              "05/04/2000|MGT|Course 3|Cancelled|1|05/04/2000|External|2|1|0|",
                              "10/04/2000|FA|Course 1|Scheduled|2|10/04/2000|Internal|3|5|10|Under-booked"}));

        // c refers to the static criteria, so these changes reach the next window opened. Code FA
        // passes over FAX as well as MGT, and course 2 goes because it is over-booked, which
        // leaves courses 1 and 4.
        c.m_IncludeOther = true;
        c.m_CourseCode = QStringLiteral("FA");
        c.m_IncludeOverBooked = false;
        view = f->open<CCourseDiaryView>("CCourseDiaryView");
        QVERIFY(view);
        QCOMPARE(DiaryWindowFixture::rows(view->GetList()),
                 (QStringList{"10/04/2000|FA|Course 1|Scheduled|2|10/04/2000|Internal|3|5|10|Under-booked",
                              "20/04/2000|FA|Course 4|Completed|1|20/04/2000|External|0|0|0|"}));
        QCOMPARE(view->GetSelectedIndex(), 0);
        view->GetList()->SelectRow(1);
        DiaryWindowFixture::press(view, CDiaryListView::IDC_SELECT);
        QVERIFY(FindOpenCourseDoc(4));

        c = {};
        c.m_CourseCode = QStringLiteral("MGT");
        view = f->open<CCourseDiaryView>("CCourseDiaryView");
        QVERIFY(view);
        // A cancelled course counts its cancelled places.
        QCOMPARE(DiaryWindowFixture::rows(view->GetList()),
                 (QStringList{"05/04/2000|MGT|Course 3|Cancelled|1|05/04/2000|External|2|1|0|"}));
        QVERIFY(f->messages.isEmpty());
    }

    // A typed code or description finds the courses that hold it exactly, whatever it holds:
    // a bar, a doubled apostrophe, a "%1" or a letter past ASCII reach the statement as typed.
    void typedCriteriaFindTheirCoursesExactly_data()
    {
        QTest::addColumn<bool>("byCode");
        QTest::addColumn<QString>("typed");
        QTest::newRow("description with a bar") << false << QStringLiteral("Health | Safety");
        QTest::newRow("description with a doubled apostrophe") << false << QStringLiteral("Rock''n''Roll");
        QTest::newRow("description with an apostrophe") << false << QStringLiteral("Rock'n'Roll");
        QTest::newRow("description with %1 and %3") << false << QString::fromLatin1(WriteCheck::kTypedText);
        QTest::newRow("description with a sharp s") << false << QStringLiteral("Straße");
        QTest::newRow("code with %1 and %3") << true << QString::fromLatin1(WriteCheck::kTypedText);
    }
    void typedCriteriaFindTheirCoursesExactly()
    {
        QFETCH(bool, byCode);
        QFETCH(QString, typed);
        f = std::make_unique<DiaryWindowFixture>();
        const QString column = byCode ? QStringLiteral("[CourseCode]") : QStringLiteral("[Description]");
        // The typed text comes first, so it belongs to course 1, the one row expected. Among the
        // rest are near misses: two spaces where the bar stood, single against doubled
        // apostrophes.
        const QStringList stored{typed, QStringLiteral("Health  Safety"), QStringLiteral("Rock'n'Roll"),
                                 QStringLiteral("Rock''n''Roll"), QStringLiteral("QzTyped")};
        long id = 0;
        for (const QString& text : stored) {
            // Two of the typed texts are also in the fixed list, and storing one twice would give
            // a second matching course. id is 0 only for the first text, which must be stored.
            if (id > 0 && text == typed)
                continue;
            f->course(++id, "FA", "2000-04-10");
            // All three values go into one arg() call: chained calls would search the inserted
            // text again and replace a %1 or %3 in it. Apostrophes are doubled on a copy, for the
            // literal.
            f->exec(QStringLiteral("UPDATE [DiariedCourse] SET %1 = '%2' WHERE [DiariedCourseID] = %3")
                        .arg(column, QString(text).replace(QLatin1Char('\''), QStringLiteral("''")),
                             QString::number(id)));
        }
        CCourseDiaryCriteria& c = CCourseDiaryView::s_Criteria;
        (byCode ? c.m_CourseCode : c.m_Description) = typed;
        auto* view = f->open<CCourseDiaryView>("CCourseDiaryView");
        QVERIFY(view);
        // Only one column was overwritten, so the other keeps what the fixture gave it: code FA or
        // the description Course 1.
        const QString code = byCode ? typed : QStringLiteral("FA");
        const QString description = byCode ? QStringLiteral("Course 1") : typed;
        QCOMPARE(DiaryWindowFixture::rows(view->GetList()),
                 QStringList{"10/04/2000|" + code + "|" + description +
                             "|Scheduled|1|10/04/2000|External|0|0|0|"});
        QVERIFY(f->messages.isEmpty());
    }

    void anEmptyDiaryCannotSelect()
    {
        f = std::make_unique<DiaryWindowFixture>();
        CCourseDiaryView::s_Criteria.m_CourseCode = QStringLiteral("O'Brien");
        auto* view = f->open<CCourseDiaryView>("CCourseDiaryView");
        QVERIFY(view);
        QCOMPARE(view->GetList()->GetRowCount(), 0);
        QVERIFY(!FindControl(view, CDiaryListView::IDC_SELECT)->isEnabled());
        // A double-click on the empty list asks for a line.
        view->OnSelect();
        QCOMPARE(f->messages, QStringList{LoadResString(197)});
    }
};

PERSONNEL_TEST(CourseDiaryTest)
#include "tst_CourseDiary.moc"
