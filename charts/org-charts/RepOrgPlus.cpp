#include "RepOrgPlus.h"

#include "BaseSet.h"
#include "DeptSet.h"
#include "EmpSet.h"
#include "Help.h"
#include "JobSet.h"
#include "LocSet.h"
#include "LookupCombo.h"
#include "OnCloseButton.h"
#include "OrgChartFile.h"
#include "PendingCaption.h"
#include "SqlText.h"
#include "UserAccess.h"
#include "WaitCursor.h"

#include <QCheckBox>
#include <QDate>

namespace {

const QLatin1String kOrgAll("<<ALL>>");
const QLatin1String kOrgBlank("<<BLANK>>");

QString ComboChoice(CFormView* view, int id)
{
    auto* combo = view->GetDlgItem<QComboBox>(id);
    QString text = combo && combo->currentIndex() >= 0 ? combo->currentText() : QString();
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

bool InsideChoice(const QString& code, const QString& choice)
{
    return choice == kOrgAll || code == choice || (choice == kOrgBlank && code.isEmpty());
}

QString OrgPlusName(const CEmpSet& employee)
{
    return QStringLiteral("\"%1 %2\"").arg(employee.m_Firstname, employee.m_Surname);
}

} // namespace

CRepOrgPlus::CRepOrgPlus(QWidget* parent) : CFormView(IDD, parent)
{
    SetHelpId(IDD);
    OnCommand(IDC_EXPORT, &CRepOrgPlus::OnExport);
    OnCommand(IDC_CLOSE, [this] { OnCloseButton(this); });
}

void CRepOrgPlus::OnInitialUpdate()
{
    CWaitCursor wait;
    TakePendingCaption(this);
    ResizeParentToFit(false);
    CFormView::OnInitialUpdate();
    auto* dept = GetDlgItem<CLookupCombo>(IDC_DEPARTMENT);
    CDeptSet depts;
    dept->FillFromRecordset(depts, &depts.m_DeptCode, -1, QString(), false, true);
    auto* loc = GetDlgItem<CLookupCombo>(IDC_LOCATION);
    CLocSet locs;
    loc->FillFromRecordset(locs, &locs.m_LocCode, -1, QString(), false, true);
    for (QComboBox* combo : {static_cast<QComboBox*>(dept), static_cast<QComboBox*>(loc)}) {
        combo->insertItem(0, kOrgBlank);
        combo->insertItem(0, kOrgAll);
        combo->setCurrentIndex(0);
    }
}

bool CRepOrgPlus::OnCommandHelp(unsigned context)
{
    ShowHelpContext(context ? context : HID_BASE_RESOURCE + unsigned(IDD));
    return true;
}

QString CRepOrgPlus::BuildEmployeeFilter(const QString& dept, const QString& loc)
{
    QString filter = QStringLiteral("[Employee] WHERE [left] = 0 AND (%1)").arg(UserAccessFilter());
    if (dept == kOrgBlank)
        filter += QStringLiteral(" AND ([DeptCode] = '' OR [DeptCode] = ' ' OR [DeptCode] IS NULL)");
    else if (dept != kOrgAll)
        filter += QStringLiteral(" AND [DeptCode] = '%1'").arg(EscapeSqlQuotes(dept));
    if (loc == kOrgBlank)
        filter += QStringLiteral(" AND ([LocCode] = '' OR [LocCode] = ' ' OR [LocCode] IS NULL)");
    else if (loc != kOrgAll)
        filter += QStringLiteral(" AND [LocCode] = '%1'").arg(EscapeSqlQuotes(loc));
    return filter;
}

bool CRepOrgPlus::JobTitles() const
{
    return IsDlgButtonChecked(IDC_JOB_TITLES) != 0;
}

void CRepOrgPlus::OnExport()
{
    m_written.clear();
    m_cycles.clear();
    m_failed = false;
    const QString path = COrgChartFile::AskDestination(QStringLiteral("Export Org Plus Data"),
                                                       QStringLiteral("Employee Organisation Chart"), this);
    if (path.isEmpty())
        return;
    COrgChartFile file;
    {
        CWaitCursor wait;
        if (!file.Open(path))
            return;
        CEmpSet employees;
        // In key order, as the original database returned a keyed table, so that both
        // engines write the same file.
        if (!OpenSet(BuildEmployeeFilter(ComboChoice(this, IDC_DEPARTMENT), ComboChoice(this, IDC_LOCATION)) +
                         QStringLiteral(" ORDER BY [empid]"),
                     &employees, CRecordset::forwardOnly, CRecordset::readOnly))
            m_failed = true;
        const bool reportsTo = IsDlgButtonChecked(IDC_REPORTS_TO) != 0;
        file.Write(QStringLiteral("Employee ID,") + (reportsTo ? QStringLiteral("Reports To,") : QString()) +
                   QStringLiteral("Name") + (JobTitles() ? QStringLiteral(",Post") : QString()));
        file.EndLine();
        for (; employees.IsOpen() && !employees.IsEOF(); employees.MoveNext()) {
            const long id = employees.m_empid;
            if (IsWritten(id))
                continue;
            QString line;
            if (!reportsTo) {
                line = QStringLiteral("%1,%2").arg(id).arg(OrgPlusName(employees));
            } else {
                QList<long> chain{id};
                const long manager = employees.m_ReportsTo;
                if (manager != 0 && WriteManager(manager, file, chain))
                    line = QStringLiteral("%1,%2,%3").arg(id).arg(manager).arg(OrgPlusName(employees));
                else
                    line = QStringLiteral("%1,,%2").arg(id).arg(OrgPlusName(employees));
            }
            m_written.insert(id);
            file.Write(line);
            if (JobTitles()) {
                file.Write(QStringLiteral(","));
                WriteCurrentPost(id, file);
            }
            file.EndLine();
        }
        m_failed = !file.Close(m_failed);
    }
    COrgChartFile::Finish(m_failed, QStringLiteral("Employee organisational chart export complete."), m_cycles);
}

bool CRepOrgPlus::WriteManager(long manager, COrgChartFile& file, QList<long>& chain)
{
    if (IsWritten(manager))
        return true;
    if (chain.contains(manager)) {
        QStringList ids;
        for (qsizetype i = chain.indexOf(manager); i < chain.size(); ++i)
            ids << QString::number(chain[i]);
        m_cycles << QStringLiteral("Employees ") + ids.join(QStringLiteral(" > ")) + QStringLiteral(" > ") +
                        QString::number(manager);
        return false;
    }
    const QString dept = ComboChoice(this, IDC_DEPARTMENT);
    const QString loc = ComboChoice(this, IDC_LOCATION);
    CEmpSet set;
    // A manager the user may not see is left out, as one who has left is.
    if (!OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] = %1 AND [Employee].[left] = 0 AND (%2)")
                     .arg(manager)
                     .arg(UserAccessFilter()),
                 &set,
                 CRecordset::snapshot, CRecordset::readOnly)) {
        m_failed = true;
        return false;
    }
    if (set.IsEOF())
        return false;
    const bool inside = InsideChoice(set.m_DeptCode, dept) && InsideChoice(set.m_LocCode, loc);
    const long above = set.m_ReportsTo;
    QString line = QStringLiteral("%1,,%2").arg(manager).arg(OrgPlusName(set));
    if (inside && above != 0) {
        chain.append(manager);
        const bool aboveWritten = WriteManager(above, file, chain);
        chain.removeLast();
        if (aboveWritten)
            line = QStringLiteral("%1,%2,%3").arg(manager).arg(above).arg(OrgPlusName(set));
    }
    file.Write(line);
    if (JobTitles()) {
        file.Write(QStringLiteral(","));
        WriteCurrentPost(manager, file);
    }
    file.EndLine();
    m_written.insert(manager);
    return true;
}

void CRepOrgPlus::WriteCurrentPost(long employee, COrgChartFile& file)
{
    // An open job ends on NULL or on the empty date 30/12/1899.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    CJobSet job;
    if (!OpenSet(QStringLiteral("[e-jobs] WHERE [e-jobs].[empid] = %1 AND [e-jobs].[datefrom] <= #%2# AND "
                                "([e-jobs].[dateto] >= #%2# OR [e-jobs].[dateto] = #1899-12-30# OR "
                                "[e-jobs].[dateto] IS NULL)")
                     .arg(employee)
                     .arg(today),
                 &job, CRecordset::forwardOnly, CRecordset::readOnly)) {
        m_failed = true;
        return;
    }
    if (!job.IsEOF())
        file.Write(QStringLiteral("\"%1\"").arg(job.m_position));
}
