#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <vector>

class CDatabase;
class CReportFile;
class CReportFonts;

struct ReportsToLine
{
    long empid = 0;
    QString surname;
    QString firstname;
    QString department;
    QString location;
    QString reason; // empty for an employee who is (or would be) given the manager
};

// Gives many employees one new manager: a preview lists them; the update sets their
// [ReportsTo] in batches, each a transaction that holds its employees and the manager: a
// refusal takes back the batch under way, the batches before it stay, and the same change
// run again gives the rest their manager. An employee deleted or made a leaver since he was
// chosen is left out, with the reason; one moved out of the user's access stops the run.
// Runs on the connection given, on any thread.
class CReportsToRun
{
public:
    // access: the user's condition over [Employee] (UserAccessFilter), empty for no limit.
    CReportsToRun(long manager, QString managerName, QList<qint32> empids, QString access, bool preview);

    using Progress = std::function<void(int done, int total)>;
    // False when the database refused (Error says why): the batch under way, and every one
    // after it, has changed nobody; Stopped() tells whether the batches before it were
    // written, and Lines() then lists the employees they changed. Progress is told as each
    // batch commits.
    bool Run(CDatabase& db, const Progress& progress = {});
    // Whether a Run that failed had changed the employees of its first batches.
    bool Stopped() const { return m_stopped; }
    void WriteReport(CReportFile& file, const CReportFonts& fonts, const QString& organisation) const;

    bool IsPreview() const { return m_bPreview; }
    const std::vector<ReportsToLine>& Lines() const { return m_lines; }
    const std::vector<ReportsToLine>& NotUpdated() const { return m_notUpdated; }
    const QString& Error() const { return m_error; }
    // Said when the manager chosen has gone, before the run or while it holds him.
    static QString ManagerDeletedMessage();

private:
    // Holds the employees and the manager before the batch reads; false (Error says why) when
    // the manager is gone or has left.
    bool HoldEmployeesAndManager(CDatabase& db, const QList<qint32>& empids);
    // Reads the employees and, for an update, gives them the manager; progress from done.
    bool Change(CDatabase& db, const QList<qint32>& empids, const Progress& progress, int done);

    long m_manager;
    QString m_managerName;
    QList<qint32> m_empids;
    QString m_access;
    bool m_bPreview;
    std::vector<ReportsToLine> m_lines;
    std::vector<ReportsToLine> m_notUpdated;
    QString m_error;
    bool m_stopped = false;
};
