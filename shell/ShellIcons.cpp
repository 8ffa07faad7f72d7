/*
 * Draws the program's icons in code, so no image files are needed. A table maps an icon name to a
 * function that paints on a grid of 16 by 16 units; Icon looks the name up and Draw runs the
 * function once per pixel size, with the painter scaled to fit. The small helpers at the top draw
 * shapes that several icons share. Painting is back to front, so the order of calls within an icon
 * decides what covers what.
 */
#include "ShellIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

const QColor kOutline(0x2d, 0x3e, 0x50);
const QColor kPaper(0xfb, 0xfb, 0xf8);
const QColor kBlue(0x35, 0x7a, 0xc8);
const QColor kGreen(0x3c, 0x9a, 0x4a);
const QColor kRed(0xc8, 0x3a, 0x32);
const QColor kYellow(0xf2, 0xc0, 0x3a);
const QColor kSkin(0xe9, 0xb8, 0x8f);

using Painter = std::function<void(QPainter&)>;

// Many shapes sit on half units because a line one unit wide, centred on 2.5, covers exactly the
// pixel from 2 to 3 at size 16 and stays sharp.
QPen Outline(qreal width = 1.0)
{
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Fills a box 9 wide and 10 high whose top left corner is x, y. The head is 5 wide and starts at x
// + 2, which centres it over the shoulders.
void Person(QPainter& p, qreal x, qreal y, const QColor& coat)
{
    p.setPen(Outline());
    p.setBrush(coat);
    QPainterPath body;
    body.moveTo(x, y + 10);
    body.cubicTo(x, y + 5.5, x + 9, y + 5.5, x + 9, y + 10);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(kSkin);
    p.drawEllipse(QRectF(x + 2, y, 5, 5));
}

// The place is fixed at the lower right: the circle is centred on 12.5, 12.5 and its outline ends
// at 16, the edge of the grid. Draw it after the figure it marks, since it overlaps a Person
// placed at 1.5.
void Badge(QPainter& p, const QColor& colour, bool plus)
{
    p.setPen(Outline());
    p.setBrush(colour);
    p.drawEllipse(QRectF(9.5, 9.5, 6, 6));
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap));
    if (plus) {
        p.drawLine(QPointF(12.5, 10.9), QPointF(12.5, 14.1));
        p.drawLine(QPointF(10.9, 12.5), QPointF(14.1, 12.5));
    } else {
        p.drawLine(QPointF(11.3, 11.3), QPointF(13.7, 13.7));
        p.drawLine(QPointF(13.7, 11.3), QPointF(11.3, 13.7));
    }
}

// x and y are not the corner of the shape: the lens starts one unit above and to the left of them,
// and the handle ends at x + 6.5, y + 6.5. The handle goes first so that the lens covers its
// rounded end.
void Magnifier(QPainter& p, qreal x, qreal y)
{
    p.setPen(QPen(kOutline, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + 4, y + 4), QPointF(x + 6.5, y + 6.5));
    p.setPen(Outline());
    p.setBrush(QColor(0xcf, 0xe6, 0xf7));
    p.drawEllipse(QRectF(x - 1, y - 1, 5.5, 5.5));
}

void Page(QPainter& p, const QRectF& r)
{
    p.setPen(Outline());
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(QColor(0x9a, 0xa5, 0xb1), 1));
    // The number of text lines follows from the height. A page from 1.5 to 14.5 gets four, at 4.5,
    // 7, 9.5 and 12; one from 1.5 to 7.5 gets only the line at 4.5.
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void Calendar(QPainter& p)
{
    p.setPen(Outline());
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.setBrush(kRed);
    p.drawRect(QRectF(1.5, 2.5, 13, 3));
    p.setPen(QPen(QColor(0x9a, 0xa5, 0xb1), 1));
    // Gives four columns, at 4.5, 7.5, 10.5 and 13.5, and three rows, at 8, 10.5 and 13.
    for (qreal x = 4.5; x < 14; x += 3)
        for (qreal y = 8; y < 14; y += 2.5)
            p.drawPoint(QPointF(x, y));
}

// x is the left edge whichever way the triangle points; it is 6 wide and centred on the height of
// 8, like Bar.
void Triangle(QPainter& p, qreal x, bool right)
{
    QPolygonF t;
    if (right)
        t << QPointF(x, 3.5) << QPointF(x + 6, 8) << QPointF(x, 12.5);
    else
        t << QPointF(x + 6, 3.5) << QPointF(x, 8) << QPointF(x + 6, 12.5);
    p.setPen(Outline());
    p.setBrush(kBlue);
    p.drawPolygon(t);
}

