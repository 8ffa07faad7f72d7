#pragma once

#include "ReportView.h"

// The twin criteria forms of the course and delegate action diaries: how far ahead the
// diary looks, up to a date or for a number of days from today. Show opens the diary's
// list; Print prints the open actions due by then, overdue ones included.
class CActionDiaryReportView : public CReportView
{
public:
    explicit CActionDiaryReportView(int formId, QWidget* parent = nullptr);

    enum : int
    {
        IDC_UP_TO = 1169,
        IDC_FOR_DAYS = 1170,
        IDC_UNTIL = 1103,
        IDC_UNTIL_CALENDAR = 1213,
        IDC_DAYS = 1104,
        IDC_DAYS_SPIN = 1066,
        IDC_SHOW = 1250
    };

    QString m_strUntilDate; // yyyy-mm-dd once validated
    int m_nDays = 0;
    bool m_bUpToDate = true;

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnShow();
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The last day of the diary for the values as last exchanged.
    QString UntilDate() const;

protected:
    // What the two diaries differ in.
    virtual void SetDiaryUntilDate(const QString& until) = 0;
    virtual const char* DiaryView() const = 0;
    virtual unsigned DiaryCommand() const = 0;
    virtual QString Title() const = 0;
    virtual QString Heading() const = 0;
    // Writes the diary's rows up to that day.
    virtual void WriteActions(const QString& until) = 0;

private:
    void EnableRange(bool upToDate);
};
