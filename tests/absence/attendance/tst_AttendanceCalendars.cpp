/*
 * Checks the year and month calendars by three routes: asking the widgets for their rectangles and
 * comparing these with positions worked out here, painting a month and reading back its texts, and
 * setting, resetting and reading day styles. For the painted texts, a QPainter on TextDevice sends
 * its calls to TextRecorder, which keeps the strings and drops the shapes. The layout and text
 * tests come in pairs, where QTest runs the function once for each row of its _data partner.
 */
#include "EARMonth.h"
#include "EARYear.h"
#include "TestMain.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>

namespace {

// Takes the texts a painter draws, in the order drawn; everything else is dropped.
class TextRecorder : public QPaintEngine
{
public:
    // AllFeatures tells QPainter that the engine does everything itself, so it hands calls over
    // instead of emulating them with other primitives.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QStringList texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
};

// A screen-like device of the widget's size whose painter records its texts.
class TextDevice : public QPaintDevice
{
public:
    explicit TextDevice(const QSize& size) : m_size(size) {}
    // Mutable because paintEngine is const but must hand out a pointer that QPainter can write
    // through.
    mutable TextRecorder recorder;
    QPaintEngine* paintEngine() const override { return &recorder; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // An inch is 25.4 mm and holds 96 pixels here, so 254 / 960 turns pixels into
            // millimetres in whole numbers: 300 pixels give 79. It has to agree with the 96 dpi
            // below.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmNumColors:
            return 256;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this metric by the same scale, so the ratio comes out as 1.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize m_size;
};

} // namespace

// The attendance record's calendars: where the months and days go in each layout, and the
// day styles and texts they keep.
class AttendanceCalendarsTest : public QObject
{
    Q_OBJECT

private slots:
    void yearLayout_data()
    {
        // Orientation 2 goes with three columns and 3 with four; weekdays count from Sunday as 1
        // to Saturday as 7.
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("firstMonth");
        QTest::addColumn<int>("firstWeekday");
        QTest::newRow("3 columns x 4 rows from January, Sunday first") << 2 << 3 << 1 << 1;
        QTest::newRow("4 columns x 3 rows from January, Monday first") << 3 << 4 << 1 << 2;
        QTest::newRow("3 columns x 4 rows from April, Saturday first") << 2 << 3 << 4 << 7;
        QTest::newRow("4 columns x 3 rows from September, Wednesday first") << 3 << 4 << 9 << 4;
    }
    void yearLayout()
    {
        QFETCH(int, orientation);
        QFETCH(int, columns);
        QFETCH(int, firstMonth);
        QFETCH(int, firstWeekday);
        CEARYear year;
        year.resize(600, 420);
        year.SetOrientation(orientation);
        year.SetFirstMonth(firstMonth);
        year.SetFirstDayOfWeek(firstWeekday);
        year.SetYear(2001);
        const QRect bar = year.GetCaptionRect();
        const QRect first = year.GetMonthRect(0);
        QCOMPARE(first.topLeft(), QPoint(0, bar.bottom() + 1));
        for (int i = 0; i < 12; ++i) {
            const QRect month = year.GetMonthRect(i);
            // Row by row, the months fill the space under the caption bar in equal parts.
            QVERIFY(year.rect().contains(month));
            QVERIFY(qAbs(month.width() - first.width()) <= 1 && qAbs(month.height() - first.height()) <= 1);
            // i % columns is the month at the top of the same column and i - i % columns the first
            // in the same row: with 3 columns, month 7 shares its left edge with month 1 and its
            // top edge with month 6.
            QCOMPARE(month.left(), year.GetMonthRect(i % columns).left());
            QCOMPARE(month.top(), year.GetMonthRect(i - i % columns).top());
            if (i % columns)
                QCOMPARE(month.left(), year.GetMonthRect(i - 1).right() + 1);
            if (i >= columns)
                QCOMPARE(month.top(), year.GetMonthRect(i - columns).bottom() + 1);
        }
        QCOMPARE(year.GetMonthRect(11).bottomRight(), QPoint(year.width() - 1, year.height() - 1));

        // Each month's first day sits in its weekday's column, in its own month's place; days
        // before the first month and after the last have none.
        for (int i = 0; i < 12; ++i) {
            // addMonths runs over the year's end: with April first, i = 9 is January 2002.
            const QDate date = QDate(2001, firstMonth, 1).addMonths(i);
            const QRect day = year.GetDayRect(date);
            const QRect month = year.GetMonthRect(i);
            QVERIFY(month.contains(day));
            // Qt numbers Monday 1 to Sunday 7, so % 7 makes Sunday 0; adding 7 keeps the
            // difference from going negative. 1 April 2001, a Sunday, with Saturday first gives (0
            // - 6 + 7) % 7 = 1, the second column.
            const int column = (date.dayOfWeek() % 7 - (firstWeekday - 1) + 7) % 7;
            // Two pixels are kept free on either side. Multiplying before dividing keeps the
            // rounding from adding up: a month 150 wide puts column 3 at 146 * 3 / 7 = 62, not at
            // 3 * 20 = 60.
            QCOMPARE(day.left(), month.left() + 2 + (month.width() - 4) * column / 7);
            QCOMPARE(year.DateAt(day.center()), date);
            const QDate last(date.year(), date.month(), date.daysInMonth());
            QVERIFY(month.contains(year.GetDayRect(last)));
            QCOMPARE(year.DateAt(year.GetDayRect(last).center()), last);
        }
        QVERIFY(year.GetDayRect(QDate(2001, firstMonth, 1).addDays(-1)).isEmpty());
        QVERIFY(year.GetDayRect(QDate(2002, firstMonth, 1)).isEmpty());
    }

