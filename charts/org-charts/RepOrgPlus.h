#pragma once

#include "CommandHelpTarget.h"
#include "FormView.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QVariant>
#include <optional>
#include <vector>

class COrgChartFile;

// Export Organisation Chart: the active employees of a department and location choice, and
// who reports to whom, as a comma-delimited file for an organisation-charting program.
// Managers are written before the employees whose lines name them; each employee once.
class CRepOrgPlus : public CFormView, public CCommandHelpTarget
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 276,
        IDC_LOCATION = 1203,
        IDC_DEPARTMENT = 1199,
        IDC_JOB_TITLES = 1357,
        IDC_REPORTS_TO = 1358,
        IDC_EXPORT = 1212,
        IDC_CLOSE = 8,
    };
    explicit CRepOrgPlus(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnExport();
    bool OnCommandHelp(unsigned context) override;

    // The condition (" WHERE ...") on [Employee] for the chosen department and location:
    // current employees the logged-in user may see, by the user's access condition; the chosen
    // codes are added to values for its ? markers.
    static QString EmployeeCondition(const QString& dept, const QString& loc, const QString& access,
                                     std::vector<QVariant>& values);

private:
    bool IsWritten(long id) const { return m_written.contains(id); }
    // Writes the manager's line (and those of the managers above it inside the selection)
    // unless written already; false when the manager is not in the file. chain holds the
    // employees whose lines wait for this one, so a reporting cycle is cut, not followed.
    bool WriteManager(long manager, COrgChartFile& file, QList<long>& chain);
    // The post column: a comma, then the post of the job held today, quoted, if any.
    static void WritePost(const std::optional<QString>& position, COrgChartFile& file);
    // The file's lines, off the window's thread (CReportWork): by the choices the form
    // showed when the export began.
    void WriteChart(COrgChartFile& file);

    // An employee as the export reads him: his post, when he holds a job today.
    struct Person
    {
        long id = 0;
        QString firstname, surname, deptCode, locCode;
        std::optional<QString> position;
        long reportsTo = 0;
    };
    // The employees of the statement (on COrgChartPersonSet's table part), each once.
    QList<Person> ReadPeople(const QString& sql, const std::vector<QVariant>& values = {});
    QHash<long, Person> m_managers; // the managers a line may name, by id
    QSet<long> m_written;
    QStringList m_cycles;
    bool m_failed = false;
    QString m_dept, m_loc;
    bool m_jobTitles = false;
    bool m_reportsTo = false;
};
