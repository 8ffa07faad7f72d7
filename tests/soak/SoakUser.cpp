#include "SoakUser.h"

#include "DocTemplates.h"
#include "EmpDoc.h"
#include "EmpPageTable.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "HistoryPage.h"
#include "HistoryRecordDlg.h"
#include "KybApp.h"
#include "MainFrame.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "PayHistoryDlg.h"
#include "ProfileSet.h"
#include "PropertySheetEX.h"
#include "SystemParameters.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace {

// Every saved row starts after the company's history: a day further for each quarter
// second of the run, so that later saves take later dates, as a day's work does, and two
// users on one employee within the same moment pick the same or neighbouring days.
QDate SoakRowDate(qint64 epochMs, int jitterDays)
{
    const qint64 since = QDateTime::currentMSecsSinceEpoch() - epochMs;
    return QDate::currentDate().addDays(30 + since / 250 - jitterDays);
}

} // namespace

SoakUser::SoakUser(Options options)
    : m_options(std::move(options)), m_log(m_options.logPath), m_random(static_cast<unsigned>(m_options.user) * 7919u)
{
}

int SoakUser::Run()
{
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "soak user %d: cannot write %s\n", m_options.user, qPrintable(m_options.logPath));
        return 2;
    }
    SetMessageBoxHook([this](const QString& text, unsigned) {
        m_messages << text;
        return IDOK;
    });
    CKybApp app;
    app.SetDataSourceName(m_options.connect);
    app.SetUserInitials(QStringLiteral("S%1").arg(m_options.user));
    app.SetUserName(QStringLiteral("Soak user %1").arg(m_options.user));
    app.SetUserProfile(std::make_shared<CProfileSet>());
    CMainFrame frame(app);
    if (!frame.LoadFrame(128)) {
        std::fprintf(stderr, "soak user %d: the main frame could not be made\n", m_options.user);
        return 2;
    }
    RegisterDocTemplates(app);
    frame.show();
    if (!GetSystemParameters().Load()) {
        std::fprintf(stderr, "soak user %d: the system parameters were not read: %s\n", m_options.user,
                     qPrintable(m_messages.join(QStringLiteral(" | "))));
        return 2;
    }
    std::uniform_int_distribution<int> pause(20, 250);
    std::uniform_int_distribution<int> which(0, 1);
    while (QDateTime::currentMSecsSinceEpoch() < m_options.endMs) {
        if (which(m_random) == 0)
            AddHistoryRow(app, EmpPage::SalaryHistory, QStringLiteral("pay"));
        else
            AddHistoryRow(app, EmpPage::JobHistory, QStringLiteral("job"));
        QThread::msleep(static_cast<unsigned long>(pause(m_random)));
    }
    app.CloseAllDocuments(true);
    app.CloseDatabases();
    SetMessageBoxHook({});
    return 0;
}

QString SoakUser::NextTag(const QString& action)
{
    return QStringLiteral("soak u%1 %2 %3").arg(m_options.user).arg(action).arg(++m_saves);
}

CEmpView* SoakUser::OpenRecord(long empid)
{
    OpenEmployeeRecord(empid, -1);
    CEmpDoc* doc = FindOpenEmployeeDoc(empid);
    return doc ? doc->GetEmpView() : nullptr;
}

// The user opens the employee's record window, goes to the history page, presses Add, types
// the start, the pay and a note, and presses OK; a refused save is cancelled.
void SoakUser::AddHistoryRow(CKybApp& app, EmpPage page, const QString& action)
{
    std::uniform_int_distribution<int> pick(0, static_cast<int>(m_options.employees.size()) - 1);
    std::uniform_int_distribution<int> jitter(0, 3);
    std::uniform_int_distribution<int> cents(100000, 300000);
    SoakEntry entry;
    entry.user = m_options.user;
    entry.action = action;
    entry.empid = m_options.employees.at(pick(m_random));
    entry.tag = NextTag(action);
    entry.amount = cents(m_random) / 100.0;
    m_messages.clear();
    CEmpView* view = OpenRecord(entry.empid);
    auto* history = view ? dynamic_cast<CHistoryPage*>(view->GetPage(page)) : nullptr;
    if (!history || !view->GetSheet()->SetActivePage(history)) {
        entry.outcome = SoakEntry::Outcome::Refused;
        entry.messages = m_messages;
        entry.messages.prepend(QStringLiteral("(the record window or its page did not open)"));
        Log(entry);
        app.CloseAllDocuments(true);
        return;
    }
    QCoreApplication::processEvents();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CHistoryRecordDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        shown = true;
        const QDate from = SoakRowDate(m_options.epochMs, jitter(m_random));
        entry.from = from.toString(Qt::ISODate);
        qobject_cast<CMaskedEdit*>(dlg->GetDlgItem(CPayHistoryDlg::IDC_FROM))
            ->SetData(from.toString(QStringLiteral("dd/MM/yyyy")));
        dlg->SetDlgItemText(CPayHistoryDlg::IDC_PAY, QString::number(entry.amount, 'f', 2));
        dlg->SetDlgItemText(CPayHistoryDlg::IDC_NOTES, entry.tag);
        const int before = static_cast<int>(m_messages.size());
        QElapsedTimer wait;
        wait.start();
        dlg->RouteCommand(IDOK);
        entry.waitMs = double(wait.nsecsElapsed()) / 1e6;
        entry.outcome = dlg->isVisible() ? SoakEntry::Outcome::Refused : SoakEntry::Outcome::Stored;
        entry.messages = m_messages.mid(before);
        if (dlg->isVisible())
            dlg->RouteCommand(IDCANCEL);
    });
    history->OnAdd();
    if (!shown) {
        entry.outcome = SoakEntry::Outcome::Refused;
        entry.messages = m_messages;
        entry.messages.prepend(QStringLiteral("(the record dialog did not open)"));
    }
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

void SoakUser::Log(const SoakEntry& entry)
{
    m_log.write(entry.format().toUtf8() + '\n');
    m_log.flush();
}
