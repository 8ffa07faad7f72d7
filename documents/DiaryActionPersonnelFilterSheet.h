#pragma once

#include "PropertyPage.h"
#include "PropertySheet.h"

#include <QDate>

// "Criteria": whose diary, which action, which employee, closed and overdue actions.
class CDiaryActionPersonnelFilterMainPage : public CPropertyPage
{
public:
    CDiaryActionPersonnelFilterMainPage();
    static constexpr int IDD = 526;
    enum : int
    {
        IDC_ACTION = 1047,
        IDC_USER = 1032,
        IDC_EMPLOYEE = 1142,
        IDC_CLOSED = 1033,
        IDC_OVERDUE = 1046
    };

    void SetUser(const QString& user) { m_strUser = user; }
    void SetAction(const QString& action) { m_strAction = action; }
    QString GetUser() const { return m_strUser; }
    QString GetAction() const { return m_strAction; }
    long m_nEmpID = 0;
    bool m_bIncludeClosed = false;
    bool m_bIncludeOverdue = true;

    // The diaries the logged-in user may look at: every user's for ADMIN ("<<ALL>>" first),
    // otherwise those granted to him and his own.
    static QStringList UsersOffered(const QString& initials);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QString m_strUser;
    QString m_strAction;
};

// "Dates": today, this week, this month, between two dates or the next N days.
class CDiaryActionPersonnelFilterDatePage : public CPropertyPage
{
public:
    CDiaryActionPersonnelFilterDatePage();
    static constexpr int IDD = 527;
    enum : int
    {
        IDC_TODAY = 1042,
        IDC_WEEK = 1043,
        IDC_MONTH = 1003,
        IDC_BETWEEN = 1014,
        IDC_NEXT = 1045,
        IDC_START = 1102,
        IDC_END = 1103,
        IDC_START_CALENDAR = 1213,
        IDC_END_CALENDAR = 1214,
        IDC_DAYS = 1034,
        IDC_SPIN = 1490
    };
    enum DateOption : int
    {
        Today,
        ThisWeek,
        ThisMonth,
        Between,
        NextDays
    };

    void SetDateOption(int option) { m_nDateOption = option; }
    void SetStartDate(const QString& date) { m_strStartDate = date; }
    void SetEndDate(const QString& date) { m_strEndDate = date; }
    QString GetStartDate() const { return m_strStartDate; }
    QString GetEndDate() const { return m_strEndDate; }
    int m_nDateOption = Today;
    int m_nDays = 0;

    // The range of an option on the given day, as "yyyy-mm-dd"; Between keeps the dates
    // given. Weeks run Sunday to Saturday.
    static void DateRange(int option, int days, const QDate& today, QString& start, QString& end);
    void RecalcDates();

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ApplyEnabling();
    void OnOption(int option);
    void OnDaysChanged();
    QString m_strStartDate; // "yyyy-mm-dd" or empty
    QString m_strEndDate;
};

// "Action Diary Filter Options".
class CDiaryActionPersonnelFilterSheet : public CPropertySheet
{
    Q_OBJECT
public:
    explicit CDiaryActionPersonnelFilterSheet(QWidget* parent = nullptr);
    CDiaryActionPersonnelFilterMainPage m_mainPage;
    CDiaryActionPersonnelFilterDatePage m_datePage;
};
