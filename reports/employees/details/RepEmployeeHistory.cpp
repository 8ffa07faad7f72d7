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

namespace {

QString historyYesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

// Like the other list sections here, it turns each record into cells in the order of the heading's
// columns, followed by its memos. A column added to one must be added to the other at the same
// place.
void CRepEmployee::WriteBenefits2Section()
{
    // RowsOf builds a reader from this lambda at the first ask and keeps it in m_tables for the
    // following employees. It may capture the view, which owns that table, but must not refer to
    // locals of this method. Money needs the view to know whether this is an export.
    const auto rows =
        HistoryRowsOf<ListRow, CBenefitSet>(QStringLiteral("e-benefit"), QStringLiteral("[StartDate]"),
                    [this](const CBenefitSet& b) {
                        // Free text goes through CReportFile::Text, while the figures carry a
                        // leading "~" and are put in as they are.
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
    // Each review is followed by two memos, the notes and then the action plan, each wrapped over
    // the page width under the row.
    const auto rows = HistoryRowsOf<ListRow, CAppraisalSet>(QStringLiteral("e-appraisal"), QStringLiteral("[rdate]"), [](const CAppraisalSet& a) {
                                      return ListRow{{Date(a.m_rdate), historyYesNo(a.m_closed),
                                                      CReportFile::Text(a.m_doneby), Date(a.m_nextrdate)},
                                                     {a.m_notes, a.m_actionplan}};
                                  });
    ListSection(QStringLiteral("Appraisal"),
                QStringLiteral("#C#Review Date    ,Closed         ,Reviewed By    ,Next Review     ,\n"),
                rows, m_nBodyHeight);
}

// An open-ended absence shows no end date, even if one is stored, and "Yes" in the Open column;
// otherwise the end date shows and that column stays empty. The days have two decimals, so 2.5 is
// written as "~2.50".
void CRepEmployee::WriteAbsenceSection()
{
    const auto rows =
        HistoryRowsOf<ListRow, CAbsenceSet>(QStringLiteral("e-absence"), QStringLiteral("[datefrom]"),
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
    // The two memos keep the order of events: the details of the car, then the notes on its
    // return.
    const auto rows = HistoryRowsOf<ListRow, CCarHisSet>(QStringLiteral("e-carhistory"), QStringLiteral("[DateIssued]"),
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
    // The four memos follow the course of the case, from problem to follow-up. Their order in this
    // list is the order on the page, and nothing labels them there.
    const auto rows = HistoryRowsOf<ListRow, CDiscipSet>(QStringLiteral("e-discipline"), QStringLiteral("[ActDate]"),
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
    // The rows ask for a heading height besides their own line, so a row moves to the next page
    // earlier than in the sections that ask for a body height only.
    const auto rows = HistoryRowsOf<ListRow, CGrievanceSet>(QStringLiteral("e-griev"), QStringLiteral("[grdate]"), [](const CGrievanceSet& g) {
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

// Keeps the employee's rows until WriteEmployeeDetails resets them, so the returned reference must
// not be held over to the next employee. An employee without jobs gives an empty list, which
// counts as read and is not asked for again.
const QList<CRepEmployee::JobRow>& CRepEmployee::Jobs()
{
    if (!m_jobs) {
        // Read this table only through here. The readers are found by table name, and the any_cast
        // in RowsOf expects the row type of the first ask: asking for "e-jobs" as ListRow as well
        // would throw std::bad_any_cast.
        m_jobs = HistoryRowsOf<JobRow, CJobSet>(QStringLiteral("e-jobs"), QStringLiteral("[datefrom] DESC"),
            [](const CJobSet& j) {
                // Filled by position, in the order JobRow declares its fields. Eight of them are
                // strings, so a swapped pair would compile and show up only in the printed report.
                return JobRow{j.m_datefrom,   j.m_dateto,       j.m_position, j.m_period,      j.m_Shift,
                              j.m_SalaryBand, j.m_changereason, j.m_notes,    j.m_HoursPerWeek};
            });
    }
    return *m_jobs;
}

// Works as Jobs() does, for the pay rows. The descending order matters to the job history, which
// takes the newest overlapping row.
const QList<CRepEmployee::PayRow>& CRepEmployee::Pays()
{
    if (!m_pays) {
        m_pays = HistoryRowsOf<PayRow, CSalarySet>(QStringLiteral("e-payhist"), QStringLiteral("[datefrom] DESC"),
            [](const CSalarySet& p) {
                // Also filled by position, with the amount last as in PayRow.
                return PayRow{p.m_datefrom,     p.m_dateto, p.m_period, p.m_GradeCode,
                              p.m_changereason, p.m_notes,  p.m_pay};
            });
    }
    return *m_pays;
}

// Pairs each job with a pay found by dates, as the job rows hold no amount of their own. When pay
// is hidden, both the amount and the salary band are masked, and the pay rows are not read here at
// all.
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
            // A negative index means that no pay row overlaps; the cell then shows the fixed text
            // "0.0", which does not go through Money.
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
