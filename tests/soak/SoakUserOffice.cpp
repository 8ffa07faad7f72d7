#include "SoakUser.h"

#include "BaseList.h"
#include "BaseMaintDlg.h"
#include "DocTemplate.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MainFrame.h"
#include "PayrollLineDlg.h"
#include "PayrollProfileDlg.h"
#include "ProfileDlg.h"
#include "SoakThrows.h"
#include "TypedListCtrl.h"
#include "UserDlg.h"
#include "View.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {

// What an administrator or a payroll clerk keeps: the list window it is kept from, its
// records' keys (a few, so that two of them meet on one often), the name of its rows in the
// log and of a new record and a delete of one.
struct OfficeRecord
{
    const char* listWindow;
    const char* rows;
    const char* made;
    const char* deleted;
    const char* table;
    const char* keyColumn;
};

const OfficeRecord kUsers{"CUserList", "access", "user new", "user delete", "Users", "Initials"};
const OfficeRecord kProfiles{"CProfileList", "notes", "profile new", "profile delete", "v-profile", "Profile"};
const OfficeRecord kPayrollProfiles{"CPayrollList", "payroll lines", "payroll profile new", "payroll profile delete",
                                    "v-ProfileHeader", "Name"};

// The rows the dialog holds now, one text each ("HR|<<ALL>>", "MEDICAL", "N|[Employee].[Surname]|3").
QStringList DialogRows(QDialog* dlg)
{
    QStringList rows;
    if (auto* user = dynamic_cast<CUserDlg*>(dlg)) {
        auto* list = user->GetDlgItem<CTypedListCtrl>(CUserDlg::IDC_ACCESS);
        for (int row = 0; row < list->GetRowCount(); ++row)
            rows << list->GetCellText(row, 0) + QLatin1Char('|') + list->GetCellText(row, 1);
    } else if (auto* profile = dynamic_cast<CProfileDlg*>(dlg)) {
        auto* notes = profile->GetDlgItem<QListWidget>(CProfileDlg::IDC_NOTES);
        for (int row = 0; row < notes->count(); ++row)
            if (notes->item(row)->checkState() == Qt::Checked)
                rows << notes->item(row)->text();
    } else if (auto* payroll = dynamic_cast<CPayrollProfileDlg*>(dlg)) {
        for (const char16_t letter : {u'N', u'U', u'D', u'L'}) {
            const QChar category(letter);
            CTypedListCtrl* list = payroll->ListOf(category);
            for (int row = 0; row < list->GetRowCount(); ++row)
                rows << QStringLiteral("%1|%2|%3").arg(category).arg(list->GetCellText(row, 0),
                                                                      QString::number(list->GetCellText(row, 1).toLong()));
        }
    }
    rows.sort();
    return rows;
}

// The row of the list window's list whose first column is the key; -1 when it holds none.
int ListRow(CTypedListCtrl* list, const QString& key)
{
    for (int row = 0; list && row < list->GetRowCount(); ++row)
        if (list->GetCellText(row, 0) == key)
            return row;
    return -1;
}

// A small dialog the record's dialog opens (a department/location pair, a payroll line):
// filled with a random choice and OK pressed; cancelled when it refused the choice. Armed only
// while scope lives: an Add that refused before its dialog opened ("This Payroll Profile Name
// already exists.") must leave no press of OK behind, or the next window the user opens (the
// record's own dialog of the next Edit) is filled and saved unseen, and that Edit is logged as
// a dialog that never opened.
void FillChoiceWhenShown(const QObject& scope, std::mt19937& random, int orderControl)
{
    QTimer::singleShot(0, &scope, [&random, orderControl] {
        auto* dlg = dynamic_cast<CDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        for (QComboBox* combo : dlg->findChildren<QComboBox*>())
            if (combo->count() > 0)
                combo->setCurrentIndex(std::uniform_int_distribution<int>(0, combo->count() - 1)(random));
        if (orderControl != 0)
            dlg->SetDlgItemText(orderControl, QString::number(std::uniform_int_distribution<int>(1, 12)(random)));
        dlg->RouteCommand(IDOK);
        if (dlg->isVisible())
            dlg->RouteCommand(IDCANCEL);
    });
}

} // namespace

