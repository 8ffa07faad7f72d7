#pragma once

#include "RepHol.h"

#include <QList>

// "Holiday Card Report": the holiday cards of the employees of a department, location and
// holiday profile, for a company year or, for a personal profile, the years that start
// within a period; one card a page. Only the employees the user may see are printed.
class CRepHolidayCard : public CRepHol
{
    Q_OBJECT
public:
    explicit CRepHolidayCard(QWidget* parent = nullptr);
    ~CRepHolidayCard() override;

    enum : int
    {
        IDD = 301,
        IDC_LOCATION = 1203,
        IDC_DEPARTMENT = 1199,
        IDC_INCLUDE_LEAVERS = 1391,
        IDC_FROM_DATE = 1102,
        IDC_TO_DATE = 1103,
        IDC_FROM_CALENDAR = 1213,
        IDC_TO_CALENDAR = 1214,
    };

    void OnInitialUpdate() override;
    void OnUpdate(CView*, long, QObject*) override {}
    void OnActivateView() override {}
    void DoDataExchange(CDataExchange* pDX) override;

    void OnSelchangeHolidayProfile() override;
    void OnSelchangeHolidayYear() override;
    void EnableDateRange(bool enable);
    void OnFromCalendar();
    void OnToCalendar();

    bool OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    // The year's figures of the page's employee.
    void FillCardTotals();

    // A personal profile's period when the report opens on the given day: from the day
    // after the same date a year earlier to that day.
    static QDate PersonalPeriodStart(const QDate& today);

    // One card: an employee and the name of his year.
    struct Card
    {
        long empid;
        QString year;
    };
    const QList<Card>& Cards() const { return m_cards; }

    QString m_strDept;
    QString m_strLoc;
    bool m_bIncludeLeavers = false;
    QString m_strFrom; // stored form
    QString m_strTo;

private:
    void ShowPeriod(const QString& from, const QString& to);
    // Makes the card the view's employee and year, with its figures.
    void LoadCard(int index);

    // The card and its page of each page learnt so far: a card takes more than one page on
    // short paper, which is known once its bookings are counted on the page's depth.
    struct CardPage
    {
        int card;
        int part;
    };
    QList<CardPage> m_pages;

    CLookupCombo* m_pLocCombo = nullptr;
    CLookupCombo* m_pDeptCombo = nullptr;
    QList<Card> m_cards;
};
