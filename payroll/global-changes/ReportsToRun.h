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
// [ReportsTo] in one transaction, so a refusal anywhere changes nobody. An employee deleted
// or made a leaver since he was chosen is left out, with the reason; one moved out of the
// user's access stops the run.
// Runs on the connection given, on any thread.
class CReportsToRun
{
public:
    // access: the user's condition over [Employee] (UserAccessFilter), empty for no limit.
    CReportsToRun(long manager, QString managerName, QList<qint32> empids, QString access, bool preview);

    using Progress = std::function<void(int done, int total)>;
    bool Run(CDatabase& db, const Progress& progress = {});
    void WriteReport(CReportFile& file, const CReportFonts& fonts, const QString& organisation) const;

    bool IsPreview() const { return m_bPreview; }
    const std::vector<ReportsToLine>& Lines() const { return m_lines; }
    const std::vector<ReportsToLine>& NotUpdated() const { return m_notUpdated; }
    const QString& Error() const { return m_error; }
    // Said when the manager chosen has gone, before the run or while it holds him.
    static QString ManagerDeletedMessage();

private:
    // Holds them all before the run reads; false (Error says why) when the manager is gone or
    // has left.
    bool HoldEmployeesAndManager(CDatabase& db);

    long m_manager;
    QString m_managerName;
    QList<qint32> m_empids;
    QString m_access;
    bool m_bPreview;
    std::vector<ReportsToLine> m_lines;
    std::vector<ReportsToLine> m_notUpdated;
    QString m_error;
};
