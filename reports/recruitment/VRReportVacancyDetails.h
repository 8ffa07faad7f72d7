#pragma once

#include "VRVacancyReportView.h"

#include <QHash>
#include <QList>

struct CVRDetailRow;

// "Recruitment Vacancy Details Report": for each vacancy matching the criteria, on pages of
// its own, the sections ticked under "Details To Show": its main details, adverts, costs with
// their total, applicants, the applicants' open actions and its documents.
class CVRReportVacancyDetails : public CVRVacancyReportView
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 487,
        IDC_SHOW_MAIN = 1677,
        IDC_SHOW_ADVERTS = 1671,
        IDC_SHOW_COSTS = 1678,
        IDC_SHOW_APPLICANTS = 1679,
        IDC_SHOW_ACTIONS = 1674,
        IDC_SHOW_DOCUMENTS = 1675,
        IDC_SELECT_ALL = 1213,
        IDC_CLEAR_ALL = 1214
    };

    explicit CVRReportVacancyDetails(QWidget* parent = nullptr);

    bool m_bShowMain = true;
    bool m_bShowAdverts = true;
    bool m_bShowCosts = true;
    bool m_bShowApplicants = true;
    bool m_bShowActions = true;
    bool m_bShowDocuments = true;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnSelectAll() { tickSections(true); }
    void OnClearAll() { tickSections(false); }

private:
    struct Section;
    void tickSections(bool on);
    void WriteReport(CDC* pDC, CPrintInfo* pInfo);
    void WriteMain(const class CVRVacancyDetailsSet& vacancy);
    // The section's rows of the vacancies of the conditions on [Vacancy], by reference.
    QHash<QString, QList<CVRDetailRow>> ReadSection(const Section& section, const QString& vacancies,
                                                    const std::vector<QVariant>& values);
    void WriteSection(const Section& section, const QList<CVRDetailRow>& rows, bool breakBefore);
    QString m_strTitles;
};