void Bar(QPainter& p, qreal x)
{
    p.setPen(Outline());
    p.setBrush(kBlue);
    p.drawRect(QRectF(x, 3.5, 1.5, 9));
}

// The text takes the painter's current pen as its colour, so callers set the pen first. The size
// is in grid units and grows with the painter's scale: 11 becomes 33 pixels in the 48 pixel icon.
void Lettered(QPainter& p, const QString& text, const QRectF& r, int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter, text);
}

// The table is built on the first call and kept, so later calls return the same object and
// iterators from separate calls can be compared. The names are the keys callers pass to Icon;
// renaming one here makes its callers get an empty icon.
const QHash<QString, Painter>& Painters()
{
    static const QHash<QString, Painter> painters = {
        {QStringLiteral("employee-new"),
         [](QPainter& p) {
             Person(p, 1.5, 2.5, kBlue);
             Badge(p, kGreen, true);
         }},
        {QStringLiteral("employee-open"),
         [](QPainter& p) {
             Person(p, 1.5, 2.5, kBlue);
             Magnifier(p, 10.5, 9.5);
         }},
        {QStringLiteral("employee-delete"),
         [](QPainter& p) {
             Person(p, 1.5, 2.5, kBlue);
             Badge(p, kRed, false);
         }},
        {QStringLiteral("record-save"),
         [](QPainter& p) {
             p.setPen(Outline());
             p.setBrush(kBlue);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             p.setBrush(kPaper);
             p.drawRect(QRectF(4, 1.5, 8, 5));
             p.setBrush(QColor(0xd8, 0xdd, 0xe3));
             p.drawRect(QRectF(3.5, 9, 9, 5.5));
         }},
        {QStringLiteral("record-cancel"),
         [](QPainter& p) {
             p.setPen(Outline());
             p.setBrush(kRed);
             p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
             p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
             p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
         }},
        {QStringLiteral("holiday-card"),
         [](QPainter& p) {
             Calendar(p);
             p.setPen(Outline());
             p.setBrush(kYellow);
             p.drawEllipse(QRectF(8.5, 8.5, 5, 5));
         }},
        {QStringLiteral("attendance-record"),
         [](QPainter& p) {
             Calendar(p);
             p.setPen(QPen(kGreen, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawPolyline(QPolygonF() << QPointF(5, 10.5) << QPointF(7.5, 13) << QPointF(12, 7.5));
         }},
        {QStringLiteral("action-diary"),
         [](QPainter& p) {
             p.setPen(Outline());
             p.setBrush(QColor(0x8a, 0x5a, 0x3c));
             p.drawRect(QRectF(2.5, 1.5, 11, 13));
             p.setBrush(kPaper);
             p.drawRect(QRectF(5, 3.5, 6.5, 3));
             p.setBrush(kRed);
             // The fifth point, at 13.5, cuts a notch into the ribbon's lower edge, which
             // otherwise ends level with the cover at 14.5.
             p.drawPolygon(QPolygonF() << QPointF(10, 14.5) << QPointF(10, 11) << QPointF(12, 11)
                                       << QPointF(12, 14.5) << QPointF(11, 13.5));
         }},
        {QStringLiteral("print-preview"),
         [](QPainter& p) {
             Page(p, QRectF(1.5, 1.5, 10, 13));
             Magnifier(p, 9.5, 8.5);
         }},
        {QStringLiteral("print"),
         [](QPainter& p) {
             Page(p, QRectF(4.5, 1.5, 7, 6));
             p.setPen(Outline());
             p.setBrush(QColor(0x8d, 0x99, 0xa6));
             // The body starts at 6.5 and covers the last unit of the page behind it; the sheet
             // drawn next runs to 14.5, two units below the body.
             p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
             p.setBrush(kPaper);
             p.drawRect(QRectF(4.5, 10.5, 7, 4));
             p.setPen(QPen(kGreen, 1.2));
             p.drawPoint(QPointF(12.5, 8.5));
         }},
        {QStringLiteral("go-first"),
         [](QPainter& p) {
             // Mirrors go-last about the middle of the grid: this pair spans 2.5 to 11.5 and that
             // one 4.5 to 13.5, with a gap of 1.5 between bar and triangle in both. Move them
             // together.
             Bar(p, 2.5);
             Triangle(p, 5.5, false);
         }},
        {QStringLiteral("go-previous"), [](QPainter& p) { Triangle(p, 4.5, false); }},
        {QStringLiteral("go-next"), [](QPainter& p) { Triangle(p, 5.5, true); }},
        {QStringLiteral("go-last"),
         [](QPainter& p) {
             Triangle(p, 4.5, true);
             Bar(p, 12);
         }},
        {QStringLiteral("help-about"),
         [](QPainter& p) {
             p.setPen(Outline());
             p.setBrush(kBlue);
             p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
             p.setPen(Qt::white);
             Lettered(p, QStringLiteral("i"), QRectF(1.5, 1.5, 13, 13), 11, true);
         }},
        {QStringLiteral("help-context"),
         [](QPainter& p) {
             p.setPen(Outline());
             p.setBrush(Qt::white);
             p.drawPolygon(QPolygonF()
                           << QPointF(1.5, 1.5) << QPointF(1.5, 12) << QPointF(4, 9.5) << QPointF(6, 13.5)
                           << QPointF(7.5, 12.8) << QPointF(5.6, 9) << QPointF(9, 9));
             p.setPen(kBlue);
             Lettered(p, QStringLiteral("?"), QRectF(8, 1, 8, 11), 11, true);
         }},
        {QStringLiteral("insert-edit"),
         [](QPainter& p) {
             p.setPen(Outline());
             p.setBrush(Qt::white);
             p.drawRect(QRectF(0.5, 4.5, 15, 7));
             p.setPen(kOutline);
             Lettered(p, QStringLiteral("ab"), QRectF(1, 4.5, 10, 7), 7, false);
             p.drawLine(QPointF(11.5, 6), QPointF(11.5, 10));
         }},
        {QStringLiteral("insert-label"),
         [](QPainter& p) {
             p.setPen(kOutline);
             Lettered(p, QStringLiteral("Aa"), QRectF(0, 1, 16, 14), 10, true);
         }},
        {QStringLiteral("insert-combo"),
         [](QPainter& p) {
             p.setPen(Outline());
             p.setBrush(Qt::white);
             p.drawRect(QRectF(0.5, 4.5, 15, 7));
             p.setBrush(QColor(0xd8, 0xdd, 0xe3));
             p.drawRect(QRectF(10.5, 4.5, 5, 7));
             p.setBrush(kOutline);
             p.drawPolygon(QPolygonF() << QPointF(11.8, 7) << QPointF(14.2, 7) << QPointF(13, 9));
         }},
        {QStringLiteral("insert-group"),
         [](QPainter& p) {
             p.setPen(Outline());
             p.setBrush(Qt::NoBrush);
             // The frame is left open at the top between 4 and 10, and the blue line from 5 to 9
             // fills that gap as the caption.
             p.drawPolyline(QPolygonF() << QPointF(4, 3.5) << QPointF(1.5, 3.5) << QPointF(1.5, 14.5)
                                        << QPointF(14.5, 14.5) << QPointF(14.5, 3.5) << QPointF(10, 3.5));
             p.setPen(QPen(kBlue, 1.5));
             p.drawLine(QPointF(5, 3.5), QPointF(9, 3.5));
         }},
        {QStringLiteral("personnel"),
         [](QPainter& p) {
             // The green figure goes first so that the blue one, lower and to the left, stands in
             // front of it.
             Person(p, 6, 2.5, kGreen);
             Person(p, 1, 4.5, kBlue);
         }},
    };
    return painters;
}

// The pixmap must be made transparent before painting, because a new one has undefined contents.
QIcon Draw(const Painter& paint)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Maps the 16 unit grid to the pixmap: the factors are 1, 1.5, 2 and 3, and line widths
        // grow with them.
        p.scale(size / 16.0, size / 16.0);
        paint(p);
        // Ends the painting before the icon takes the pixmap, so that the finished drawing is
        // handed over.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

namespace ShellIcons {

// An unknown name gives a null icon and no error. Nothing is cached here, so each call for a known
// name draws its four sizes again.
QIcon Icon(const QString& name)
{
    const auto it = Painters().constFind(name);
    return it == Painters().constEnd() ? QIcon() : Draw(*it);
}

QIcon ProgramIcon()
{
    return Icon(QStringLiteral("personnel"));
}

} // namespace ShellIcons
