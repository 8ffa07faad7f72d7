// The printed holiday card: the drawing half of CRepHol.
#include "RepHol.h"

#include "DC.h"
#include "EmpHolYearSet.h"
#include "EmpNameSet.h"
#include "Font.h"
#include "HolSet.h"
#include "HolidayCardText.h"
#include "OrganisationName.h"
#include "PrintInfo.h"
#include "ReportRenderer.h"

#include <QPainter>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Thousandths of an inch (MM_HIENGLISH).
constexpr int kTitleY = -100;
constexpr int kTitleHeight = 300;
constexpr int kHeadingHeight = -160;
constexpr int kBoxTop = 30;
constexpr int kBoxBottom = 222;
constexpr int kWriteLine = 192;
constexpr int kLeft = 470;
constexpr int kRight = 7270;
constexpr int kTextX = 500;
constexpr int kFigureX = 4300;
constexpr int kMaxBookings = 16;
constexpr int kFirstTableRow = 8;
// The card is laid out for A4's printable width; on a narrower page it is drawn smaller, type
// and all, the same both ways (A5's width draws it at 0.69 of its size, the type at 8 pt).
constexpr int kCardWidth = 7770;
// The card's smallest type: its body and heading rows, 0.16 inch.
constexpr int kSmallestFont = 160;

const QColor kLightGrey(192, 192, 192);

struct Column
{
    int left;
    int right;
};
constexpr Column kTableColumns[] = {{470, 1770}, {1770, 3070}, {3070, 4270}, {4270, 7270}};
constexpr int kTableText[] = {500, 1800, 3100, 4300};
constexpr Column kSummaryColumns[] = {{470, 4270}, {4270, 7270}};

// Rows from the card's top: row r has its text's top at -r x pitch.
class CardRows
{
public:
    CardRows(CDC& dc, int pitch) : m_dc(dc), m_pitch(pitch) {}
    int Y(int row) const { return -row * m_pitch; }
    CRect Box(int row, int left, int right) const { return {left, Y(row) + kBoxTop, right, Y(row) - kBoxBottom}; }
    void Boxes(int row, std::initializer_list<Column> columns, const QColor& brush) const
    {
        for (const Column& c : columns)
            m_dc.Rectangle(Box(row, c.left, c.right), brush);
    }
    // A black bar across the card with its title in white, centred.
    void Bar(int row, const QString& title, CFont& headingFont, int centre) const
    {
        m_dc.Rectangle(Box(row, kLeft, kRight), Qt::black);
        CFont* previous = m_dc.SelectObject(&headingFont);
        const QColor colour = m_dc.SetTextColor(Qt::white);
        const unsigned align = m_dc.SetTextAlign(TA_CENTER | TA_TOP);
        m_dc.TextOut(centre, Y(row), title);
        m_dc.SetTextAlign(align);
        m_dc.SetTextColor(colour);
        m_dc.SelectObject(previous);
    }
    // A label and the writing line after it, which starts where the label's characters end.
    void Field(int row, int x, const QString& label, int lineEnd, int charWidth) const
    {
        m_dc.TextOut(x, Y(row), label);
        m_dc.MoveTo(x + int(label.size()) * charWidth, Y(row) - kWriteLine);
        m_dc.LineTo(lineEnd, Y(row) - kWriteLine);
    }

private:
    CDC& m_dc;
    int m_pitch;
};

// Selects a font of this kind at the largest of the heights h, h - 10, h - 20 ... (`least`
// at the least) in which the text is at most the width wide; `font` keeps it.
void selectFitting(CDC& dc, CFont& font, const QString& text, int height, int weight, const QString& face,
                   int width, int least)
{
    const int sign = height < 0 ? -1 : 1;
    for (int size = std::abs(height);; size -= 10) {
        font.CreateFont(sign * size, weight, false, false, face);
        // The context takes a font anew only when another one was selected in between.
        dc.SelectObject(nullptr);
        dc.SelectObject(&font);
        if (size - 10 < least || dc.GetTextExtent(text).width() <= width)
            return;
    }
}

