#pragma once

#include "PropertyPage.h"

#include <QColor>
#include <array>

// The pages of the attendance record's display settings sheet. Each holds its values in
// members (list indexes and ticks) that the year view fills before the sheet shows and reads
// after OK; the pages write nothing themselves.

class CEARPropertiesLayout : public CPropertyPage
{
public:
    CEARPropertiesLayout();
    enum : int
    {
        IDD = 505,
        IDC_WEEK = 1585,
        IDC_MONTH = 1586,
        IDC_ORIENTATION = 1587,
        IDC_DIVIDER = 1589,
        IDC_DEFAULT = 1582
    };
    int m_nStartOfWeek = 0;
    int m_nStartMonth = 0;
    int m_nOrientation = 0;
    int m_nDividerStyle = 1;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CEARPropertiesText : public CPropertyPage
{
public:
    CEARPropertiesText();
    enum : int
    {
        IDD = 506,
        IDC_FONT3D = 1584,
        IDC_CAPTION = 1586,
        IDC_START_YEAR = 1585,
        IDC_END_YEAR = 1587,
        IDC_DEFAULT = 1590
    };
    int m_nFont3D = 0;
    int m_nCaptionAlignment = 2;
    int m_nStartYearAlignment = 3;
    int m_nEndYearAlignment = 3;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CEARPropertiesDates : public CPropertyPage
{
public:
    CEARPropertiesDates();
    enum : int
    {
        IDD = 504,
        IDC_STARTED = 1583,
        IDC_LEFT = 1584,
        IDC_TODAY = 1585,
        IDC_SELECTED = 1586,
        IDC_CENTURY = 1587,
        IDC_DEFAULT = 1589
    };
    int m_bDateStarted = 1;
    int m_bDateLeft = 1;
    int m_bCentury = 1;
    int m_bSelectedDate = 1;
    int m_bTodaysDate = 1;

    void DoDataExchange(CDataExchange* pDX) override;
};

// Its colours pass only through its members: the page has no data exchange.
class CEARPropertiesColours : public CPropertyPage
{
public:
    CEARPropertiesColours();
    enum : int
    {
        IDD = 507,
        IDC_HOLIDAYS = 1590, // then absences, courses, start/left
        IDC_DEFAULT = 1594
    };
    // Holidays, absences, courses, start/left.
    std::array<QColor, 4> m_colours;

    // The square painted for a colour, in the page's coordinates.
    static QRect SquareRect(int colour);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The standard colour dialog starting at the colour: the chosen colour on OK, else the
// colour given.
QColor ChooseColour(const QColor& colour, QWidget* parent = nullptr);
