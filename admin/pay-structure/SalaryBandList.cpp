/*
 * Lists the salary bands and edits one band, refusing limits that would leave a job of the band
 * with pay outside them. On a save, TransferRecord validates the input, fills the recordset and
 * compares the two limits. JobsKeepWithinLimits then holds the band, walks its jobs and looks up
 * the pay of each through SalaryOfJob. For a user who may not see pay, the limits are masked, stay
 * as loaded and are not checked against the jobs.
 */
#include "SalaryBandList.h"

#include "DBException.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "HiddenPay.h"
#include "MessageBox.h"
#include "RecordHold.h"
#include "RfxHelpers.h"
#include "SalaryBandSet.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"
#include "ValueLimits.h"

#include <QLineEdit>

namespace {
const QString kJobsOfBand = QStringLiteral("[e-jobs] WHERE [e-jobs].SalaryBand = ?");

// The dates of the jobs of a band, to find each job's salary.
class BandJobSet : public CBaseSet
{
public:
    // One for each RFX call in DoFieldExchange.
    BandJobSet() { m_nFields = 3; }
    long m_empid = 0;
    QString m_datefrom;
    QString m_dateto;
    QString GetDefaultSQL() override { return QStringLiteral("[e-jobs]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_DateText(pFX, "[datefrom]", m_datefrom);
        RFX_DateText(pFX, "[dateto]", m_dateto);
    }
};

// The job's salary: the pay of the newest pay-history row of the employee that overlaps the
// job; 0 when there is none.
double SalaryOfJob(const BandJobSet& job)
{
    // A job without an end date accepts pay rows that end on or after its start, or have no end. A
    // job with an end date accepts rows that start by that date: for a job ending in March, with
    // pay rows from January and from May, the January row is used.
    const QString where =
        job.m_dateto.isEmpty()
            ? QStringLiteral(
                  "[e-payhist].empid = %1 and ([e-payhist].dateto >= #%2# or ([e-payhist].dateto IS NULL "
                  "OR [e-payhist].dateto = #1899-12-30 00:00:00#))")
                  .arg(job.m_empid)
                  .arg(job.m_datefrom)
            : QStringLiteral("[e-payhist].empid = %1 and [e-payhist].datefrom <= #%2#")
                  .arg(job.m_empid)
                  .arg(job.m_dateto);
    CTotalSet pay;
    // The rows come newest first, so only the first one is read.
    if (!OpenSet(QStringLiteral(
                     "SELECT [pay] AS [Total] FROM [e-payhist] WHERE %1 ORDER BY [e-payhist].datefrom DESC")
                     .arg(where),
                 &pay, CRecordset::forwardOnly, CRecordset::readOnly) ||
        pay.IsEOF())
        return 0;
    return pay.m_Total;
}

CodeListSpec SalaryBandSpec()
{
    CodeListSpec spec;
    spec.helpId = CSalaryBandDlg::IDD;
    spec.headings = QStringLiteral("Band         ,Description             ,");
    spec.selectSql = QStringLiteral("[v-salaryband] where [v-salaryband].SalaryBand = '%1'");
    spec.makeSet = [] { return std::make_unique<CSalaryBandSet>(); };
    spec.columns = {CodeColumn(&CSalaryBandSet::m_salaryband, CTypedListCtrl::kString),
                    CodeColumn(&CSalaryBandSet::m_description, CTypedListCtrl::kString)};
    spec.reinsertOnUpdate = true;
    spec.record = [](CBaseSet* set, const QString& mode) {
        CSalaryBandDlg dlg;
        dlg.m_strMode = mode;
        dlg.m_pSet = set;
        // The dialog's own default is 0, so a new band is marked as in use here.
        if (mode == QLatin1String("ADD"))
            dlg.m_nInUse = 1;
        return dlg.DoModal() == IDOK;
    };
    const QString inUse = QStringLiteral("This salary band is in use. Cannot delete.");
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("v-salaryband"), inUse);
    spec.deleteQuestion = QStringLiteral("Do you want to permanently delete this salary band ?");
    return spec;
}
} // namespace

CSalaryBandList::CSalaryBandList(QWidget* parent) : CCodeList(SalaryBandSpec(), parent) {}

CSalaryBandDlg::CSalaryBandDlg(QWidget* parent) : CBaseMaintDlg(IDD, parent) {}

void CSalaryBandDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_BAND, m_strBand);
    DDV_MaxChars(pDX, m_strBand, 50);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, 50);
    // Hidden limits take no part in the exchange in either direction. On display the mask is shown
    // instead; on a save the members keep the loaded amounts, so the mask text is never read back
    // as a number.
    if (!LimitsHidden()) {
        DDX_CurrencyEdit(pDX, IDC_LOWER, m_dLower);
        DDV_MinMaxDouble(pDX, m_dLower, ValueLimits::kPayLeast, ValueLimits::kPayMost);
        DDX_CurrencyEdit(pDX, IDC_UPPER, m_dUpper);
        DDV_MinMaxDouble(pDX, m_dUpper, ValueLimits::kPayLeast, ValueLimits::kPayMost);
    } else if (!pDX->m_bSaveAndValidate) {
        ShowMask(IDC_LOWER);
        ShowMask(IDC_UPPER);
    }
    DDX_Check(pDX, IDC_INUSE, m_nInUse);
    DDV_Required(pDX, IDC_BAND, QStringLiteral("Salary Band must be entered."));
    DDV_NoInvalidChars(pDX, IDC_BAND, m_strBand, 187);
}

bool CSalaryBandDlg::TransferRecord(bool save)
{
    auto* set = static_cast<CSalaryBandSet*>(m_pSet);
    if (!save) {
        m_strBand = set->m_salaryband;
        m_strDescription = set->m_description;
        m_dLower = set->m_lowersalarylimit;
        m_dUpper = set->m_uppersalarylimit;
        m_nInUse = set->m_inuse ? 1 : 0;
        return UpdateData(false);
    }
    // Nothing reaches the recordset until the typed values have passed DoDataExchange.
    if (!UpdateData(true))
        return false;
    set->m_salaryband = m_strBand;
    set->m_description = m_strDescription;
    set->m_lowersalarylimit = m_dLower;
    set->m_uppersalarylimit = m_dUpper;
    set->m_inuse = m_nInUse != 0;
    // Equal limits are allowed: 20000 to 20000 is a band with one permitted salary.
    if (m_dLower > m_dUpper) {
        AfxMessageBox(QStringLiteral("The lower salary band must not be greater than the upper salary band"),
                      MB_OK);
        return false;
    }
    // Limits kept as read leave every job as it was.
    return LimitsHidden() || JobsKeepWithinLimits();
}

// Needs m_strBand and both limits already taken from the controls, and a recordset with a
// connection, since the hold is made on that connection.
bool CSalaryBandDlg::JobsKeepWithinLimits()
{
    // The band held before its jobs' pay is read: a pay save holds the band while it checks
    // the pay against the limits, so whichever comes second waits and reads what the first
    // stored. A band deleted meanwhile is found by the update.
    try {
        (void)HoldRecord(*m_pSet->m_pDatabase, QStringLiteral("[v-salaryband]"), QStringLiteral("[SalaryBand]"),
                         m_strBand);
    } catch (const CDBException& e) {
        // Without the hold the pay could change while it is being checked, so the save is refused.
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    BandJobSet jobs;
    jobs.m_params = {m_strBand};
    // If the jobs cannot be read, the limits cannot be confirmed and the save does not go on.
    if (!OpenSet(kJobsOfBand, &jobs, CRecordset::dynaset,
                 CRecordset::readOnly))
        return false;
    // Both limits are inclusive, and the first job outside them ends the search. With 20000 to
    // 30000, a salary of 30000 passes and 30001 is refused. A job with no matching pay row counts
    // as 0, so it is refused as soon as the lower limit is above 0. A band without jobs passes.
    for (; !jobs.IsEOF(); jobs.MoveNext()) {
        const double salary = SalaryOfJob(jobs);
        if (salary < m_dLower || salary > m_dUpper) {
            AfxMessageBox(QStringLiteral("The new salary band will invalidate an existing employee record"),
                          MB_OK);
            return false;
        }
    }
    return true;
}

// Display, exchange and job check all ask this one function, so a masked limit is also an
// unchanged one.
bool CSalaryBandDlg::LimitsHidden() const
{
    // A band's limits bound the pay of everyone in the band. A new band's are the user's own.
    return HiddenPay::ForUser() && m_strMode != QLatin1String("ADD");
}

void CSalaryBandDlg::LockKeyFields()
{
    // The jobs refer to their band by this code, so a stored band's code is not editable here.
    GetDlgItem<QLineEdit>(IDC_BAND)->setReadOnly(true);
    GotoDlgCtrl(GetDlgItem(IDC_DESCRIPTION));
}
