#pragma once

#include "VRVacancyReportView.h"

class QListWidget;

// "Recruitment Ethnic Representation Report": for each vacancy matching the criteria, its
// applicants split into those whose ethnic origin is a ticked category ("Ethnic") and the
// rest ("Non-Ethnic"), "<<BLANK>>" standing for an empty origin, with grand totals.
class CVRReportEthnicRep : public CVRVacancyReportView
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 491,
        IDC_CATEGORIES = 1374
    };

    explicit CVRReportEthnicRep(QWidget* parent = nullptr);

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The condition that selects the applicants counted as non-ethnic by the ticks.
    QString NonEthnicCondition() const;
    QString MainSql(std::vector<QVariant>& values) const;

protected:
    void InitCriteria() override;

private:
    void WriteReport(CDC* pDC, CPrintInfo* pInfo);
    QListWidget* categories() const;
};
