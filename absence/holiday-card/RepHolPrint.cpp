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

#include <cstdlib>
#include <initializer_list>
#include <utility>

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

// Selects a font of this kind at the largest of the heights h, h - 10, h - 20 ... (a tenth
// of an inch at least) in which the text is at most the width wide; `font` keeps it.
void selectFitting(CDC& dc, CFont& font, const QString& text, int height, int weight, const QString& face,
                   int width)
{
    const int sign = height < 0 ? -1 : 1;
    for (int size = std::abs(height);; size -= 10) {
        font.CreateFont(sign * size, weight, false, false, face);
        // The context takes a font anew only when another one was selected in between.
        dc.SelectObject(nullptr);
        dc.SelectObject(&font);
        if (size <= 10 || dc.GetTextExtent(text).width() <= width)
            return;
    }
}

int linePitch(CDC& dc)
{
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    return tm.tmHeight + tm.tmExternalLeading;
}

} // namespace

void CRepHol::PrintCardTitle(CDC* pDC, CPrintInfo* pInfo)
{
    const QString title = GetOrganisationName() + QStringLiteral(" - Holiday Card");
    const CRect& area = pInfo->m_rectDraw;
    const unsigned align = pDC->SetTextAlign(TA_CENTER | TA_TOP);
    // The largest of the heights 300, 290 ... 10 at which the title fits across the page.
    CFont font;
    CFont* previous = pDC->GetCurrentFont();
    selectFitting(*pDC, font, title, kTitleHeight, FW_NORMAL, QStringLiteral("Arial"), area.Width());
    pDC->TextOut(area.right / 2, kTitleY, title);
    pDC->SelectObject(previous);
    pDC->SetTextAlign(align);
}

void CRepHol::PrintHolidayCard(CDC* pDC, CPrintInfo* pInfo)
{
    UpdateData(true);
    if (!pDC->IsPrinting())
        return;
    pDC->SetMapMode(MM_HIENGLISH);
    const int centre = pInfo->m_rectDraw.right / 2;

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
        m_nPrintedPage = int(pInfo->m_nCurPage);
    };

    PrintCardTitle(pDC, pInfo);
    if (!m_bEmployeesPresent) {
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        pDC->TextOut(centre, -3 * p1, QStringLiteral("No employees meet the criteria for the report"));
        finish();
        return;
    }
    if (!m_pEmpSet || !m_pEmpSet->IsOpen() || m_pEmpSet->IsEOF()) {
        finish();
        return;
    }
    m_pEmpSet->MoveFirst();
    const long empid = EmployeeId();
    pDC->SelectObject(&headingFont);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    QString name = m_pEmpSet->m_Surname + QStringLiteral(", ") + m_pEmpSet->m_Firstname;
    if (m_pEmpSet->m_left)
        name += QStringLiteral(" - [LEFT]");
    // A heading row wider than the page (long names, a long profile or year) is drawn in a
    // smaller heading font, as the title is, rather than past both margins.
    const auto headingRow = [&](int row, const QString& text) {
        CFont smaller;
        if (pDC->GetTextExtent(text).width() > pInfo->m_rectDraw.Width())
            selectFitting(*pDC, smaller, text, kHeadingHeight, FW_BOLD, QStringLiteral("Courier New"),
                          pInfo->m_rectDraw.Width());
        pDC->TextOut(centre, -row * p1, text);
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
    const int p2 = tm.tmHeight + tm.tmExternalLeading + 60;
    const int charWidth = tm.tmAveCharWidth;
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const CardRows rows(*pDC, p2);

    rows.Boxes(kFirstTableRow, {kTableColumns[0], kTableColumns[1], kTableColumns[2], kTableColumns[3]}, kLightGrey);
    const QString headings[] = {QStringLiteral("Start Date"), QStringLiteral("End Date"), QStringLiteral("Taken"),
                                QStringLiteral("Narrative")};
    for (int c = 0; c < 4; ++c)
        pDC->TextOut(kTableText[c], rows.Y(kFirstTableRow), headings[c]);

    double entitlement = m_dEntitlement;
    double carriedForward = m_dCarriedForward;
    QString notes;
    int printed = 0;
    CEmpHolYearSet years;
    if (OpenSet(CardYearSql(), &years, CRecordset::forwardOnly, CRecordset::readOnly) && !years.IsEOF()) {
        entitlement = years.m_Entitlement;
        carriedForward = years.m_PrevYear;
        notes = years.m_Notes;
        CHolSet holidays;
        if (OpenSet(CardBookingsSql(true), &holidays, CRecordset::forwardOnly, CRecordset::readOnly)) {
            for (; !holidays.IsEOF() && printed < kMaxBookings; holidays.MoveNext(), ++printed) {
                const int row = kFirstTableRow + 1 + printed;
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
    rows.Bar(s, QStringLiteral("SUMMARY"), headingFont, centre);
    const struct
    {
        QString label;
        double value;
    } summary[] = {{QStringLiteral("Entitlement:"), entitlement},
                   {QStringLiteral("Carried F'wd From Previous Year:"), carriedForward},
                   {QStringLiteral("Taken:"), m_dTaken},
                   {QStringLiteral("Remaining:"), m_dRemaining}};
    for (int i = 0; i < 4; ++i) {
        const int row = s + 1 + i;
        rows.Boxes(row, {kSummaryColumns[0], kSummaryColumns[1]}, i == 3 ? kLightGrey : QColor(Qt::white));
        pDC->TextOut(kTextX, rows.Y(row), summary[i].label);
        pDC->TextOut(kFigureX, rows.Y(row), QString::number(summary[i].value, 'f', 2));
    }

    rows.Bar(s + 6, QStringLiteral("NOTES"), headingFont, centre);
    pDC->Rectangle({kLeft, rows.Y(s + 7) + kBoxTop, kRight, rows.Y(s + 9) - kBoxBottom}, Qt::white);
    const QStringList noteLines = HolidayCardNotesLines(notes);
    for (int i = 0; i < noteLines.size(); ++i)
        pDC->TextOut(kTextX, rows.Y(s + 7 + i), noteLines.at(i));

    rows.Bar(s + 11, QStringLiteral("HOLIDAY REQUEST"), headingFont, centre);
    pDC->Rectangle({kLeft, rows.Y(s + 12) + kBoxTop, kRight, rows.Y(s + 20) - kBoxBottom}, Qt::white);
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
