#include "PayrollExport.h"

#include "DBException.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "OrganisationName.h"
#include "PayrollExportFiles.h"
#include "PayrollSet.h"
#include "SavePause.h"
#include "SavedFile.h"
#include "StandardExchange.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// What the user is told of an earlier export's file, recorded as sent for path, that is still
// beside it, hidden, since its export ended before the file took the name.
QString LeftFileSaid(const QString& path, const QFileInfo& file)
{
    return QStringLiteral("An earlier payroll export to %1 was recorded as sent, but ended before its file took "
                          "that name: the file it wrote is still beside it, hidden, as %2 (written %3).\n\n")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(file.absoluteFilePath()),
             file.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
}

// What the user is to do with such a file once a later export to path is recorded as sent,
// which that file must not replace; later names that export.
QString OvertakenFileSaid(const QString& later, const QString& path, const QFileInfo& file)
{
    return QStringLiteral("%1 has been recorded as sent since, so that file cannot take its place: give the payroll "
                          "%3 as well as %2, then move or delete %3.")
        .arg(later, QDir::toNativeSeparators(path), QDir::toNativeSeparators(file.absoluteFilePath()));
}

// An export whose end came between its commit and its file's taking the name left the file
// it sent hidden beside the name: said before the next export to that name, which may give
// it the name. A hidden file a live export is writing is left alone; one of an export that
// recorded nothing as sent (its end came before its commit: the next export sends its lines
// again) is removed. One a later committed export to the name has overtaken is said, never given
// the name. False when this export is not to run now.
bool OfferLeftFile(CDatabase& db, const QString& path)
{
    const QFileInfoList stages = CSavedFile::LeftStages(path);
    // A committed export still giving its file the name (stopped there, a slow share) would
    // rename it over the newest file, whose lines came after its: the newest waits until it
    // has. One not live now never renames again, so this is asked once, before the question.
    const bool earlierNaming = std::any_of(stages.begin(), stages.end(), [&](const QFileInfo& file) {
        return !CSavedFile::LeftStage(file.absoluteFilePath()).Free() &&
               PayrollExportFiles::Recorded(db, file.absoluteFilePath()) != PayrollExportFiles::Left::NotRecorded;
    });
    for (const QFileInfo& file : stages) {
        CSavedFile::LeftStage left(file.absoluteFilePath());
        if (!left.Free())
            continue;
        const PayrollExportFiles::Left recorded = PayrollExportFiles::Recorded(db, file.absoluteFilePath());
        // Its export's end came before its commit: its lines were never recorded as sent, and
        // this export sends them again. What stays of it is a whole payroll file of personal data.
        if (recorded == PayrollExportFiles::Left::NotRecorded) {
            left.Remove();
            continue;
        }
        if (recorded == PayrollExportFiles::Left::Waiting && earlierNaming)
            continue;
        const QString name = QDir::toNativeSeparators(path);
        const QString hidden = QDir::toNativeSeparators(file.absoluteFilePath());
        const QString said = LeftFileSaid(path, file);
        // A later export to the name has committed since: the name holds (or waits for) its
        // lines, which are recorded as sent too, so the earlier file is only said, never named.
        if (recorded == PayrollExportFiles::Left::Overtaken) {
            const int answer = AfxMessageBox(
                said + OvertakenFileSaid(QStringLiteral("A later export to %1").arg(name), path, file) +
                    QStringLiteral("\n\nOK runs this export and leaves %1 where it is.").arg(hidden),
                MB_OKCANCEL | MB_ICONEXCLAMATION);
            if (answer != IDOK)
                return false;
            continue;
        }
        const QString asked = CSavedFile::NameHolds(path);
        const int answer = AfxMessageBox(
            said + QStringLiteral("Its lines are recorded as sent, and a \"Changes\" export will not send them "
                                  "again.\n\nGive that file the name %1 now, in place of what the name holds? No "
                                  "runs this export and leaves the file where it is.")
                       .arg(name),
            MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
        if (answer == IDNO)
            return true;
        if (answer != IDYES)
            return false;
        // Another export may have given the name its own file, or recorded one for it, while
        // the user read: its lines are recorded as sent and are in no other file.
        // Another program may have removed, replaced or changed the hidden file too: the user is told
        // where it is only while it is there.
        const QString gone =
            QStringLiteral("another program has removed, replaced or changed %1 since").arg(hidden);
        // Claimed before the checks: a later export that commits from now on waits for this
        // rename before naming its own file, which the earlier file would otherwise replace.
        // One that has made its last check of the name already names its own file next: this
        // file, recorded as sent, then stays beside it, for the next export to say.
        if (!left.Claim()) {
            AfxMessageBox(QStringLiteral("Another export to %1 is giving that name its own file just now: the "
                                         "earlier export's file was not given the name, and is still %2.")
                              .arg(name, hidden),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (CSavedFile::NameHolds(path) != asked ||
            PayrollExportFiles::Recorded(db, file.absoluteFilePath()) != PayrollExportFiles::Left::Waiting) {
            left.Unclaim();
            AfxMessageBox(
                QStringLiteral("%1 has been written since the question was asked, by another export or "
                               "another program: the earlier export's file was not given that name, and "
                               "%2.")
                    .arg(name, left.StillThere() ? QStringLiteral("is still %1").arg(hidden) : gone),
                MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        PauseBeforeWrite();
        QString reason;
        const bool named = left.TakeName(path, &reason);
        left.Unclaim();
        if (!named) {
            AfxMessageBox(
                left.StillThere()
                    ? CSavedFile::Message(QStringLiteral("The earlier export's file could not take the "
                                                         "name %1; it is still %2.")
                                              .arg(name, hidden),
                                          reason)
                    : QStringLiteral("The earlier export's file was not given the name %1: %2 the question "
                                     "was asked.")
                          .arg(name, gone),
                MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        PayrollExportFiles::Forget(db, file.absoluteFilePath());
        AfxMessageBox(
            QStringLiteral("%1 now holds the file of the earlier export. Export again once the payroll "
                           "has read it.")
                .arg(name),
            MB_OK);
        return false;
    }
    return true;
}

} // namespace

CPayrollExport::CPayrollExport(QWidget* parent) : CPayrollRunView(IDD, IDC_EXPORT_PAYROLL, parent)
{
    OnCommand(IDC_EXPORT_PAYROLL, &CPayrollExport::OnExport);
}

CPayrollExport::~CPayrollExport() = default;

void CPayrollExport::OnInitialUpdate()
{
    CBaseView::OnInitialUpdate();
    InitPayrollForm();
    m_pProfileCombo = GetDlgItem<CLookupCombo>(IDC_PROFILE);
    CPayrollSet profiles;
    m_pProfileCombo->FillFromRecordset(profiles, &profiles.m_Name, 0, QString(), false, true);
    BindNoColumn(m_pProfileCombo);
    m_nExport = 0;
    m_nFutureStarters = 0;
    UpdateData(false);
}

void CPayrollExport::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_FUTURE_STARTERS, m_nFutureStarters);
    DDX_Radio(pDX, IDC_ALL, m_nExport);
    if (pDX->m_bSaveAndValidate) {
        m_strProfile = m_pProfileCombo ? m_pProfileCombo->currentText() : QString();
        DDV_Required(
            pDX, IDC_PROFILE,
            QStringLiteral("You must define a Payroll Export profile before the export can be run."));
    }
}

void CPayrollExport::OnExport()
{
    if (IsRunning() || !PayrollInUse() || !UpdateData(true))
        return;
    const QString path = PayrollFileDialog(false, QStringLiteral("Payroll Export File"));
    if (path.isEmpty())
        return;
    CKybApp* app = CKybApp::instance();
    CDatabase* shared = app ? app->GetDatabase(false) : nullptr;
    try {
        if (shared && !OfferLeftFile(*shared, path))
            return;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const bool existed = QFileInfo::exists(path);
    PayrollExportCriteria criteria;
    criteria.profile = m_strProfile;
    criteria.qualifier = Qualifier();
    criteria.futureStarters = m_nFutureStarters != 0;
    criteria.changesOnly = m_nExport == 1;
    criteria.path = path;
    auto run = std::make_shared<CPayrollExportRun>(criteria);
    run->WhileWaiting([this](const QString& why) { SayWhileRunning(why); });
    StartRun(
        [run, cancelled = CancelCheck()](CDatabase& db, const Progress& progress) {
            return run->Export(db, progress, cancelled);
        },
        [this, run, path, existed](bool ok, const QString& error) {
            if (!ok && run->WasCancelled()) {
                const QString name = QDir::toNativeSeparators(path);
                AfxMessageBox(
                    QStringLiteral("The payroll export was cancelled: nothing was recorded as sent, and %1.")
                        .arg(existed ? QStringLiteral("%1 was left as it was").arg(name)
                                     : QStringLiteral("no file %1 was written").arg(name)),
                    MB_OK | MB_ICONINFORMATION);
                return;
            }
            if (!ok) {
                AfxMessageBox(error.isEmpty() ? run->Error() : error, MB_OK | MB_ICONEXCLAMATION);
                return;
            }
            m_lastRun = run;
            const QString nothing = run->NothingExported();
            if (!nothing.isEmpty()) {
                // An audit of nothing has nothing to show: the message has said why.
                AfxMessageBox(nothing + (existed ? QStringLiteral(" The file %1 was left as it was.")
                                                 : QStringLiteral(" No file %1 was written."))
                                            .arg(QDir::toNativeSeparators(path)),
                              MB_OK | MB_ICONEXCLAMATION);
                return;
            }
            // A Cancel that came once the export was stored could not take it back.
            QString complete = CancelRequested() ? QStringLiteral("Payroll Export Complete. The Cancel came after "
                                                                  "the export was stored, too late to take it back.")
                                                 : QStringLiteral("Payroll Export Complete.");
            // An earlier export it waited for ended before its file took the name: that file's
            // lines are recorded as sent and are in no other file.
            for (const QString& earlier : run->LeftBehind())
                complete += QStringLiteral("\n\n") + LeftFileSaid(path, QFileInfo(earlier)) +
                            OvertakenFileSaid(QStringLiteral("This export"), path, QFileInfo(earlier));
            AfxMessageBox(complete, MB_OK);
            OnOK();
        });
}

void CPayrollExport::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_lastRun && BeginReport(pDC, pInfo)) {
        m_lastRun->WriteReport(GetReportFile(), *this, GetOrganisationName());
        EndReport(pInfo);
    }
    CBaseView::OnPrint(pDC, pInfo);
}
