#include "DC.h"
#include "Font.h"
#include "TestMain.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// A white square image, of 100 dots per inch unless told: one pixel is then ten thousandths
// of an inch.
QImage blankPage(int side = 400, int dotsPerInch = 100)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    return image;
}

// The smallest rectangle holding every pixel that is not white.
QRect inkBounds(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

class TestDC : public QObject
{
    Q_OBJECT

private slots:
    void mappingModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("logical");
        QTest::addColumn<QPoint>("device");
        // The image has 100 dots per inch.
        QTest::newRow("text: pixels, y down") << int(MM_TEXT) << QPoint(30, 40) << QPoint(30, 40);
        QTest::newRow("hienglish: 0.001 inch, y up")
            << int(MM_HIENGLISH) << QPoint(1000, -2500) << QPoint(100, 250);
        QTest::newRow("loenglish: 0.01 inch, y up")
            << int(MM_LOENGLISH) << QPoint(100, -250) << QPoint(100, 250);
        QTest::newRow("himetric: 0.01 mm, y up")
            << int(MM_HIMETRIC) << QPoint(2540, -5080) << QPoint(100, 200);
        QTest::newRow("twips: 1/1440 inch, y up") << int(MM_TWIPS) << QPoint(1440, -720) << QPoint(100, 50);
    }
    void mappingModes()
    {
        QFETCH(int, mode);
        QFETCH(QPoint, logical);
        QFETCH(QPoint, device);
        QImage image = blankPage();
        CDC dc(&image);
        dc.SetMapMode(mode);
        QCOMPARE(dc.LPtoDP(logical), device);
        QCOMPARE(dc.DPtoLP(device), logical);
    }

    // Report pages break by these numbers: Arial's metrics, whatever face draws it.
    void arialMeasuresAsDesigned()
    {
        CFont font;
        font.CreateFont(-120, FW_NORMAL, false, false, QStringLiteral("Arial"));
        QCOMPARE(QFontInfo(font.GetQFont()).family(), QStringLiteral("Liberation Sans"));
        const TEXTMETRIC& tm = font.GetTextMetrics();
        QCOMPARE(tm.tmHeight, 134);
        QCOMPARE(tm.tmExternalLeading, 4);
        QCOMPARE(tm.tmAveCharWidth, 53);
        // A positive height is the cell's: the same font asked for by its cell height.
        CFont byCell;
        byCell.CreateFont(tm.tmHeight, FW_NORMAL, false, false, QStringLiteral("Arial"));
        QCOMPARE(byCell.GetTextMetrics().tmHeight, tm.tmHeight);
        // Widths add up: what a line is cut by is the sum of its parts.
        QCOMPARE(font.GetTextWidth(QStringLiteral("AVAV")), 2 * font.GetTextWidth(QStringLiteral("AV")));
    }

    void textIsDrawnBelowItsTopInHiEnglish()
    {
        QImage image = blankPage();
        {
            QPainter painter(&image);
            CDC dc(&painter);
            dc.SetMapMode(MM_HIENGLISH);
            CFont font;
            font.CreateFont(-200, FW_NORMAL, false, false, QStringLiteral("Arial"));
            dc.SelectObject(&font);
            dc.TextOut(1000, -1000, QStringLiteral("H"));
        }
        // Top of the cell 1 inch down; the capital's ink starts below the internal leading.
        const QRect ink = inkBounds(image);
        QVERIFY2(qAbs(ink.left() - 100) <= 2, qPrintable(QString::number(ink.left())));
        QVERIFY2(ink.top() >= 101 && ink.top() <= 106, qPrintable(QString::number(ink.top())));
        QVERIFY2(ink.bottom() <= 100 + 20, qPrintable(QString::number(ink.bottom())));
    }

    void drawTextAlignsAndClips()
    {
        QImage image = blankPage();
        CFont font;
        font.CreateFont(-200, FW_NORMAL, false, false, QStringLiteral("Arial"));
        const CRect box{0, -1000, 3000, -1300};
        {
            QPainter painter(&image);
            CDC dc(&painter);
            dc.SetMapMode(MM_HIENGLISH);
            dc.SelectObject(&font);
            dc.DrawText(QStringLiteral("MMMMMMMMMMMMMMMMMMMM"), box, DT_LEFT | DT_SINGLELINE);
        }
        QRect ink = inkBounds(image);
        QVERIFY(ink.right() < 300);
        QVERIFY(ink.left() <= 2);

        image = blankPage();
        {
            QPainter painter(&image);
            CDC dc(&painter);
            dc.SetMapMode(MM_HIENGLISH);
            dc.SelectObject(&font);
            dc.DrawText(QStringLiteral("M"), box, DT_RIGHT | DT_SINGLELINE);
        }
        ink = inkBounds(image);
        QVERIFY2(ink.right() >= 296 && ink.right() < 300, qPrintable(QString::number(ink.right())));
    }

    void restoreDCUndoesClippingAndMapping()
    {
        QImage image = blankPage();
        {
            QPainter painter(&image);
            CDC dc(&painter);
            dc.SetMapMode(MM_HIENGLISH);
            const int saved = dc.SaveDC();
            dc.SetMapMode(MM_TEXT);
            dc.IntersectClipRect(CRect{0, 0, 50, 400});
            dc.MoveTo(0, 10);
            dc.LineTo(400, 10); // clipped at x = 50
            QVERIFY(dc.RestoreDC(saved));
            QCOMPARE(dc.GetMapMode(), int(MM_HIENGLISH));
            dc.MoveTo(0, -3000);
            dc.LineTo(4000, -3000); // whole width, 3 inches down
        }
        QCOMPARE(image.pixel(49, 10), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(60, 10), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(350, 300), qRgb(0, 0, 0));
    }

    // Lines and frames are one device pixel wide in any mode, and the text drawn after them
    // is black: on a page of 1,000 dots per inch a unit of MM_LOENGLISH is ten pixels.
    void linesAreHairlines()
    {
        QImage image = blankPage(1000, 1000);
        CFont font;
        font.CreateFont(-20, FW_NORMAL, false, false, QStringLiteral("Arial"));
        {
            QPainter painter(&image);
            CDC dc(&painter);
            dc.SetMapMode(MM_LOENGLISH);
            dc.MoveTo(10, -10);
            dc.LineTo(90, -10);
            dc.Rectangle(CRect{10, -30, 90, -60});
            dc.Rectangle(CRect{10, -70, 90, -80}, Qt::white);
            dc.SelectObject(&font);
            dc.TextOut(10, -85, QStringLiteral("MMMM"));
        }
        const auto inkRows = [&](int x, int from, int to) {
            int rows = 0;
            for (int y = from; y < to; ++y)
                rows += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
            return rows;
        };
        QCOMPARE(inkRows(500, 50, 150), 1);  // the line at 100
        QCOMPARE(inkRows(500, 250, 350), 1); // the frame's top at 300
        QCOMPARE(inkRows(500, 650, 750), 1); // the filled frame's top at 700
        int black = 0; // the text, in black
        for (int y = 850; y < 1000; ++y)
            for (int x = 100; x < 400; ++x)
                black += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
        QVERIFY2(black > 100, qPrintable(QString::number(black)));
    }
};

PERSONNEL_TEST(TestDC)
#include "tst_DC.moc"
