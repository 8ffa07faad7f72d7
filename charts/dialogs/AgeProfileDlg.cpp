/*
 * Turns a list of cut-off ages into the labels and COUNT queries of the age bands, and runs the
 * dialog where that list is edited. The list widget itself stores the ages: adding and removing
 * change its rows, which are read back as numbers on OK. The base class then calls CheckMore
 * during the exchange and BuildStatements after it, which leaves the bands in m_values.
 */
#include "AgeProfileDlg.h"

#include "ChartCounts.h"
#include "DataExchange.h"
#include "MessageBox.h"
#include "Resources.h"
#include "UserAccess.h"

#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

namespace {

constexpr int IDS_AGE_ZERO = 11;
constexpr int IDS_AGE_DUPLICATE = 166;
constexpr int IDS_NO_AGE_CUT_OFFS = 167;

QString AgeSqlDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// A band runs from after its lower date up to and including its upper one, so neighbours share a
// date without counting anyone twice. With cut-offs 25 and 35, "25 - 35" takes births after the
// day 35 years ago up to the day 25 years ago, so someone turning 25 today is in it, not in "<
// 25". These two cut-offs give four statements; an empty list gives the blank one alone.
AgeBands BuildAgeBands(const QList<int>& cutOffs, const QDate& today, const QString& reportDate,
                       const QString& deptCode, const QString& locCode)
{
    const QString deptLoc = DeptLocCondition(deptCode, locCode);
    const QString filter = deptLoc.isEmpty() ? QString() : QStringLiteral(" AND ") + deptLoc;
    const QString employed = EmployedOnCondition(reportDate) + QLatin1Char(' ') + filter;
    AgeBands bands;
    bands.statements << QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE ([Employee].[dob] IS NULL OR "
                                       "[Employee].[dob] = #1899-12-30#) AND ") +
                            employed;
    bands.labels << QStringLiteral("<<BLANK>>");
    // Statement and label are appended together, so the same index in both lists means the same
    // band. The dates are filled in before the employment condition is joined on, so a percent
    // sign in that condition is not read as a placeholder.
    const auto band = [&](const QString& lower, const QString& upper, const QString& label) {
        bands.statements << QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [Employee].[dob] > #%1# AND "
                                           "[Employee].[dob] <= #%2# AND ")
                                    .arg(lower, upper) +
                                employed;
        bands.labels << label;
    };
    QList<int> ages = cutOffs;
    std::sort(ages.begin(), ages.end());
    int prev = 0;
    for (int i = 0; i < ages.size(); ++i) {
        const int v = ages[i];
        if (i == 0)
            band(AgeSqlDate(today.addYears(-v)), AgeSqlDate(today), QStringLiteral("< %1").arg(v));
        else
            band(AgeSqlDate(today.addYears(-v)), AgeSqlDate(today.addYears(-prev)),
                 QStringLiteral("%1 - %2").arg(prev).arg(v));
        prev = v;
    }
    if (!ages.isEmpty())
        band(QStringLiteral("1899-12-31"), AgeSqlDate(today.addYears(-prev)), QStringLiteral("> %1").arg(prev));
    return bands;
}

CAgeProfileDlg::CAgeProfileDlg(QWidget* parent) : CChartParamDlg(314, parent)
{
    OnCommand(IDC_ADD, &CAgeProfileDlg::OnAdd);
    OnCommand(IDC_REMOVE, &CAgeProfileDlg::OnRemove);
}

bool CAgeProfileDlg::OnInitDialog()
{
    CChartParamDlg::OnInitDialog();
    CutOffs()->clear();
    for (int age : {25, 35, 45, 55, 65})
        CutOffs()->addItem(QString::number(age));
    GetDlgItem<QLineEdit>(IDC_AGE)->setMaxLength(2);
    return true;
}

QListWidget* CAgeProfileDlg::CutOffs() const
{
    return GetDlgItem<QListWidget>(IDC_CUT_OFFS);
}

// Text that is no number converts to 0 and is refused like 0. A refused entry stays in the edit.
// With 25, 35 and 45 listed, 40 goes in at row 2.
void AddAgeCutOff(QListWidget* list, QLineEdit* edit)
{
    const QString text = edit->text();
    const int age = text.toInt();
    if (age == 0) {
        AfxMessageBox(LoadResString(IDS_AGE_ZERO));
        return;
    }
    for (int index = 0; index < list->count(); ++index) {
        if (list->item(index)->text() == text) {
            AfxMessageBox(LoadResString(IDS_AGE_DUPLICATE));
            edit->setFocus();
            return;
        }
    }
    // The list keeps its ages in numeric order, which is the order the bands need.
    int index = 0;
    while (index < list->count() && list->item(index)->text().toInt() <= age)
        ++index;
    list->insertItem(index, text);
    edit->clear();
}

void RemoveAgeCutOffs(QListWidget* list)
{
    // Goes from the last row up because taking a row shifts those after it; takeItem gives up
    // ownership, so the item is deleted here.
    for (int i = list->count() - 1; i >= 0; --i)
        if (list->item(i)->isSelected())
            delete list->takeItem(i);
}

bool CheckAgeCutOffs(QListWidget* list, CDataExchange* pDX, int editId)
{
    if (list->count() > 0)
        return true;
    AfxMessageBox(LoadResString(IDS_NO_AGE_CUT_OFFS));
    pDX->PrepareCtrl(editId);
    return false;
}

QList<int> AgeCutOffs(QListWidget* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return AgeCutOffs(entries);
}

QList<int> AgeCutOffs(const QStringList& entries)
{
    QList<int> ages;
    for (const QString& entry : entries)
        ages << entry.toInt();
    return ages;
}

void CAgeProfileDlg::OnAdd()
{
    AddAgeCutOff(CutOffs(), GetDlgItem<QLineEdit>(IDC_AGE));
}

void CAgeProfileDlg::OnRemove()
{
    RemoveAgeCutOffs(CutOffs());
}

bool CAgeProfileDlg::CheckMore(CDataExchange* pDX)
{
    return CheckAgeCutOffs(CutOffs(), pDX, IDC_AGE);
}

// Ages are reckoned from the current date; the report date goes only into the employment
// condition. OnOK also gets here after a refused check.
void CAgeProfileDlg::BuildStatements()
{
    const AgeBands bands = BuildAgeBands(AgeCutOffs(CutOffs()), QDate::currentDate(), m_values.reportDate,
                                         m_values.deptCode, m_values.locCode);
    m_values.bandStatements = bands.statements;
    m_values.bandLabels = bands.labels;
}
