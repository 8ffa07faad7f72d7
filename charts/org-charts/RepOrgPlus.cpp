#include "RepOrgPlus.h"

#include "BaseSet.h"
#include "DeptSet.h"
#include "Help.h"
#include "LocSet.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "OrgChartFile.h"
#include "OrgChartPersonSet.h"
#include "PendingCaption.h"
#include "ReportWork.h"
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

QString OrgPlusName(const QString& firstname, const QString& surname)
{
    return QStringLiteral("\"%1 %2\"").arg(firstname, surname);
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
    BindNoColumn(dept);
    BindNoColumn(loc);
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

void CRepOrgPlus::OnExport()
{
    m_written.clear();
    m_cycles.clear();
    m_managers.clear();
    m_failed = false;
    const QString path = COrgChartFile::AskDestination(QStringLiteral("Export Org Plus Data"),
                                                       QStringLiteral("Employee Organisation Chart"), this);
    if (path.isEmpty())
        return;
    // The file is written off the window's thread, on a connection of its own: what it takes
    // of the form is read here first.
    m_dept = ComboChoice(this, IDC_DEPARTMENT);
    m_loc = ComboChoice(this, IDC_LOCATION);
    m_jobTitles = IsDlgButtonChecked(IDC_JOB_TITLES) != 0;
    m_reportsTo = IsDlgButtonChecked(IDC_REPORTS_TO) != 0;
    COrgChartFile file;
    if (!file.Open(path))
        return;
    QString reason;
    // The file is put in place by the writing too: on a large company, taking it to the disk
    // is long enough to stop the window.
    const CReportWork::Outcome outcome = CReportWork::Run(
        this,
        [&] {
            WriteChart(file);
            m_failed = !CReportWork::Commit([&] { return file.Close(m_failed); });
        },
        &reason);
    m_managers.clear();
    if (outcome != CReportWork::Outcome::Written) {
        // Nothing half-written: the file keeps what it had.
        file.Close(true);
        if (outcome == CReportWork::Outcome::Failed && !reason.isEmpty())
            AfxMessageBox(reason, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    COrgChartFile::Finish(m_failed, QStringLiteral("Employee organisational chart export complete."), m_cycles);
}

void CRepOrgPlus::WriteChart(COrgChartFile& file)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString people = COrgChartPersonSet::EmployeesWithPostOn(today);
    const QString access = UserAccessFilter();
    std::vector<QVariant> values;
    const QString condition = EmployeeCondition(m_dept, m_loc, access, values);
    const QList<Person> employees = ReadPeople(people + condition, values);
    // Every manager a line may name, read at once: a manager is someone a current
    // employee the user may see reports to, and is left out himself when he has left or
    // the user may not see him. With every department and location chosen, the
    // employees are all of them already.
    if (m_reportsTo) {
        const QList<Person> managers =
            m_dept == kOrgAll && m_loc == kOrgAll
                ? employees
                : ReadPeople(people + QStringLiteral(" WHERE [Employee].[left] = 0 AND (%1) AND [Employee].[empid] "
                                                     "IN (SELECT [Employee].[ReportsTo] FROM [Employee] WHERE "
                                                     "[Employee].[left] = 0 AND (%1))")
                                          .arg(access));
        for (const Person& manager : managers)
            m_managers.insert(manager.id, manager);
    }
    file.Write(QStringLiteral("Employee ID,") + (m_reportsTo ? QStringLiteral("Reports To,") : QString()) +
               QStringLiteral("Name") + (m_jobTitles ? QStringLiteral(",Post") : QString()));
    file.EndLine();
    const int total = int(employees.size());
    int done = 0;
    for (const Person& employee : employees) {
        CReportWork::Progress(done++, total, QStringLiteral("employees"));
        const long id = employee.id;
        if (IsWritten(id))
            continue;
        const QString name = OrgPlusName(employee.firstname, employee.surname);
        QString line;
        if (!m_reportsTo) {
            line = QStringLiteral("%1,%2").arg(id).arg(name);
        } else {
            QList<long> chain{id};
            const long manager = employee.reportsTo;
            if (manager != 0 && WriteManager(manager, file, chain))
                line = QStringLiteral("%1,%2,%3").arg(id).arg(manager).arg(name);
            else
                line = QStringLiteral("%1,,%2").arg(id).arg(name);
        }
        m_written.insert(id);
        file.Write(line);
        if (m_jobTitles)
            WritePost(employee.position, file);
        file.EndLine();
    }
    // Every line written: a Cancel pressed by now still leaves the file as it was, for the
    // file is put in place only after this.
    CReportWork::Progress(total, total, QStringLiteral("employees"));
}

QString CRepOrgPlus::EmployeeCondition(const QString& dept, const QString& loc, const QString& access,
                                       std::vector<QVariant>& values)
{
    QString filter = QStringLiteral(" WHERE [Employee].[left] = 0 AND (%1)").arg(access);
    if (dept == kOrgBlank) {
        filter += QStringLiteral(" AND ([Employee].[DeptCode] = '' OR [Employee].[DeptCode] = ' ' OR "
                                 "[Employee].[DeptCode] IS NULL)");
    } else if (dept != kOrgAll) {
        filter += QStringLiteral(" AND [Employee].[DeptCode] = ?");
        values.emplace_back(dept);
    }
    if (loc == kOrgBlank) {
        filter += QStringLiteral(" AND ([Employee].[LocCode] = '' OR [Employee].[LocCode] = ' ' OR "
                                 "[Employee].[LocCode] IS NULL)");
    } else if (loc != kOrgAll) {
        filter += QStringLiteral(" AND [Employee].[LocCode] = ?");
        values.emplace_back(loc);
    }
    return filter;
}

QList<CRepOrgPlus::Person> CRepOrgPlus::ReadPeople(const QString& sql, const std::vector<QVariant>& values)
{
    QList<Person> people;
    COrgChartPersonSet set;
    set.m_params = values;
    // In key order, as the original database returned a keyed table, so that both engines
    // write the same file; of two jobs held today, the one started first.
    if (!OpenSet(sql + QStringLiteral(" ORDER BY [Employee].[empid], [e-jobs].[datefrom]"), &set,
                 CRecordset::forwardOnly, CRecordset::readOnly)) {
        m_failed = true;
        return people;
    }
    for (; !set.IsEOF(); set.MoveNext())
        if (people.isEmpty() || people.last().id != set.m_empid)
            people.append(Person{set.m_empid, set.m_Firstname, set.m_Surname, set.m_DeptCode, set.m_LocCode,
                                 set.HoldsPost() ? std::optional(set.m_position) : std::nullopt, set.m_ReportsTo});
    return people;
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
    // A manager the user may not see is left out, as one who has left is.
    const auto found = m_managers.constFind(manager);
    if (found == m_managers.cend())
        return false;
    const Person& set = *found;
    const bool inside = InsideChoice(set.deptCode, m_dept) && InsideChoice(set.locCode, m_loc);
    const long above = set.reportsTo;
    QString line = QStringLiteral("%1,,%2").arg(manager).arg(OrgPlusName(set.firstname, set.surname));
    if (inside && above != 0) {
        chain.append(manager);
        const bool aboveWritten = WriteManager(above, file, chain);
        chain.removeLast();
        if (aboveWritten)
            line = QStringLiteral("%1,%2,%3").arg(manager).arg(above).arg(OrgPlusName(set.firstname, set.surname));
    }
    file.Write(line);
    if (m_jobTitles)
        WritePost(set.position, file);
    file.EndLine();
    m_written.insert(manager);
    return true;
}

void CRepOrgPlus::WritePost(const std::optional<QString>& position, COrgChartFile& file)
{
    file.Write(QStringLiteral(","));
    if (position)
        file.Write(QStringLiteral("\"%1\"").arg(*position));
}
