// The recruiter's saves through the applicant's window, as the officer makes them: an open
// action answered from the Actions page (its Respond dialog filled, a rejection's reason given)
// and a queued letter deleted from the Mail Merge page, each window left open a moment first so
// that the other recruiter's deletes and new applicants (whose actions may take the ids it
// shows) come between. Each save is logged with the action's id and the applicant as the window
// showed them ("id forename"), so that the check finds what the tables now hold against it.

#include "SoakRecruiter.h"

#include "KybApp.h"
#include "PropertySheetEX.h"
#include "RecruitmentRules.h"
#include "SoakThrows.h"
#include "SoakWindows.h"
#include "TypedListCtrl.h"
#include "VRApplicantActionsPage.h"
#include "VRApplicantMailMergePage.h"
#include "VRApplicantView.h"
#include "VRRejectionReasonDlg.h"
#include "VRRespondToActionDlg.h"
#include "VRVacancy.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QThread>

namespace {

// The page's row that keeps the action's id; -1 when the list shows none.
int RowOfAction(CTypedListCtrl* list, long action)
{
    for (int row = 0; list && row < list->GetRowCount(); ++row)
        if (long(list->GetRowData(row)) == action)
            return row;
    return -1;
}

// Whether the program said anything during the save but the question asked first.
bool OnlyAsked(const QStringList& messages, const QString& question)
{
    for (const QString& m : messages)
        if (!m.startsWith(QLatin1Char('(')) && m != question)
            return false;
    return true;
}

} // namespace

void SoakRecruiter::Respond(CKybApp& app)
{
    QString person;
    const long action = PickAction(QStringLiteral("[Closed] = FALSE AND [ResponseReqd] = TRUE"), person);
    if (action == 0)
        return;
    const long applicant = person.section(QLatin1Char(' '), 0, 0).toLong();
    SoakEntry entry = NewEntry(QStringLiteral("recruit respond"));
    entry.empid = action;
    const size_t thrown = SoakThrownCount();
    const auto close = [&app] {
        app.CloseAllDocuments(true);
        QCoreApplication::processEvents();
    };
    CVRApplicantView* window = OpenApplicant(app, applicant);
    auto* page = window ? dynamic_cast<CVRApplicantActionsPage*>(window->GetPage(CVRApplicantView::Actions)) : nullptr;
    if (page)
        window->GetSheet()->SetActivePage(page);
    const int row = page ? RowOfAction(page->List(), action) : -1;
    if (row < 0)
        return close(); // answered or gone before his window read it
    page->List()->SelectRow(row);
    entry.person = QStringLiteral("%1 %2").arg(applicant).arg(window->WorkingApplicant().Forename);
    const int choice = std::uniform_int_distribution<int>(0, 100)(m_random);
    Pause(400); // the window stands while the recruiter reads it
    bool shown = false;
    const SoakOnEveryModal answer([&](QDialog* dlg) {
        if (auto* respond = dynamic_cast<CVRRespondToActionDlg*>(dlg)) {
            shown = true;
            SoakPick(respond, CVRRespondToActionDlg::IDC_RESPONSE, choice);
            SoakSetText(respond, CVRRespondToActionDlg::IDC_NARRATIVE, entry.tag);
            respond->RouteCommand(IDOK);
        } else if (auto* reason = dynamic_cast<CVRRejectionReasonDlg*>(dlg)) {
            SoakPick(reason, CVRRejectionReasonDlg::IDC_REASON, choice);
            reason->RouteCommand(IDOK);
        }
    });
    auto* button = qobject_cast<QAbstractButton*>(FindControl(page, CVRApplicantActionsPage::IDC_RESPOND));
    QElapsedTimer wait;
    wait.start();
    if (button)
        button->click();
    entry.waitMs = double(wait.nsecsElapsed()) / 1e6;
    if (!shown)
        m_messages.prepend(QStringLiteral("(the response dialog did not open)"));
    Finish(entry, thrown, shown && OnlyAsked(m_messages, QString()));
    close();
}

void SoakRecruiter::DeleteLetter(CKybApp& app)
{
    QString person;
    const long action = PickAction(QStringLiteral("[TemplateAttached] = TRUE AND [NeedToGenerate] = TRUE"), person);
    if (action == 0)
        return;
    const long applicant = person.section(QLatin1Char(' '), 0, 0).toLong();
    SoakEntry entry = NewEntry(QStringLiteral("recruit letter delete"));
    entry.empid = action;
    const size_t thrown = SoakThrownCount();
    const auto close = [&app] {
        app.CloseAllDocuments(true);
        QCoreApplication::processEvents();
    };
    CVRApplicantView* window = OpenApplicant(app, applicant);
    auto* page =
        window ? dynamic_cast<CVRApplicantMailMergePage*>(window->GetPage(CVRApplicantView::MailMerge)) : nullptr;
    if (page)
        window->GetSheet()->SetActivePage(page);
    CTypedListCtrl* list = page ? page->findChild<CTypedListCtrl*>() : nullptr;
    const int row = RowOfAction(list, action);
    if (row < 0)
        return close(); // produced or gone before his window read it
    list->SelectRow(row);
    entry.person = QStringLiteral("%1 %2").arg(applicant).arg(window->WorkingApplicant().Forename);
    Pause(400); // the list stands
    QElapsedTimer wait;
    wait.start();
    page->OnDelete();
    entry.waitMs = double(wait.nsecsElapsed()) / 1e6;
    Finish(entry, thrown,
           OnlyAsked(m_messages, QStringLiteral("Do you want to delete the selected mail merge letters?")));
    close();
}

// A vacancy of the recruiters' own, closed, made when there is none and else deleted.
void SoakRecruiter::KeepVacancy()
{
    QStringList refs;
    Ids(QStringLiteral("SELECT 0, [VacancyRef], '' FROM [Vacancy] WHERE [VacancyRef] LIKE 'SOAKV%'"), &refs);
    const size_t thrown = SoakThrownCount();
    CRecruitmentRules rules;
    if (!refs.isEmpty()) {
        SoakEntry entry = NewEntry(QStringLiteral("recruit vacancy delete"));
        entry.person = refs.at(std::uniform_int_distribution<qsizetype>(0, refs.size() - 1)(m_random)).trimmed();
        Pause(300); // the question stands
        Finish(entry, thrown, rules.DeleteVacancy(entry.person));
        return;
    }
    SoakEntry entry = NewEntry(QStringLiteral("recruit vacancy new"));
    CVRVacancy vacancy;
    vacancy.VacancyRef = QStringLiteral("SOAKV%1-%2").arg(m_options.user).arg(m_saves);
    vacancy.Post = QStringLiteral("Soak post");
    vacancy.Status = QStringLiteral("CLOSED");
    vacancy.CreationDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    entry.person = vacancy.VacancyRef;
    Finish(entry, thrown, rules.AddVacancy(vacancy));
}