    void monthLayout_data()
    {
        QTest::addColumn<int>("months");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("stacked"); // the second month under the first, not beside it
        QTest::newRow("one month") << 1 << QSize(500, 420) << false;
        QTest::newRow("two months side by side") << 2 << QSize(500, 420) << false;
        QTest::newRow("two months one above the other") << 2 << QSize(300, 600) << true;
    }
    void monthLayout()
    {
        QFETCH(int, months);
        QFETCH(QSize, size);
        QFETCH(bool, stacked);
        CEARMonth month;
        month.resize(size);
        month.SetMonth(QDate(2001, 12, 17));
        month.SetMonthsShown(months);
        const QRect first = month.GetMonthRect(0);
        QCOMPARE(first.top(), month.GetCaptionRect().bottom() + 1);
        if (months == 1) {
            QCOMPARE(first.size(), QSize(size.width(), size.height() - month.GetCaptionRect().height()));
            QVERIFY(month.GetDayRect(QDate(2002, 1, 1)).isEmpty());
        } else {
            const QRect second = month.GetMonthRect(1);
            const int below = (size.height() - month.GetCaptionRect().height()) / 2;
            // The widget is told only its size and the number of months, so the arrangement is its
            // own choice: 500 by 420 puts the second month 250 to the right, 300 by 600 puts it
            // below.
            QCOMPARE(second.topLeft() - first.topLeft(), stacked ? QPoint(0, below) : QPoint(size.width() / 2, 0));
            QCOMPARE(second.size(), first.size());
            QVERIFY(second.contains(month.GetDayRect(QDate(2002, 1, 31))));
            QVERIFY(month.rect().contains(second));
        }
        // December 2001 began on a Saturday: the last column of the first week.
        const QRect day = month.GetDayRect(QDate(2001, 12, 1));
        QVERIFY(first.contains(day));
        QVERIFY(day.right() >= first.right() - 2 - day.width());
        QCOMPARE(month.DateAt(day.center()), QDate(2001, 12, 1));
        QVERIFY(month.GetDayRect(QDate(2001, 11, 30)).isEmpty());
    }

