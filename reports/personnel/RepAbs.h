#pragma once

#include "ReportView.h"

// "Absence Analysis Report": every absence that starts within the period, one row per
// absence in employee and date order, its comments wrapped under it. Only the first row of
// an employee's run shows the employee on paper; the export keeps them on every row.
class CRepAbs : public CReportView
{
    Q_OBJECT
public:
    explicit CRepAbs(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 238,
        IDC_REASON = 1085,
        IDC_INCLUDE_LEAVERS = 1150
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The statement of the absences the criteria select.
    QString AbsencesSql(const QString& department, const QString& location, const QString& reason,
                        bool includeLeavers) const;

protected:
    void InitCriteria() override;

private:
    void WriteAbsences(CDC* pDC, CPrintInfo* pInfo);
};