// An administrator (users' department/location access, profiles' restricted notes categories)
// or a payroll clerk (payroll export profiles' lines): two or more of them keep the same few
// records at once, through the records' list windows as a user does, now and then deleting a
// record and making it again.
void SoakUser::RunOffice()
{
    const bool clerk = m_options.role == QLatin1String("clerk");
    std::uniform_int_distribution<int> pause(20, 250);
    std::uniform_int_distribution<int> which(0, 19);
    while (QDateTime::currentMSecsSinceEpoch() < m_options.endMs) {
        const int action = NextAction(which);
        if (action < 0)
            break;
        const OfficeRecord& kind = clerk ? kPayrollProfiles : action % 2 ? kUsers : kProfiles;
        const QString key = clerk ? QStringLiteral("SOAKPAY%1").arg(1 + action % 2)
                                  : QStringLiteral("%1%2").arg(action % 2 ? QStringLiteral("SA") : QStringLiteral("SOAKP"))
                                        .arg(1 + (action / 2) % 2);
        KeepOfficeRecord(kind.listWindow, key, action >= 17);
        QThread::msleep(static_cast<unsigned long>(pause(m_random)));
    }
}

// Opens the record's list window; adds the record when the list lacks it, else deletes it
// (deleting) or changes its rows through its dialog: adds or removes one row, waits a moment
// with the dialog open as a user does, and presses OK (a refused save cancelled).
void SoakUser::KeepOfficeRecord(const char* listWindow, const QString& key, bool deleting)
{
    const OfficeRecord& kind = QLatin1String(listWindow) == QLatin1String(kUsers.listWindow)      ? kUsers
                               : QLatin1String(listWindow) == QLatin1String(kProfiles.listWindow) ? kProfiles
                                                                                                   : kPayrollProfiles;
    m_messages.clear();
    const size_t thrown = SoakThrownCount();
    CDocTemplate* window = m_app->GetDocTemplate(QLatin1String(listWindow));
    if (window)
        window->OpenDocumentFile();
    CMDIChildWnd* child = m_frame->MDIGetActive();
    CView* view = child ? child->GetActiveView() : nullptr;
    auto* list = view ? view->findChild<CTypedListCtrl*>() : nullptr;
    if (!list) {
        m_app->CloseAllDocuments(true);
        return;
    }
    const int row = ListRow(list, key);
    const bool adding = row < 0;
    if (!adding)
        list->SelectRow(row);
    SoakEntry entry = NewEntry(QLatin1String(adding ? kind.made : deleting ? kind.deleted : kind.rows));
    entry.from = key;
    if (!adding && deleting) {
        Timed(entry, [view] {
            view->OnCmdMsg(CBaseList::IDC_DELETE, nullptr);
            return true;
        });
        Finish(entry, thrown);
        entry.readBack = ReadBack(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = '%3'")
                                      .arg(QLatin1String(kind.table), QLatin1String(kind.keyColumn), key));
        entry.outcome = entry.readBack == QLatin1String("0") && ListRow(list, key) < 0 ? SoakEntry::Outcome::Stored
                                                                                       : SoakEntry::Outcome::Refused;
        Log(entry);
        m_app->CloseAllDocuments(true);
        return;
    }
    bool shown = false;
    // Disarmed once the command has returned: an Edit that opened nothing (its record deleted
    // meanwhile) leaves nothing behind to act on a later window with this call's state.
    auto scope = std::make_unique<QObject>();
    QTimer::singleShot(0, scope.get(), [&] {
        auto* dlg = dynamic_cast<CBaseMaintDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        shown = true;
        const QStringList before = adding ? QStringList() : DialogRows(dlg);
        const bool add = before.isEmpty() || std::bernoulli_distribution(0.5)(m_random);
        if (auto* user = dynamic_cast<CUserDlg*>(dlg)) {
            if (adding) {
                user->SetDlgItemText(CUserDlg::IDC_USERID, key);
                user->SetDlgItemText(CUserDlg::IDC_USERNAME, QStringLiteral("Soak kept user ") + key);
                user->SetDlgItemText(CUserDlg::IDC_PASSWORD, QStringLiteral("soakpw"));
                user->SetDlgItemText(CUserDlg::IDC_CONFIRM, QStringLiteral("soakpw"));
                // A profile chosen at random: one of the soak's own is then in use now and
                // then, so that its delete is refused. A run that gives each save its turns
                // chooses the demo company's only, so that each turn's delete of the soak's
                // profile removes it.
                if (auto* profiles = user->GetDlgItem<QComboBox>(CUserDlg::IDC_PROFILE); profiles->count() > 1) {
                    QList<int> offered;
                    for (int i = 1; i < profiles->count(); ++i)
                        if (!m_options.eachInTurn || !profiles->itemText(i).startsWith(QLatin1String("SOAKP")))
                            offered << i;
                    if (!offered.isEmpty())
                        profiles->setCurrentIndex(
                            offered.at(std::uniform_int_distribution<int>(0, int(offered.size()) - 1)(m_random)));
                }
            }
            auto* access = user->GetDlgItem<CTypedListCtrl>(CUserDlg::IDC_ACCESS);
            if (add) {
                const QObject choice;
                FillChoiceWhenShown(choice, m_random, 0);
                user->OnAdd();
            } else {
                access->SelectRow(std::uniform_int_distribution<int>(0, access->GetRowCount() - 1)(m_random));
                user->OnDelete();
            }
        } else if (auto* profile = dynamic_cast<CProfileDlg*>(dlg)) {
            if (adding) {
                profile->SetDlgItemText(CProfileDlg::IDC_PROFILE, key);
                profile->SetDlgItemText(CProfileDlg::IDC_DESCRIPTION, QStringLiteral("Soak kept profile ") + key);
            }
            auto* notes = profile->GetDlgItem<QListWidget>(CProfileDlg::IDC_NOTES);
            if (notes->count() > 0) {
                QListWidgetItem* item = notes->item(std::uniform_int_distribution<int>(0, notes->count() - 1)(m_random));
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            }
        } else if (auto* payroll = dynamic_cast<CPayrollProfileDlg*>(dlg)) {
            if (adding) {
                payroll->SetDlgItemText(CPayrollProfileDlg::IDC_NAME, key);
                if (auto* frequency = payroll->GetDlgItem<QComboBox>(CPayrollProfileDlg::IDC_FREQUENCY);
                    frequency->count() > 0)
                    frequency->setCurrentIndex(0);
            }
            CTypedListCtrl* lines = payroll->ListOf(payroll->ShownCategory());
            if (add || lines->GetRowCount() == 0) {
                const QObject choice;
                FillChoiceWhenShown(choice, m_random, CPayrollLineDlg::IDC_ORDER);
                payroll->OnAddField();
            } else {
                lines->SelectRow(std::uniform_int_distribution<int>(0, lines->GetRowCount() - 1)(m_random));
                payroll->OnDeleteField();
            }
        }
        const QStringList after = DialogRows(dlg);
        QStringList notes;
        for (const QString& r : after)
            if (!before.contains(r))
                notes << QStringLiteral("(added %1)").arg(r);
        for (const QString& r : before)
            if (!after.contains(r))
                notes << QStringLiteral("(removed %1)").arg(r);
        // The dialog stands a moment, as a user's does, while others may save the record.
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 300)(m_random));
        Timed(entry, [dlg] {
            dlg->RouteCommand(IDOK);
            return !dlg->isVisible();
        });
        entry.messages << notes;
        if (dlg->isVisible())
            dlg->RouteCommand(IDCANCEL);
    });
    view->OnCmdMsg(adding ? CBaseList::IDC_ADD : CBaseList::IDC_EDIT, nullptr);
    scope.reset();
    if (!shown) {
        entry.outcome = SoakEntry::Outcome::Refused;
        entry.messages = m_messages;
        entry.messages.prepend(QStringLiteral("(the dialog did not open)"));
    }
    Finish(entry, thrown);
    Log(entry);
    m_app->CloseAllDocuments(true);
}
