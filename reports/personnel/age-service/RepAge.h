#pragma once

#include "ReportView.h"

#include <QDate>

class QListWidget;

// "Age Profile Report": the employees in post at the report date by age band (the bands'
// upper bounds a list of cut-off ages), for the company or per department or location,
// with each band's average age and share. Ages are reckoned at the report date, so the
// report shows the workforce as it was on that day. Every employee in post counts.
class CRepAge : public CReportView
{
    Q_OBJECT
public:
    explicit CRepAge(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 293,
        IDC_CUT_OFFS = 1375,
        IDC_AGE = 1096,
        IDC_ADD = 1395,
        IDC_REMOVE = 4
    };

    void DoDataExchange(CDataExchange* pDX) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    QListWidget* CutOffs() const;

    // The last day of birth of someone aged the years at the date: the same day that many
    // years earlier, 28 February for a 29 February that year lacks.
    static QDate AgeBoundary(const QDate& at, int years);

protected:
    void InitCriteria() override;

private:
    struct Figures
    {
        double average = 0;
        long count = 0;
    };
    Figures Read(const QString& where) const;
    // The age of an average date of birth (a date serial) at the report date.
    QString AverageAge(double averageBirth) const;
    void WriteReport(CPrintInfo* pInfo);
    void WriteBands(const QString& label, const QString& group, long groupTotal, long companyTotal);
};
