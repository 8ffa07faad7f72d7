#pragma once

#include "CommandHelpTarget.h"
#include "FormView.h"

#include <QList>
#include <QSet>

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

    // The employee set's table and condition for the chosen department and location: current
    // employees the logged-in user may see.
    static QString BuildEmployeeFilter(const QString& dept, const QString& loc);

private:
    bool IsWritten(long id) const { return m_written.contains(id); }
    // Writes the manager's line (and those of the managers above it inside the selection)
    // unless written already; false when the manager is not in the file. chain holds the
    // employees whose lines wait for this one, so a reporting cycle is cut, not followed.
    bool WriteManager(long manager, COrgChartFile& file, QList<long>& chain);
    void WriteCurrentPost(long employee, COrgChartFile& file);
    bool JobTitles() const;

    QSet<long> m_written;
    QStringList m_cycles;
    bool m_failed = false;
};
