// The history sections of the employee details report: one row per record of a history
// table, its memos wrapped under it.
#include "RepEmployee.h"

#include "AbsenceSet.h"
#include "AppraisalSet.h"
#include "BenefitSet.h"
#include "CarHisSet.h"
#include "DiscipSet.h"
#include "EmpSet.h"
#include "GrievanceSet.h"
#include "HistoryDates.h"
#include "JobSet.h"
#include "SalarySet.h"

#include <type_traits>

namespace {

QString historyYesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// The rows of one employee's history table, in the given order, made by `row`.
template <class Set, class MakeRow>
auto historyRows(Set& set, const QString& table, long empid, const QString& order, MakeRow row,
                 bool newestFirst = false)
{
    QList<std::invoke_result_t<MakeRow, const Set&>> rows;
    if (!OpenSet(QStringLiteral("[%1] WHERE [%1].[empid] = %2 ORDER BY [%1].[%3]%4")
                     .arg(table)
                     .arg(empid)
                     .arg(order, newestFirst ? QStringLiteral(" DESC") : QString()),
                 &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return rows;
    for (; !set.IsEOF(); set.MoveNext())
        rows.append(row(set));
    return rows;
}

} // namespace

void CRepEmployee::WriteBenefits2Section()
{
    CBenefitSet set;
    const auto rows =
        historyRows(set, QStringLiteral("e-benefit"), m_pEmployee->m_empid, QStringLiteral("StartDate"),
                    [this](const CBenefitSet& b) {
                        return ListRow{{CReportFile::Text(b.m_BenCode), Date(b.m_StartDate),
                                        Date(b.m_EndDate), QStringLiteral("~%1").arg(b.m_Number),
                                        QStringLiteral("~") + Money(b.m_AnnualValue, true)},
                                       {b.m_notes}};
                    });
    ListSection(QStringLiteral("Benefits 2"),
                QStringLiteral(
                    "#C#Benefit                                      ,Start Date              ,End Date      "
                    "         ,Number            ,Annual Value             ,\n"),
                rows, m_nBodyHeight + m_nHeadingHeight);
}

void CRepEmployee::WriteAppraisalSection()
{
    CAppraisalSet set;
    const auto rows = historyRows(set, QStringLiteral("e-appraisal"), m_pEmployee->m_empid,
                                  QStringLiteral("rdate"), [](const CAppraisalSet& a) {
                                      return ListRow{{Date(a.m_rdate), historyYesNo(a.m_closed),
                                                      CReportFile::Text(a.m_doneby), Date(a.m_nextrdate)},
                                                     {a.m_notes, a.m_actionplan}};
                                  });
    ListSection(QStringLiteral("Appraisal"),
                QStringLiteral("#C#Review Date    ,Closed         ,Reviewed By    ,Next Review     ,\n"),
                rows, m_nBodyHeight);
}

void CRepEmployee::WriteAbsenceSection()
{
    CAbsenceSet set;
    const auto rows =
        historyRows(set, QStringLiteral("e-absence"), m_pEmployee->m_empid, QStringLiteral("datefrom"),
                    [](const CAbsenceSet& a) {
                        return ListRow{{CReportFile::Text(a.m_absreason), Date(a.m_datefrom),
                                        a.m_OpenEnded ? QString() : Date(a.m_dateto),
                                        QStringLiteral("~") + QString::asprintf("%0.2f", a.m_noofdays),
                                        a.m_OpenEnded ? QStringLiteral("Yes") : QString()},
                                       {a.m_comments}};
                    });
    ListSection(QStringLiteral("Absence"),
                QStringLiteral(
                    "#C#Reason                             ,Date From              ,Date To                "
                    ",Days                 ,Open  ,\n"),
                rows, m_nBodyHeight);
}

void CRepEmployee::WriteCarHistorySection()
{
    CCarHisSet set;
    const auto rows = historyRows(
        set, QStringLiteral("e-carhistory"), m_pEmployee->m_empid, QStringLiteral("DateIssued"),
        [](const CCarHisSet& c) {
            return ListRow{{Date(c.m_DateIssued), CReportFile::Text(c.m_Make), CReportFile::Text(c.m_Model),
                            CReportFile::Text(c.m_RegNo), Date(c.m_DateReturned), historyYesNo(c.m_Closed)},
                           {c.m_Details, c.m_ReturnNotes}};
        });
    ListSection(QStringLiteral("Car History"),
                QStringLiteral(
                    "#C#Date Issued       ,Make                   ,Model                  ,Registration    "
                    "      ,Returned       ,Closed           ,\n"),
                rows, m_nBodyHeight);
}

void CRepEmployee::WriteDisciplinarySection()
{
    CDiscipSet set;
    const auto rows = historyRows(
        set, QStringLiteral("e-discipline"), m_pEmployee->m_empid, QStringLiteral("ActDate"),
        [](const CDiscipSet& d) {
            return ListRow{{Date(d.m_ActDate), CReportFile::Text(d.m_ActType), Date(d.m_AppealDate),
                            historyYesNo(d.m_closed)},
                           {d.m_ProblemDesc, d.m_ActionTaken, d.m_AppealNotes, d.m_followupnotes}};
        });
    ListSection(
        QStringLiteral("Disciplinary"),
        QStringLiteral("#C#Action Date          ,Action Type                                ,Appeal Date     "
                       "      ,Closed        ,\n"),
        rows, m_nBodyHeight);
}

void CRepEmployee::WriteGrievanceSection()
{
    CGrievanceSet set;
    const auto rows = historyRows(set, QStringLiteral("e-griev"), m_pEmployee->m_empid,
                                  QStringLiteral("grdate"), [](const CGrievanceSet& g) {
                                      return ListRow{{Date(g.m_grdate), CReportFile::Text(g.m_ToBeActionedBy),
                                                      Date(g.m_ActionByDate), historyYesNo(g.m_closed)},
                                                     {g.m_details, g.m_ActionDescription, g.m_followupnotes}};
                                  });
    ListSection(QStringLiteral("Grievance"),
                QStringLiteral(
                    "#C#Grievance Date          ,To Be Actioned                                            "
                    ",Action Date           ,Closed        ,\n"),
                rows, m_nBodyHeight + m_nHeadingHeight);
}

const QList<CRepEmployee::JobRow>& CRepEmployee::Jobs()
{
    if (!m_jobs) {
        CJobSet set;
        m_jobs = historyRows(
            set, QStringLiteral("e-jobs"), m_pEmployee->m_empid, QStringLiteral("datefrom"),
            [](const CJobSet& j) {
                return JobRow{j.m_datefrom,   j.m_dateto,       j.m_position, j.m_period,      j.m_Shift,
                              j.m_SalaryBand, j.m_changereason, j.m_notes,    j.m_HoursPerWeek};
            },
            true);
    }
    return *m_jobs;
}

const QList<CRepEmployee::PayRow>& CRepEmployee::Pays()
{
    if (!m_pays) {
        CSalarySet set;
        m_pays = historyRows(
            set, QStringLiteral("e-payhist"), m_pEmployee->m_empid, QStringLiteral("datefrom"),
            [](const CSalarySet& p) {
                return PayRow{p.m_datefrom,     p.m_dateto, p.m_period, p.m_GradeCode,
                              p.m_changereason, p.m_notes,  p.m_pay};
            },
            true);
    }
    return *m_pays;
}

void CRepEmployee::WriteJobHistorySection()
{
    const bool hidden = IsPayHidden();
    const QList<JobRow>& jobs = Jobs();
    QList<ListRow> rows;
    // Oldest first.
    for (auto j = jobs.crbegin(); j != jobs.crend(); ++j) {
        QString pay = QStringLiteral("********");
        if (!hidden) {
            // The pay of the newest pay row that overlaps the job.
            const qsizetype at = DatedOverlapIndex(Pays(), j->datefrom, j->dateto);
            pay = at < 0 ? QStringLiteral("0.0") : Money(Pays().at(at).pay, true);
        }
        rows.append(ListRow{{Date(j->datefrom), Date(j->dateto), CReportFile::Text(j->position),
                             QStringLiteral("~") + pay, CReportFile::Text(j->period),
                             CReportFile::Text(j->changereason),
                             hidden ? QStringLiteral("********") : CReportFile::Text(j->band)},
                            {j->notes}});
    }
    ListSection(
        QStringLiteral("Job History"),
        QStringLiteral(
            "#C#Date From   ,Date To         ,Post                            ,Pay            ,Period  "
            "        ,Change Reason                                 ,Band                ,\n"),
        rows, m_nBodyHeight + m_nHeadingHeight);
}