// The text as it fits the width in the font selected: whole, or cut with an ellipsis where
// even the least size of its font is too wide for it.
QString fittedText(CDC& dc, const QString& text, int width)
{
    if (dc.GetTextExtent(text).width() <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    qsizetype keep = text.size();
    while (keep > 0 && dc.GetTextExtent(text.left(keep).trimmed() + ellipsis).width() > width)
        --keep;
    return text.left(keep).trimmed() + ellipsis;
}

int linePitch(CDC& dc)
{
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    return tm.tmHeight + tm.tmExternalLeading;
}

// One page's share of a card, in thousandths of an inch down from the card's top.
struct CardPart
{
    int top;
    int bottom;
};

// The card's rows from `kFirstTableRow`: the pitch of its body rows and the depth of its
// head above them (title and heading rows, in the pitch of the heading rows).
struct CardPitches
{
    int head = 0; // the heading rows' pitch
    int row = 0;  // the body rows' pitch
};

CardPitches cardPitches()
{
    // Fonts measure the same on every device: a context without one measures them.
    CDC dc(static_cast<QPaintDevice*>(nullptr));
    CFont bodyFont;
    CFont pitchFont;
    bodyFont.CreateFont(-160, FW_NORMAL, false, false, QStringLiteral("Courier New"));
    pitchFont.CreateFont(-180, FW_BOLD, true, false, QStringLiteral("Courier New"));
    CardPitches pitches;
    dc.SelectObject(&pitchFont);
    pitches.head = linePitch(dc);
    dc.SelectObject(&bodyFont);
    pitches.row = linePitch(dc) + 60;
    return pitches;
}

// Where a card of `bookings` rows is parted onto pages `depth` deep (the card's own units):
// between its blocks (the head with the table's heading and first booking, each later
// booking, the summary, the notes, the holiday request), each page taking as many as it
// holds; a page after the first starts under the title line that it repeats (`continuedTop`).
std::vector<CardPart> cardParts(int bookings, const CardPitches& pitches, int depth, int continuedTop)
{
    const int s = 10 + bookings;
    const auto top = [&](int row) { return row * pitches.row - kBoxTop; };
    std::vector<int> breaks;
    for (int i = 1; i < bookings; ++i)
        breaks.push_back(top(kFirstTableRow + 1 + i));
    for (int row : {s, s + 6, s + 11})
        breaks.push_back(top(row));
    const int end = (s + 19) * pitches.row + kBoxBottom;
    std::vector<CardPart> parts;
    int start = 0;
    int room = depth;
    while (end - start > room) {
        // The furthest break the page holds; a block taller than a page goes onto one of its
        // own and is cut there (none of the card's is, on the shortest paper printed on).
        int next = -1;
        for (int b : breaks) {
            if (b <= start)
                continue;
            if (b - start <= room) {
                next = b;
            } else {
                if (next < 0)
                    next = b;
                break;
            }
        }
        if (next < 0)
            break;
        parts.push_back({start, next});
        start = next;
        room = depth - continuedTop;
    }
    parts.push_back({start, end});
    return parts;
}

// How a card lies on its paper: drawn smaller by `scale` where the paper is narrower than
// the card, and a quarter turned (its top along the paper's left edge) where the paper's own
// turn would draw its type below the least legible size and the other turn draws it larger;
// `area` is the page the card is laid out on, in the card's own size.
struct CardFit
{
    double scale = 1.0;
    bool turned = false;
    CRect area;

    // The least height of type, in the card's own units, that is legible on the paper.
    int LeastFont() const
    {
        return int(std::ceil(CReportRenderer::LeastPoints * 1000 / 72 / scale));
    }
    bool Legible() const { return LeastFont() <= kSmallestFont; }
};

CardFit cardFit(const CRect& paper)
{
    const auto scaleFor = [](int width) { return width > 0 && width < kCardWidth ? double(width) / kCardWidth : 1.0; };
    CardFit fit;
    fit.scale = scaleFor(paper.right);
    const double across = scaleFor(-paper.bottom);
    if (!fit.Legible() && across > fit.scale) {
        fit.scale = across;
        fit.turned = true;
    }
    const int wide = fit.turned ? -paper.bottom : paper.right;
    const int deep = fit.turned ? paper.right : -paper.bottom;
    fit.area = CRect{0, 0, int(wide / fit.scale), -int(deep / fit.scale)};
    return fit;
}

} // namespace

