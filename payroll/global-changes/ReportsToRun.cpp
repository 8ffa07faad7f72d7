#include "ReportsToRun.h"

#include "DBException.h"
#include "Database.h"
#include "OdbcStatement.h"
#include "ReportFile.h"
#include "ReportFonts.h"

#include <QVariant>

#include <utility>

CReportsToRun::CReportsToRun(long manager, QString managerName, QList<qint32> empids, bool preview)
    : m_manager(manager), m_managerName(std::move(managerName)), m_empids(std::move(empids)), m_bPreview(preview)
{
}

bool CReportsToRun::Run(CDatabase& db, const Progress& progress)
{
    m_lines.clear();
    m_error.clear();
    if (!m_bPreview && !db.BeginTrans()) {
        m_error = QStringLiteral("The transaction could not be started.");
        return false;
    }
    try {
        OdbcStatement read(db);
        read.prepare(db.rewrite(QStringLiteral(
            "SELECT [Surname], [Firstname], [DeptCode], [LocCode] FROM [Employee] WHERE [empid] = ?")));
        OdbcStatement write(db);
        write.prepare(db.rewrite(QStringLiteral("UPDATE [Employee] SET [ReportsTo] = ? WHERE [empid] = ?")));
        for (int index = 0; index < m_empids.size(); ++index) {
            const QVariant id = qlonglong(m_empids.at(index));
            read.bindParameters({id});
            read.execute();
            if (read.fetch()) {
                ReportsToLine line;
                line.empid = m_empids.at(index);
                line.surname = read.getText(1);
                line.firstname = read.getText(2);
                line.department = read.getText(3);
                line.location = read.getText(4);
                m_lines.push_back(std::move(line));
                read.closeCursor();
                if (!m_bPreview) {
                    write.bindParameters({qlonglong(m_manager), id});
                    write.execute();
                }
            } else {
                read.closeCursor();
            }
            if (progress)
                progress(index + 1, int(m_empids.size()));
        }
    } catch (const CDBException& e) {
        m_error = e.m_strError;
        if (!m_bPreview)
            db.Rollback();
        m_lines.clear();
        return false;
    }
    if (!m_bPreview && !db.CommitTrans()) {
        m_lines.clear();
        m_error = QStringLiteral("The database did not commit the changes.");
        return false;
    }
    return true;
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
        file.WriteRow(CReportFile::Row(u"#L#", cells), fonts.m_nBodyHeight);
    }
}
