/*
 * Runs the four pages on which a user sets how the attendance record looks. On the layout, text
 * and dates pages, values pass between controls and members through DoDataExchange; the colours
 * page paints its members itself and changes them through the colour dialog. Each page's default
 * button resets that page's members and then refreshes what shows.
 */
#include "EARPropertiesSheet.h"

#include "CommonDialogs.h"
#include "DataExchange.h"
#include "MessageBox.h"
#include "EARMarks.h"
#include "Resources.h"
#include "StandardExchange.h"

#include <QComboBox>
#include <QPainter>

namespace {

// The items come from one resource string, split at each |; their order there gives each item its
// index, which is the value the page exchanges.
void fillList(CTemplateWnd* page, int id, int items)
{
    if (auto* combo = page->GetDlgItem<QComboBox>(id)) {
        combo->clear();
        combo->addItems(LoadResString(items).split(QLatin1Char('|')));
    }
}

} // namespace

CEARPropertiesLayout::CEARPropertiesLayout() : CPropertyPage(IDD)
{
    // These are list indexes, not the numbers the record set holds, whose week and month start at
    // 1. UpdateData(false) copies them to the lists, which would otherwise keep the old choices.
    OnCommand(IDC_DEFAULT, [this] {
        m_nStartOfWeek = 0;
        m_nStartMonth = 0;
        m_nOrientation = 0;
        m_nDividerStyle = 1;
        UpdateData(false);
    });
}

bool CEARPropertiesLayout::OnInitDialog()
{
    fillList(this, IDC_WEEK, 64010);
    fillList(this, IDC_MONTH, 64011);
    fillList(this, IDC_ORIENTATION, 64012);
    fillList(this, IDC_DIVIDER, 64013);
    // Runs after the lists are filled, since an index can be selected only where its item exists.
    return CPropertyPage::OnInitDialog();
}

void CEARPropertiesLayout::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, IDC_WEEK, m_nStartOfWeek);
    DDX_CBIndex(pDX, IDC_MONTH, m_nStartMonth);
    DDX_CBIndex(pDX, IDC_ORIENTATION, m_nOrientation);
    DDX_CBIndex(pDX, IDC_DIVIDER, m_nDividerStyle);
}

CEARPropertiesText::CEARPropertiesText() : CPropertyPage(IDD)
{
    OnCommand(IDC_DEFAULT, [this] {
        m_nFont3D = 0;
        m_nCaptionAlignment = 2;
        m_nStartYearAlignment = 3;
        m_nEndYearAlignment = 3;
        UpdateData(false);
    });
}

bool CEARPropertiesText::OnInitDialog()
{
    fillList(this, IDC_FONT3D, 64014);
    fillList(this, IDC_CAPTION, 64015);
    fillList(this, IDC_START_YEAR, 64016);
    fillList(this, IDC_END_YEAR, 64016);
    return CPropertyPage::OnInitDialog();
}

void CEARPropertiesText::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, IDC_FONT3D, m_nFont3D);
    DDX_CBIndex(pDX, IDC_CAPTION, m_nCaptionAlignment);
    DDX_CBIndex(pDX, IDC_START_YEAR, m_nStartYearAlignment);
    DDX_CBIndex(pDX, IDC_END_YEAR, m_nEndYearAlignment);
}

CEARPropertiesDates::CEARPropertiesDates() : CPropertyPage(IDD)
{
    OnCommand(IDC_DEFAULT, [this] {
        m_bDateStarted = m_bDateLeft = m_bCentury = m_bSelectedDate = m_bTodaysDate = 1;
        UpdateData(false);
    });
}

void CEARPropertiesDates::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_STARTED, m_bDateStarted);
    DDX_Check(pDX, IDC_LEFT, m_bDateLeft);
    DDX_Check(pDX, IDC_CENTURY, m_bCentury);
    DDX_Check(pDX, IDC_SELECTED, m_bSelectedDate);
    DDX_Check(pDX, IDC_TODAY, m_bTodaysDate);
}

CEARPropertiesColours::CEARPropertiesColours() : CPropertyPage(IDD)
{
    for (int i = 0; i < 4; ++i) {
        m_colours[size_t(i)] = CEARMarks::DefaultColour(i);
        // The index is captured by value, because the handler runs after the loop has ended;
        // button 1592 changes m_colours[2].
        OnCommand(IDC_HOLIDAYS + i, [this, i] {
            m_colours[size_t(i)] = ChooseColour(m_colours[size_t(i)], this);
            update();
        });
    }
    OnCommand(IDC_DEFAULT, [this] {
        for (int i = 0; i < 4; ++i)
            m_colours[size_t(i)] = CEARMarks::DefaultColour(i);
        update();
    });
}

QRect CEARPropertiesColours::SquareRect(int colour)
{
    // Both corners are inclusive: colour 1 runs from (100, 50) to (130, 71), leaving 4 pixels
    // before the next square at 76.
    return QRect(QPoint(100, 24 + 26 * colour), QPoint(130, 45 + 26 * colour));
}

void CEARPropertiesColours::paintEvent(QPaintEvent* event)
{
    CPropertyPage::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(m_colours[size_t(i)]);
        painter.drawRect(SquareRect(i).adjusted(0, 0, -1, -1));
    }
}

QColor ChooseColour(const QColor& colour, QWidget* parent)
{
    QColor chosen = colour;
    return ColourDialog(chosen, parent) == IDOK && chosen.isValid() ? chosen : colour;
}
