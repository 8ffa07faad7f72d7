#include "ReportsToRun.h"

#include "Database.h"
#include "EmployeeHold.h"
#include "GlobalChangeTransaction.h"
#include "OdbcStatement.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "UserAccess.h"

#include <QStringList>
#include <QVariant>

#include <utility>

CReportsToRun::CReportsToRun(long manager, QString managerName, QList<qint32> empids, QString access, bool preview)
    : m_manager(manager), m_managerName(std::move(managerName)), m_empids(std::move(empids)),
      m_access(std::move(access)), m_bPreview(preview)
{
}

bool CReportsToRun::Run(CDatabase& db, const Progress& progress)
{
    m_lines.clear();
    m_notUpdated.clear();
    m_stopped = false;
    const int total = int(m_empids.size());
    if (m_bPreview) {
        const bool ok = RunGlobalChange(db, false, m_error, [&] {
            return ChosenWithinAccess(db, m_empids, m_access, m_error) && Change(db, m_empids, progress, 0);
        });
        if (!ok) {
            m_lines.clear();
            m_notUpdated.clear();
        }
        return ok;
    }
    // An empty list changes nobody, but the manager is still found there and working.
    if (m_empids.isEmpty())
        return RunGlobalChange(db, true, m_error, [&] { return HoldEmployeesAndManager(db, {}); });
    // A list the user may no longer reach as a whole is refused before any change; each
    // batch checks its own employees again under their hold.
    if (!RunGlobalChange(db, false, m_error, [&] { return ChosenWithinAccess(db, m_empids, m_access, m_error); }))
        return false;
    // Each batch is a transaction that holds its employees and the manager, finds him still
    // there and working, and changes them: another user's save waits for one batch at most.
    std::size_t lines = 0;
    std::size_t notUpdated = 0;
    int reached = 0;
    const bool ok = RunInBatches(
        db, total, kLeastBatch, m_error, reached,
        [&](int first, int end) {
            lines = m_lines.size();
            notUpdated = m_notUpdated.size();
            const QList<qint32> empids = m_empids.mid(first, end - first);
            return HoldEmployeesAndManager(db, empids) && ChosenWithinAccess(db, empids, m_access, m_error) &&
                   Change(db, empids, {}, first);
        },
        [&](int done) {
            if (progress)
                progress(done, total);
        });
    if (!ok) {
        // The batches before stay changed: the audit lists them, and the same change run
        // again gives the rest their manager.
        m_lines.resize(lines);
        m_notUpdated.resize(notUpdated);
        m_stopped = reached > 0;
    }
    return ok;
}

bool CReportsToRun::Change(CDatabase& db, const QList<qint32>& empids, const Progress& progress, int done)
{
    OdbcStatement read(db);
    read.prepare(db.rewrite(QStringLiteral(
        "SELECT [Surname], [Firstname], [DeptCode], [LocCode], [left] FROM [Employee] WHERE [empid] = ?")));
    OdbcStatement write(db);
    write.prepare(db.rewrite(QStringLiteral("UPDATE [Employee] SET [ReportsTo] = ? WHERE [empid] = ?")));
    for (int index = 0; index < empids.size(); ++index) {
        const QVariant id = qlonglong(empids.at(index));
        read.bindParameters({id});
        read.execute();
        // The search lists no leaver: one found here was made a leaver after he was chosen,
        // and keeps his manager. He and one deleted meanwhile are listed with the reason.
        ReportsToLine line;
        line.empid = empids.at(index);
        if (read.fetch()) {
            line.surname = read.getText(1);
            line.firstname = read.getText(2);
            line.department = read.getText(3);
            line.location = read.getText(4);
            if (read.getFlag(5))
                line.reason = QStringLiteral("Employee is marked as a leaver.");
        } else {
            line.reason = QStringLiteral("Employee has been deleted.");
        }
        read.closeCursor();
        const bool update = line.reason.isEmpty();
        (update ? m_lines : m_notUpdated).push_back(std::move(line));
        if (update && !m_bPreview) {
            write.bindParameters({qlonglong(m_manager), id});
            write.execute();
        }
        if (progress)
            progress(done + index + 1, int(m_empids.size()));
    }
    return true;
}