int CRepHol::CardBookingCount()
{
    CEmpHolYearSet years;
    if (!OpenSet(CardYearSql(years), &years, CRecordset::forwardOnly, CRecordset::readOnly) || years.IsEOF())
        return 0;
    CHolSet holidays;
    int count = 0;
    if (OpenSet(CardBookingsSql(holidays, true), &holidays, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !holidays.IsEOF() && count < kMaxBookings; holidays.MoveNext())
            ++count;
    return count;
}

int CRepHol::CardPartCount(const CRect& rectDraw)
{
    const CardPitches pitches = cardPitches();
    return int(cardParts(CardBookingCount(), pitches, -cardFit(rectDraw).area.bottom, 2 * pitches.head + 100).size());
}

bool CRepHol::CardLegibleOn(const CRect& rectDraw)
{
    return cardFit(rectDraw).Legible();
}

void CRepHol::PrintCardTitle(CDC* pDC, CPrintInfo* pInfo, const QString& continued)
{
    QString title = GetOrganisationName() + QStringLiteral(" - Holiday Card");
    if (!continued.isEmpty())
        title += QStringLiteral(" - ") + continued + QStringLiteral(" (continued)");
    const CRect& area = pInfo->m_rectDraw;
    const unsigned align = pDC->SetTextAlign(TA_CENTER | TA_TOP);
    // The largest of the heights 300, 290 ... at which the title fits across the page, down
    // to the least legible one.
    CFont font;
    CFont* previous = pDC->GetCurrentFont();
    selectFitting(*pDC, font, title, kTitleHeight, FW_NORMAL, QStringLiteral("Arial"), area.Width(),
                  m_nLeastCardFont);
    pDC->TextOut(area.right / 2, kTitleY, fittedText(*pDC, title, area.Width()));
    pDC->SelectObject(previous);
    pDC->SetTextAlign(align);
}

void CRepHol::PrintHolidayCard(CDC* pDC, CPrintInfo* pInfo)
{
    UpdateData(true);
    if (!pDC->IsPrinting())
        return;
    pDC->SetMapMode(MM_HIENGLISH);
    // The card is drawn on a page of A4's width at least, smaller on a narrower paper (across
    // it, where that is larger), and the part of it this page takes: the page's depth decides
    // where it is parted.
    const CRect paper = pInfo->m_rectDraw;
    const CardFit fit = cardFit(paper);
    const CRect area = fit.area;
    m_nLeastCardFont = fit.LeastFont();
    pInfo->m_rectDraw = area;
    QPainter* painter = pDC->GetPainter();
    if (painter) {
        painter->save();
        if (fit.turned) {
            painter->translate(0, -paper.bottom);
            painter->rotate(-90);
        }
        painter->scale(fit.scale, fit.scale);
    }
    const int centre = area.right / 2;
    m_nCardParts = 1;

    CFont bodyFont;
    CFont headingFont;
    CFont pitchFont;
    bodyFont.CreateFont(-160, FW_NORMAL, false, false, QStringLiteral("Courier New"));
    headingFont.CreateFont(kHeadingHeight, FW_BOLD, false, false, QStringLiteral("Courier New"));
    pitchFont.CreateFont(-180, FW_BOLD, true, false, QStringLiteral("Courier New"));
    CFont* previousFont = pDC->SelectObject(&pitchFont);
    const int p1 = linePitch(*pDC);
    const unsigned previousAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const auto finish = [&] {
        pDC->SetTextAlign(previousAlign);
        pDC->SelectObject(previousFont);
        if (painter)
            painter->restore();
        pInfo->m_rectDraw = paper;
        m_nPrintedPage = int(pInfo->m_nCurPage);
    };

    const bool card = m_bEmployeesPresent && m_pEmpSet && m_pEmpSet->IsOpen() && !m_pEmpSet->IsEOF();
    const CardPitches pitches = cardPitches();
    CardPart part{0, INT_MAX};
    QString name;
    if (card) {
        m_pEmpSet->MoveFirst();
        name = m_pEmpSet->m_Surname + QStringLiteral(", ") + m_pEmpSet->m_Firstname;
        if (m_pEmpSet->m_left)
            name += QStringLiteral(" - [LEFT]");
        const int continuedTop = 2 * pitches.head + 100;
        const std::vector<CardPart> parts = cardParts(CardBookingCount(), pitches, -area.bottom, continuedTop);
        m_nCardParts = int(parts.size());
        part = parts[size_t(qBound(0, m_nCardPart, m_nCardParts - 1))];
        if (part.top > 0) {
            // A later page: the title again, with whose card it goes on with, and under it
            // the card's blocks from where the page before ended. Only the page's own blocks
            // are drawn: text outside a clip would still be in the page's text.
            PrintCardTitle(pDC, pInfo, name);
            if (painter)
                painter->translate(0, continuedTop - part.top);
        } else {
            PrintCardTitle(pDC, pInfo);
        }
    } else {
        PrintCardTitle(pDC, pInfo);
    }
    if (!m_bEmployeesPresent) {
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        pDC->TextOut(centre, -3 * p1, QStringLiteral("No employees meet the criteria for the report"));
        finish();
        return;
    }
    if (!card) {
        finish();
        return;
    }
    // Whether a block that starts with this row is on the page.
    const auto onPage = [&](int row) {
        const int top = row * pitches.row - kBoxTop;
        return top >= part.top && top < part.bottom;
    };
    const long empid = EmployeeId();
    pDC->SelectObject(&headingFont);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    // A heading row wider than the page (long names, a long profile or year) is drawn in a
    // smaller heading font, as the title is, rather than past both margins; one too wide even
    // in the least size is cut with an ellipsis inside them.
    const auto headingRow = [&](int row, const QString& text) {
        CFont smaller;
        if (pDC->GetTextExtent(text).width() > pInfo->m_rectDraw.Width())
            selectFitting(*pDC, smaller, text, kHeadingHeight, FW_BOLD, QStringLiteral("Courier New"),
                          pInfo->m_rectDraw.Width(), m_nLeastCardFont);
        if (part.top == 0)
            pDC->TextOut(centre, -row * p1, fittedText(*pDC, text, pInfo->m_rectDraw.Width()));
        pDC->SelectObject(&headingFont);
    };
    headingRow(3, name);
    headingRow(4, QStringLiteral("Employee ID: %1").arg(empid));
    headingRow(5, QStringLiteral("Holiday Profile: %1, Holiday Year: %2").arg(m_strProfile, m_strYear));
    QString start;
    QString end;
    if (!ReadYearDates(start, end)) {
        finish();
        return;
    }
    headingRow(6, QStringLiteral("Holiday Year Starts: %1, Ends: %2").arg(HolidayCardDate(start), HolidayCardDate(end)));

    pDC->SelectObject(&bodyFont);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    // The pitch the card was parted by: the body font's, measured as everywhere.
    const int p2 = pitches.row;
    const int charWidth = tm.tmAveCharWidth;
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const CardRows rows(*pDC, p2);

    if (onPage(kFirstTableRow)) {
        rows.Boxes(kFirstTableRow, {kTableColumns[0], kTableColumns[1], kTableColumns[2], kTableColumns[3]},
                   kLightGrey);
        const QString headings[] = {QStringLiteral("Start Date"), QStringLiteral("End Date"), QStringLiteral("Taken"),
                                    QStringLiteral("Narrative")};
        for (int c = 0; c < 4; ++c)
            pDC->TextOut(kTableText[c], rows.Y(kFirstTableRow), headings[c]);
    }

    double entitlement = m_dEntitlement;
    double carriedForward = m_dCarriedForward;
    QString notes;
    int printed = 0;
    CEmpHolYearSet years;
    if (OpenSet(CardYearSql(years), &years, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !years.IsEOF()) {
        entitlement = years.m_Entitlement;
        carriedForward = years.m_PrevYear;
        notes = years.m_Notes;
        CHolSet holidays;
        if (OpenSet(CardBookingsSql(holidays, true), &holidays, CRecordset::forwardOnly,
                    CRecordset::readOnly)) {
            for (; !holidays.IsEOF() && printed < kMaxBookings; holidays.MoveNext(), ++printed) {
                const int row = kFirstTableRow + 1 + printed;
                if (!onPage(row))
                    continue;
                rows.Boxes(row, {kTableColumns[0], kTableColumns[1], kTableColumns[2], kTableColumns[3]}, Qt::white);
                pDC->TextOut(kTableText[0], rows.Y(row), HolidayCardDate(holidays.m_StartDate));
                pDC->TextOut(kTableText[1], rows.Y(row), HolidayCardDate(holidays.m_EndDate));
                pDC->TextOut(kTableText[2], rows.Y(row), QString::number(holidays.m_Taken, 'f', 2));
                if (!holidays.m_Nar.isEmpty())
                    pDC->TextOut(kTableText[3], rows.Y(row), HolidayCardNoteCell(holidays.m_Nar));
            }
        }
    }

    const int s = 10 + printed;
    if (onPage(s))
        rows.Bar(s, QStringLiteral("SUMMARY"), headingFont, centre);
    const struct
    {
        QString label;
        double value;
    } summary[] = {{QStringLiteral("Entitlement:"), entitlement},
                   {QStringLiteral("Carried F'wd From Previous Year:"), carriedForward},
                   {QStringLiteral("Taken:"), m_dTaken},
                   {QStringLiteral("Remaining:"), m_dRemaining}};
    for (int i = 0; i < 4 && onPage(s); ++i) {
        const int row = s + 1 + i;
        rows.Boxes(row, {kSummaryColumns[0], kSummaryColumns[1]}, i == 3 ? kLightGrey : QColor(Qt::white));
        pDC->TextOut(kTextX, rows.Y(row), summary[i].label);
        pDC->TextOut(kFigureX, rows.Y(row), QString::number(summary[i].value, 'f', 2));
    }

    if (onPage(s + 6)) {
        rows.Bar(s + 6, QStringLiteral("NOTES"), headingFont, centre);
        pDC->Rectangle({kLeft, rows.Y(s + 7) + kBoxTop, kRight, rows.Y(s + 9) - kBoxBottom}, Qt::white);
        const QStringList noteLines = HolidayCardNotesLines(notes);
        for (int i = 0; i < noteLines.size(); ++i)
            pDC->TextOut(kTextX, rows.Y(s + 7 + i), noteLines.at(i));
    }
    if (!onPage(s + 11)) {
        finish();
        return;
    }

    rows.Bar(s + 11, QStringLiteral("HOLIDAY REQUEST"), headingFont, centre);
    // The form's box ends under its last row: a card of sixteen bookings keeps it on A4.
    pDC->Rectangle({kLeft, rows.Y(s + 12) + kBoxTop, kRight, rows.Y(s + 19) - kBoxBottom}, Qt::white);
    for (int row = s + 13; row <= s + 15; ++row) {
        rows.Field(row, 500, QStringLiteral("Start Date:"), 2500, charWidth);
        rows.Field(row, 2800, QStringLiteral("End Date:"), 4800, charWidth);
        rows.Field(row, 5200, QStringLiteral("Number of days:"), 7000, charWidth);
    }
    for (const auto& [row, label] : {std::pair{s + 17, QStringLiteral("    Signed:")},
                                     std::pair{s + 19, QStringLiteral("Authorised:")}}) {
        rows.Field(row, 500, label, 3500, charWidth);
        rows.Field(row, 4300, QStringLiteral("          Date:"), 6700, charWidth);
    }
    finish();
}