    // A day's text wider than its cell is broken only between words: a word wider than the
    // cell alone is cut short with an ellipsis, never drawn as pieces that read as other words.
    void dayTextBreaksOnlyBetweenWords_data()
    {
        QTest::addColumn<int>("months");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("text");
        QTest::newRow("a word in a narrow cell is cut short") << 1 << QSize(210, 200) << "Sickness";
        QTest::newRow("a word in a narrower cell is cut short") << 2 << QSize(300, 240) << "Sickness";
        QTest::newRow("two words go on two lines") << 1 << QSize(210, 200) << "Sick leave";
        QTest::newRow("a word fits a wide cell") << 1 << QSize(900, 600) << "Sickness";
    }
    void dayTextBreaksOnlyBetweenWords()
    {
        QFETCH(int, months);
        QFETCH(QSize, size);
        QFETCH(QString, text);
        CEARMonth month;
        month.resize(size);
        month.SetMonth(QDate(2001, 3, 1));
        month.SetMonthsShown(months);
        const QDate day(2001, 3, 14);
        month.SetDayText(day, text);
        TextDevice device(size);
        {
            // The inner block ends the painter before the texts are read and before the device it
            // paints on goes away.
            QPainter painter(&device);
            month.PaintBand(painter, size, 0, month.MonthRows());
        }
        const QStringList words = text.split(QLatin1Char(' '));
        QStringList drawn;
        // Picks out the texts that come from the day's own, wrong pieces included: a stray "ness"
        // is kept here so that the loop below can reject it. Texts of one character are passed
        // over; a lone ellipsis would otherwise be chopped to nothing, and an empty string is
        // contained in every word.
        for (const QString& shown : device.recorder.texts)
            for (const QString& word : words)
                if (shown.size() > 1 && (shown == text || word.contains(shown.chopped(shown.endsWith(QChar(0x2026)) ? 1 : 0))))
                    drawn << shown;
        // With nothing picked out, the loop below would pass without checking anything.
        QVERIFY2(!drawn.isEmpty(), qPrintable(device.recorder.texts.join(QLatin1Char('|'))));
        // Allowed are the whole text, one of its whole words, or the start of the first word with
        // an ellipsis: "Sickn…" passes, "ness" does not.
        for (const QString& shown : drawn)
            QVERIFY2(shown == text || words.contains(shown) || (shown.endsWith(QChar(0x2026)) && words.first().startsWith(shown.chopped(1))),
                     qPrintable(drawn.join(QLatin1Char('|'))));
    }

    // A day keeps the last style it was given; a reset takes one style off every day and
    // leaves texts; unknown and empty names show the day plain.
    void dayStyles()
    {
        CEARMonth month;
        const QDate a(2001, 3, 5), b(2001, 3, 6), far(1987, 7, 1);
        month.SetDayStyle(a, QStringLiteral("HOLIDAYS"));
        // Replaces the first style instead of lying over it, so the reset below leaves the day
        // plain and does not bring HOLIDAYS back.
        month.SetDayStyle(a, QStringLiteral("ABSENCES"));
        month.SetDayStyle(b, QStringLiteral("ABSENCES"));
        month.SetDayStyle(far, QStringLiteral("COURSES"));
        month.SetDayText(b, QStringLiteral("SICK"));
        QCOMPARE(month.GetDayStyle(a), QStringLiteral("ABSENCES"));
        QCOMPARE(month.GetDayStyle(far), QStringLiteral("COURSES"));
        month.ResetStyle(QStringLiteral("ABSENCES"));
        QCOMPARE(month.GetDayStyle(a), QString());
        QCOMPARE(month.GetDayStyle(b), QString());
        QCOMPARE(month.GetDayText(b), QStringLiteral("SICK"));
        QCOMPARE(month.GetDayStyle(far), QStringLiteral("COURSES"));
        // The unknown name also displaces COURSES, which was still set, so the getter returns an
        // empty string.
        month.SetDayStyle(far, QStringLiteral("NO SUCH STYLE"));
        QCOMPARE(month.GetDayStyle(far), QString());
    }
};

PERSONNEL_TEST(AttendanceCalendarsTest)
#include "tst_AttendanceCalendars.moc"