bool CReportsToRun::HoldEmployeesAndManager(CDatabase& db, const QList<qint32>& empids)
{
    // The employees and the manager, in one statement in id order: a save of one of them
    // waits for the batch or the batch for it, and a delete of the manager cannot come
    // between the batch's check of him and its commit.
    QStringList ids{QString::number(m_manager)};
    for (qint32 empid : empids)
        ids << QString::number(empid);
    HoldEmployees(db, QStringLiteral("[Employee].[empid] IN (%1)").arg(ids.join(QStringLiteral(", "))));
    OdbcStatement manager(db);
    // His leaving read here too: the page found him working before a leaver save of another
    // user's, under way then, was committed.
    manager.prepare(db.rewrite(QStringLiteral("SELECT [left] FROM [Employee] WHERE [empid] = ?")));
    manager.bindParameters({qlonglong(m_manager)});
    manager.execute();
    if (!manager.fetch())
        m_error = ManagerDeletedMessage();
    else if (manager.getFlag(1))
        m_error = QStringLiteral("The new manager has been made a leaver by another user.");
    else
        return true;
    return false;
}

QString CReportsToRun::ManagerDeletedMessage()
{
    return QStringLiteral("The new manager has been deleted by another user.");
}

void CReportsToRun::WriteReport(CReportFile& file, const CReportFonts& fonts, const QString& organisation) const
{
    const QString head =
        QStringLiteral("#T#") + CReportFile::SafeCell(organisation) +
        QStringLiteral("\n#T#Global 'Reports To' Update Audit Report") +
        (m_bPreview ? QStringLiteral(" (No Changes Made)\n\n") : QStringLiteral("\n\n")) +
        QStringLiteral("#E#New Manager: %1 - ").arg(m_manager) + CReportFile::SafeCell(m_managerName) +
        QStringLiteral("\n\n\n#C#Employee ID,Surname                            ,Forename                              "
                       ",Department                              ,Location                                ,\n");
    const int start = fonts.m_nSectionHeight + 5 * fonts.m_nBodyHeight + 2 * fonts.m_nHeadingHeight +
                      2 * fonts.m_nTitleHeight;
    file.WriteReportLine(head);
    file.SetPosition(start);
    file.SetRestart(head, start);
    for (const ReportsToLine& line : m_lines) {
        QStringList cells{QStringLiteral("~%1").arg(line.empid), CReportFile::Text(line.surname),
                          CReportFile::Text(line.firstname), CReportFile::Text(line.department),
                          CReportFile::Text(line.location)};
        file.WriteRow(CReportFile::Row(u"#L#", cells), fonts.m_nBodyHeight, 4, false);
    }
    if (m_notUpdated.empty())
        return;
    // Those left out follow under their reason, in a section that starts a page of its own
    // when its titles would not fit with its first row.
    const QString notUpdated =
        QStringLiteral("\n#E#Employees Not Updated\n\n#C#Employee ID,Surname                            ,Forename      "
                       "                        ,Reason                                                              ,\n");
    const QString restart = head.left(head.lastIndexOf(QStringLiteral("\n#C#")) + 1) + notUpdated.mid(1);
    file.SetRestart(restart, start + fonts.m_nSectionHeight + fonts.m_nBodyHeight);
    const int sectionHeight = 2 * fonts.m_nBodyHeight + fonts.m_nSectionHeight + fonts.m_nHeadingHeight;
    if (file.NeedsNewPageForHeading(sectionHeight, fonts.m_nBodyHeight, 4, false)) {
        file.NewPage();
    } else {
        file.WriteReportLine(notUpdated);
        file.Advance(sectionHeight);
    }
    for (const ReportsToLine& line : m_notUpdated) {
        QStringList cells{QStringLiteral("~%1").arg(line.empid), CReportFile::Text(line.surname),
                          CReportFile::Text(line.firstname), CReportFile::Text(line.reason)};
        file.WriteRow(CReportFile::Row(u"#L#", cells), fonts.m_nBodyHeight, 4, false);
    }
}
