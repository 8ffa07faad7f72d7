#pragma once

#include "VRCostReportView.h"

class QListWidget;

// "Recruitment Age Profile Report": for every vacancy with applicants that match, how the
// applicants' ages (today) spread over the bands that a list of cut-off ages makes: per
// band the count, the share of the vacancy's applicants and the average age, with the
// unknown ages, those above the top band and a total. It shares the cost reports' vacancy
// reference, statuses and date range (over the vacancies' creation dates).
class CVRRepAgeProfile : public CVRCostReportView
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 492,
        IDC_DEPARTMENT_CODE = 1665,
        IDC_LOCATION_CODE = 1085,
        IDC_AGE_RANGE = 1576,
        IDC_CUT_OFFS = 1375,
        IDC_NEW_CUT_OFF = 1579,
        IDC_ADD = 1001,
        IDC_REMOVE = 4
    };

    explicit CVRRepAgeProfile(QWidget* parent = nullptr);

    QString m_strDepartment;
    QString m_strLocation;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnAgeRangeClicked();
    void OnAdd();
    void OnRemove();
    QListWidget* CutOffs() const;

    // The criteria lines, the last followed by an empty line.
    QString AgeCriteria() const;
    // The statement of the applicants the criteria select, in vacancy and birth order; values:
    // those of its ? markers.
    QString AgeStatement(std::vector<QVariant>& values) const;

protected:
    void InitCriteria() override;

private:
    struct Tally;
    void WriteReport(CPrintInfo* pInfo);
    void FinishVacancy(const Tally& tally, const QString& reference);
};
