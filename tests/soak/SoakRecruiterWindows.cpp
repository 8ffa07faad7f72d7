// The recruiter's saves through the applicant's window, as the officer makes them: an open
// action answered from the Actions page (its Respond dialog filled, a rejection's reason given)
// and a queued letter deleted from the Mail Merge page, each window left open a moment first so
// that the other recruiter's deletes and new applicants (whose actions may take the ids it
// shows) come between. Each save is logged with the action's id and the applicant as the window
// showed them ("id forename"), so that the check finds what the tables now hold against it.

#include "SoakRecruiter.h"

#include "DocTemplate.h"
#include "KybApp.h"
#include "PropertySheetEX.h"
#include "RecruitmentRules.h"
#include "RecruitmentViews.h"
#include "SoakThrows.h"
#include "SoakWindows.h"
#include "TypedListCtrl.h"
#include "VRApplicantActionsPage.h"
#include "VRApplicantMailMergePage.h"
#include "VRApplicantView.h"
#include "VRRejectionReasonDlg.h"
#include "VRRespondToActionDlg.h"
#include "VRTransaction.h"
#include "VRVacancy.h"
#include "VRVacancyDoc.h"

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

// An action of the condition chosen in its applicant's window on the page given, the window
// read as it opens: the page with the action's row selected, the entry given the action and the
// applicant as the window shows him; null, the windows closed, when it did not show the action
// (answered, produced or gone before it read it).
CVRBaseApplicantPage* SoakRecruiter::ChooseAction(CKybApp& app, const QString& condition, int slot,
                                                  SoakEntry& entry)
{
    QString person;
    const long action = PickAction(condition, person);
    const long applicant = person.section(QLatin1Char(' '), 0, 0).toLong();
    CVRApplicantView* window = action ? OpenApplicant(app, applicant) : nullptr;
    CVRBaseApplicantPage* page = window ? window->GetPage(CVRApplicantView::Slot(slot)) : nullptr;
    if (page)
        window->GetSheet()->SetActivePage(page);
    CTypedListCtrl* list = page ? page->findChild<CTypedListCtrl*>() : nullptr;
    const int row = RowOfAction(list, action);
    if (row < 0) {
        app.CloseAllDocuments(true);
        QCoreApplication::processEvents();
        return nullptr;
    }
    list->SelectRow(row);
    entry.empid = action;
    entry.person = QStringLiteral("%1 %2").arg(applicant).arg(window->WorkingApplicant().Forename);
    return page;
}

void SoakRecruiter::Respond(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("recruit respond"));
    const size_t thrown = SoakThrownCount();
    CVRBaseApplicantPage* page = ChooseAction(
        app, QStringLiteral("[Closed] = FALSE AND [ResponseReqd] = TRUE"), CVRApplicantView::Actions, entry);
    if (!page)
        return;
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
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

void SoakRecruiter::DeleteLetter(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("recruit letter delete"));
    const size_t thrown = SoakThrownCount();
    auto* page = dynamic_cast<CVRApplicantMailMergePage*>(
        ChooseAction(app, QStringLiteral("[TemplateAttached] = TRUE AND [NeedToGenerate] = TRUE"),
                     CVRApplicantView::MailMerge, entry));
    if (!page)
        return;
    Pause(400); // the list stands
    QElapsedTimer wait;
    wait.start();
    page->OnDelete();
    entry.waitMs = double(wait.nsecsElapsed()) / 1e6;
    Finish(entry, thrown,
           OnlyAsked(m_messages, QStringLiteral("Do you want to delete the selected mail merge letters?")));
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// A vacancy of the recruiters' own, closed: made as its window saves it when there is none,
// else one deleted from its window (the question answered Yes), the window open a moment first.
void SoakRecruiter::KeepVacancy(CKybApp& app)
{
    QStringList refs;
    Ids(QStringLiteral("SELECT 0, [VacancyRef], '' FROM [Vacancy] WHERE [VacancyRef] LIKE 'SOAKV%'"), &refs);
    const size_t thrown = SoakThrownCount();
    if (refs.isEmpty()) {
        SoakEntry entry = NewEntry(QStringLiteral("recruit vacancy new"));
        CVRVacancy vacancy;
        // No longer than the vacancy window takes (10), or its delete would be refused for it.
        vacancy.VacancyRef = QStringLiteral("SOAKV%1%2")
                                 .arg(m_options.user, 2, 10, QLatin1Char('0'))
                                 .arg(QString::number(m_saves % (36 * 36 * 36), 36), 3, QLatin1Char('0'));
        // A post of the company's list, as the window's list offers it (the save finds it there).
        QStringList posts;
        Ids(QStringLiteral("SELECT 0, MIN([keyfield]), '' FROM [v-position]"), &posts);
        vacancy.Post = posts.value(0).trimmed();
        // Closed as its window closes one: with the day it was closed, which the delete finds.
        vacancy.Status = QStringLiteral("CLOSED");
        vacancy.CreationDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        vacancy.ClosingDate = vacancy.CreationDate;
        vacancy.DateVacancyClosed = vacancy.CreationDate;
        entry.person = vacancy.VacancyRef;
        Finish(entry, thrown, CVRTransaction::Attempt([&] {
                                  return CRecruitmentRules().AddVacancy(vacancy);
                              }) == CVRTransaction::Done);
        return;
    }
    SoakEntry entry = NewEntry(QStringLiteral("recruit vacancy delete"));
    entry.person = refs.at(std::uniform_int_distribution<qsizetype>(0, refs.size() - 1)(m_random)).trimmed();
    CDocTemplate* vacancies = app.GetDocTemplate(QStringLiteral("CVRVacancyView"));
    CDocument* window = vacancies && OpenVacancyWindow(entry.person) && !vacancies->GetDocuments().empty()
                            ? vacancies->GetDocuments().front()
                            : nullptr;
    if (window) {
        Pause(300); // the window stands
        window->OnCmdMsg(CVRVacancyDoc::ID_DELETE_VACANCY, nullptr);
        const QList<long> left =
            Ids(QStringLiteral("SELECT COUNT(*) FROM [Vacancy] WHERE [VacancyRef] = '%1'").arg(entry.person));
        Finish(entry, thrown, left == QList<long>{0});
    }
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}
