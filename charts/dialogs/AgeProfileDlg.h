#pragma once

#include "ChartParamDlg.h"

#include <QDate>

class QLineEdit;
class QListWidget;

// The age bands of the age profile chart from a list of cut-off ages, as at today: the
// missing date of birth first ("<<BLANK>>"), then "< a", "a - b" ..., "> z". Cut-offs are
// taken in numeric order.
struct AgeBands
{
    QStringList statements;
    QStringList labels;
};
AgeBands BuildAgeBands(const QList<int>& cutOffs, const QDate& today, const QString& reportDate,
                       const QString& deptCode, const QString& locCode);

// The list of cut-off ages that the age profile chart and report edit: the typed age added
// at its place in numeric order (refused when 0 or already there), the selected ones
// removed, and the list refused when empty as the form's values are taken.
void AddAgeCutOff(QListWidget* list, QLineEdit* edit);
void RemoveAgeCutOffs(QListWidget* list);
bool CheckAgeCutOffs(QListWidget* list, CDataExchange* pDX, int editId);
QList<int> AgeCutOffs(QListWidget* list);
QList<int> AgeCutOffs(const QStringList& entries);

// The Age Profile Chart's parameters: the report date, department and location, and the
// list of cut-off ages kept in numeric order.
class CAgeProfileDlg : public CChartParamDlg
{
public:
    enum : int
    {
        IDC_CUT_OFFS = 1375,
        IDC_AGE = 1096,
        IDC_ADD = 1395,
        IDC_REMOVE = 4,
    };
    explicit CAgeProfileDlg(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnAdd();
    void OnRemove();
    QListWidget* CutOffs() const;

protected:
    bool CheckMore(CDataExchange* pDX) override;
    void BuildStatements() override;
};
