// The soak user's saves of what other saves read from another record: the catalogue's standard
// need and its course, a TNA profile given and taken back, a need completed, a salary grade's
// amount and the pay rows and first jobs on it, a shift renamed and the jobs naming it, a
// recruitment standard action deleted and added again, a budget year moved, a standard course
// action's days, and a pay or job row's start or post edited. Each through the list window,
// sheet or page the program gives the user for it, every question answered.

#include "SoakUser.h"

#include "BaseList.h"
#include "BudgetPeriodDlg.h"
#include "BudgetYearMaintSheet.h"
#include "Control.h"
#include "DBException.h"
#include "Database.h"
#include "DocTemplate.h"
#include "EmpDoc.h"
#include "EmpPageTable.h"
#include "EmpPageTrainingNeeds.h"
#include "EmpPageTrainingProfiles.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "EmployeeTrainingNeedMaintSheet.h"
#include "HistoryPage.h"
#include "HistoryRecordDlg.h"
#include "JobDlg.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MainFrame.h"
#include "MaskedEdit.h"
#include "OdbcStatement.h"
#include "PickNameDlg.h"
#include "OutstandingTrainingNeedsDlg.h"
#include "PayHistoryDlg.h"
#include "PropertySheetEX.h"
#include "SalaryGradeList.h"
#include "ShiftList.h"
#include "SoakDatabase.h"
#include "SoakRules.h"
#include "SoakThrows.h"
#include "SoakWindows.h"
#include "StandardActionDlg.h"
#include "StandardActionMaintSheet.h"
#include "StandardTrainingNeedMaintSheet.h"
#include "NeedCourse.h"
#include "TypedListCtrl.h"
#include "VRActionMaintSheet.h"
#include "View.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

namespace {

// The row of the list whose first column is the key; -1 when it holds none.
int RowOf(CTypedListCtrl* list, const QString& key)
{
    for (int row = 0; list && row < list->GetRowCount(); ++row)
        if (list->GetCellText(row, 0) == key)
            return row;
    return -1;
}

// The combo's entry of the text chosen, as a user picks it; false when it offers none.
bool PickText(QWidget* host, int id, const QString& text)
{
    auto* combo = qobject_cast<QComboBox*>(FindControl(host, id));
    const int at = combo ? combo->findText(text) : -1;
    if (at < 0)
        return false;
    combo->setCurrentIndex(at);
    emit combo->activated(at);
    return true;
}

} // namespace

CView* SoakUser::OpenListWindow(const char* window, const QString& key)
{
    m_messages.clear();
    if (CDocTemplate* list = m_app->GetDocTemplate(QLatin1String(window)))
        list->OpenDocumentFile();
    CMDIChildWnd* child = m_frame->MDIGetActive();
    CView* view = child ? child->GetActiveView() : nullptr;
    auto* list = view ? view->findChild<CTypedListCtrl*>() : nullptr;
    const int row = list ? RowOf(list, key) : -1;
    if (!list || (!key.isEmpty() && row < 0)) {
        m_app->CloseAllDocuments(true);
        return nullptr;
    }
    if (row >= 0)
        list->SelectRow(row);
    return view;
}

void SoakUser::ListCommand(SoakEntry& entry, CView* view, int command, const std::function<bool(QDialog*)>& save,
                           const std::function<bool()>& gone)
{
    const size_t thrown = SoakThrownCount();
    bool saved = false;
    const SoakOnEveryModal answer([&](QDialog* dlg) { saved = save(dlg) || saved; });
    QThread::msleep(std::uniform_int_distribution<unsigned>(0, 300)(m_random)); // the list stands
    Timed(entry, [&] {
        view->OnCmdMsg(command, nullptr);
        return gone ? gone() : saved;
    });
    Finish(entry, thrown);
    Log(entry);
    m_app->CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// The catalogue's standard need of the soak given the other of its two courses, while other
// users give the need to employees: every employee need of its name follows it.
void SoakUser::ChangeNeedCourse()
{
    CView* view = OpenListWindow("CStandardTrainingNeedList", SoakDatabase::StandardNeed());
    if (!view)
        return;
    SoakEntry entry = NewEntry(QStringLiteral("need course"));
    entry.person = SoakDatabase::StandardNeed();
    const QString now = ReadBack(QStringLiteral("SELECT [CourseCode] FROM [ValidStandardTrainingNeed] WHERE "
                                                "[TrainingNeed] = '%1'")
                                     .arg(SoakDatabase::StandardNeed()));
    const QStringList courses = SoakDatabase::NeedCourses();
    entry.from = courses.at(now == courses.first() ? 1 : 0);
    ListCommand(entry, view, CBaseList::IDC_EDIT, [&](QDialog* dlg) {
        auto* sheet = dynamic_cast<CStandardTrainingNeedMaintSheet*>(dlg);
        if (!sheet)
            return false;
        PickText(sheet->GetActivePage(), NeedCourse::IDC_CODE, entry.from);
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 400)(m_random)); // the sheet stands
        return SoakPressOk(sheet);
    });
}

// The Training Needs page's Add of the catalogue's standard need, its course the one the sheet
// shows for it; told stored when the page lists it.
void SoakUser::AddStandardNeed(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("standard need"));
    PickEmployee(entry, 0);
    const size_t thrown = SoakThrownCount();
    auto* page = dynamic_cast<CEmpPageTrainingNeeds*>(OpenRecordPage(app, entry, EmpPage::TrainingNeeds));
    if (!page)
        return;
    // A need the page lists, completed ones shown too, is not given again: no save.
    if (auto* completed = page->GetDlgItem<QAbstractButton>(CEmpPageTrainingNeeds::IDC_SHOW_COMPLETED);
        completed && !completed->isChecked())
        completed->click();
    if (RowOf(page->List(), SoakDatabase::StandardNeed()) >= 0) {
        app.CloseAllDocuments(true);
        return;
    }
    SaveThroughNeedSheet(entry, [page] { page->OnAdd(); }, [&](CEmployeeTrainingNeedMaintSheet* sheet) {
        CPropertyPage* main = sheet->GetActivePage();
        if (auto* standard =
                qobject_cast<QAbstractButton*>(FindControl(main, CEmployeeTrainingNeedMainPage::IDC_STANDARD_KIND)))
            standard->click();
        PickText(main, CEmployeeTrainingNeedMainPage::IDC_STANDARD_NEED, SoakDatabase::StandardNeed());
        entry.from = sheet->m_mainPage.m_strCourseCode;
        // The sheet stands while another user may give the need another course.
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 600)(m_random));
    });
    Finish(entry, thrown);
    if (entry.outcome == SoakEntry::Outcome::Stored)
        entry.readBack = ReadBack(QStringLiteral("SELECT [CourseCode] FROM [Employee_TrainingNeed] WHERE [EmployeeID] = "
                                                 "%1 AND [TrainingNeed] = '%2'")
                                      .arg(entry.empid)
                                      .arg(SoakDatabase::StandardNeed()));
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// The soak's TNA profile taken from a shared employee on his Training Profiles page, his
// outstanding needs of it ticked to go with it, while other users complete those needs; given
// to him again when he holds it not.
void SoakUser::KeepTrainingProfile(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("profile remove"));
    PickEmployee(entry, 0);
    const size_t thrown = SoakThrownCount();
    auto* page = dynamic_cast<CEmpPageTrainingProfiles*>(OpenRecordPage(app, entry, EmpPage::TrainingProfiles));
    if (!page)
        return;
    const int row = RowOf(page->List(), SoakDatabase::TrainingProfile());
    entry.from = SoakDatabase::TrainingProfile();
    if (row < 0) {
        entry.action = QStringLiteral("profile give");
        SoakRuleInputs::SaveBegun(entry.action);
        const SoakOnNextModal<CNewTrainingProfileDlg> answer([&](CNewTrainingProfileDlg* dlg) {
            // A dialog that offers it not is cancelled.
            if (!PickText(dlg, CNewTrainingProfileDlg::IDC_PROFILE, SoakDatabase::TrainingProfile()))
                return;
            if (auto* ok = qobject_cast<QPushButton*>(FindControl(dlg, IDOK)))
                ok->click();
        });
        Timed(entry, [&] {
            page->OnAddProfile();
            return RowOf(page->List(), SoakDatabase::TrainingProfile()) >= 0;
        });
    } else {
        page->List()->SelectRow(row);
        const SoakOnNextModal<COutstandingTrainingNeedsDlg> answer([&](COutstandingTrainingNeedsDlg* dlg) {
            // The list stands while another user may complete a need of it.
            QThread::msleep(std::uniform_int_distribution<unsigned>(0, 600)(m_random));
            dlg->RouteCommand(IDOK);
        });
        m_goingOn = true;
        Timed(entry, [&] {
            page->OnDeleteProfile();
            return RowOf(page->List(), SoakDatabase::TrainingProfile()) < 0;
        });
        m_goingOn = false;
    }
    Finish(entry, thrown);
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// The standard need of a shared employee marked Completed on his Training Needs page, through
// its sheet's Dates page, while another user may take his profile away.
void SoakUser::CompleteNeed(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("need complete"));
    PickEmployee(entry, 0);
    const size_t thrown = SoakThrownCount();
    auto* page = dynamic_cast<CEmpPageTrainingNeeds*>(OpenRecordPage(app, entry, EmpPage::TrainingNeeds));
    if (!page)
        return;
    const int row = RowOf(page->List(), SoakDatabase::StandardNeed());
    if (row < 0) {
        app.CloseAllDocuments(true);
        return;
    }
    page->List()->SelectRow(row);
    entry.from = SoakDatabase::StandardNeed();
    SaveThroughNeedSheet(entry, [page] { page->OnUpdate(); }, [&](CEmployeeTrainingNeedMaintSheet* sheet) {
        sheet->SetActivePage(&sheet->m_datesPage);
        QCoreApplication::processEvents();
        auto* status = qobject_cast<QComboBox*>(FindControl(&sheet->m_datesPage, CEmployeeTrainingNeedDatesPage::IDC_STATUS));
        if (status)
            status->setCurrentIndex(status->count() - 1); // Completed
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 600)(m_random)); // the sheet stands
    });
    Finish(entry, thrown);
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// The soak's salary grade given another amount from the grades' list, while other users store
// pay rows and first jobs on it.
void SoakUser::ChangeGradeAmount()
{
    CView* view = OpenListWindow("CSalaryGradeList", SoakDatabase::Grade());
    if (!view)
        return;
    SoakEntry entry = NewEntry(QStringLiteral("grade amount"));
    entry.person = SoakDatabase::Grade();
    entry.amount = 20000 + 10 * std::uniform_int_distribution<int>(1, 999)(m_random);
    ListCommand(entry, view, CBaseList::IDC_EDIT, [&](QDialog* dlg) {
        auto* grade = dynamic_cast<CSalaryGradeDlg*>(dlg);
        if (!grade)
            return false;
        grade->SetDlgItemText(CSalaryGradeDlg::IDC_SALARY, QString::number(entry.amount, 'f', 2));
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 300)(m_random)); // the dialog stands
        grade->RouteCommand(IDOK);
        return !grade->isVisible();
    });
}

// A pay row on the soak's grade through the pay page's Add: the grade chosen gives the pay,
// which the dialog then holds fixed; the dialog stands while another user may change the
// grade's amount. Its read-back is the pay stored, with the grade's amount then.
void SoakUser::AddGradePay(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("grade pay"));
    PickEmployee(entry, 0.3);
    const size_t thrown = SoakThrownCount();
    auto* history = dynamic_cast<CHistoryPage*>(OpenRecordPage(app, entry, EmpPage::SalaryHistory));
    if (!history)
        return;
    SaveThroughDialog(entry, [history] { history->OnAdd(); }, [&](CHistoryRecordDlg* dlg) {
        const QDate from = SoakRowDate(m_options.epochMs, std::uniform_int_distribution<int>(0, 3)(m_random), false);
        entry.from = from.toString(Qt::ISODate);
        SoakSetText(dlg, CPayHistoryDlg::IDC_FROM, SoakTyped(from));
        PickText(dlg, CPayHistoryDlg::IDC_GRADE, SoakDatabase::Grade());
        entry.amount = dlg->GetDlgItem<QLineEdit>(CPayHistoryDlg::IDC_PAY)->text().remove(QLatin1Char(',')).toDouble();
        dlg->SetDlgItemText(CPayHistoryDlg::IDC_NOTES, entry.tag);
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 600)(m_random));
    });
    Finish(entry, thrown);
    if (entry.outcome == SoakEntry::Outcome::Stored)
        entry.readBack = ReadBack(QStringLiteral("SELECT [pay] FROM [e-payhist] WHERE [Notes] = '%1'").arg(entry.tag));
    entry.messages << QStringLiteral("(grade amount after: %1)")
                          .arg(ReadBack(QStringLiteral("SELECT [SalaryAmount] FROM [v-salarygrade] WHERE [GradeCode] = '%1'")
                                            .arg(SoakDatabase::Grade())));
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// The newest of the soak's shifts renamed to the next name from the shifts' list, while other
// users store jobs naming it; a shift that jobs name keeps its name (the list refuses the
// rename), so then the next one is added instead.
QString SoakUser::RenameShift()
{
    const QString newest = NewestShift();
    if (newest.isEmpty())
        return {};
    const QString next = SoakDatabase::ShiftPrefix() + QString::number(newest.mid(SoakDatabase::ShiftPrefix().size()).toInt() + 1);
    const bool used = ReadBack(QStringLiteral("SELECT COUNT(*) FROM [e-jobs] WHERE [Shift] = '%1'").arg(newest)) != QLatin1String("0");
    CView* view = OpenListWindow("CShiftList", used ? QString() : newest);
    if (!view)
        return {};
    SoakEntry entry = NewEntry(used ? QStringLiteral("shift new") : QStringLiteral("shift rename"));
    entry.person = newest;
    entry.from = next;
    ListCommand(entry, view, used ? CBaseList::IDC_ADD : CBaseList::IDC_EDIT, [&](QDialog* dlg) {
        auto* shift = dynamic_cast<CShiftDlg*>(dlg);
        if (!shift)
            return false;
        shift->SetDlgItemText(CShiftDlg::IDC_NAME, next);
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 300)(m_random)); // the dialog stands
        shift->RouteCommand(IDOK);
        return !shift->isVisible();
    });
    return entry.outcome == SoakEntry::Outcome::Stored ? entry.action : QString();
}

QString SoakUser::NewestShift()
{
    return NewestNumbered(QStringLiteral("v-shift"), QStringLiteral("ShiftCode"), SoakDatabase::ShiftPrefix());
}

QString SoakUser::NewestNumbered(const QString& table, const QString& column, const QString& prefix)
{
    QString newest;
    int highest = -1;
    try {
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(
            QStringLiteral("SELECT [%2] FROM [%1] WHERE [%2] LIKE '%3%'").arg(table, column, prefix)));
        while (st.fetch()) {
            const QString code = st.getText(1); // a column is read once
            if (const int n = code.mid(prefix.size()).toInt(); n > highest) {
                highest = n;
                newest = code;
            }
        }
    } catch (const CDBException&) {
        return {}; // a look another user's save held up
    }
    return newest;
}

// The newest of the recruiters' standard actions (named by the prefix and a number) deleted
// from the actions' list while other users add applicants' actions of it; an action that
// applicants' actions name cannot be deleted, so then the next one is added through its sheet.
QString SoakUser::KeepStandardAction()
{
    const QString newest = NewestNumbered(QStringLiteral("validVRAction"), QStringLiteral("Action"),
                                          SoakDatabase::RecruitActionPrefix());
    if (newest.isEmpty())
        return {};
    const bool used = ReadBack(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [Action] = '%1'").arg(newest)) !=
                      QLatin1String("0");
    // The first is the recruiters' for good: one is always there to add actions of.
    const bool deleting = !used && newest != SoakDatabase::RecruitActionPrefix() + QLatin1Char('1');
    const QString next = SoakDatabase::RecruitActionPrefix() +
                         QString::number(newest.mid(SoakDatabase::RecruitActionPrefix().size()).toInt() + 1);
    CView* view = OpenListWindow("CVRActionList", deleting ? newest : QString());
    if (!view)
        return {};
    SoakEntry entry = NewEntry(deleting ? QStringLiteral("standard action delete") : QStringLiteral("standard action add"));
    entry.person = deleting ? newest : next;
    m_goingOn = deleting;
    ListCommand(entry, view, deleting ? CBaseList::IDC_DELETE : CBaseList::IDC_ADD, [&](QDialog* dlg) {
        auto* sheet = dynamic_cast<CVRActionMaintSheet*>(dlg);
        if (!sheet)
            return false;
        CPropertyPage* main = sheet->GetActivePage();
        SoakSetText(main, CVRActionMainMaintPage::IDC_ACTION, next);
        if (auto* type = qobject_cast<QAbstractButton*>(FindControl(main, CVRActionMainMaintPage::IDC_TYPE_NRR)))
            type->click();
        return SoakPressOk(sheet);
    }, deleting ? std::function<bool()>([&] {
        // A delete asks its question and opens no window: told stored when the action is gone.
        return ReadBack(QStringLiteral("SELECT COUNT(*) FROM [validVRAction] WHERE [Action] = '%1'").arg(newest)) ==
               QLatin1String("0");
    })
                : std::function<bool()>());
    m_goingOn = false;
    return entry.outcome == SoakEntry::Outcome::Stored ? entry.action : QString();
}

// The soak's spare budget year moved: its start a few days on or back on its Main page, its
// one period's end likewise on its Periods page (deleted and added again), so that the year's
// start and end dates both change.
void SoakUser::MoveBudgetYear()
{
    CView* view = OpenListWindow("CBudgetYearList", SoakDatabase::SpareBudgetYear());
    if (!view)
        return;
    SoakEntry entry = NewEntry(QStringLiteral("budget year"));
    entry.person = SoakDatabase::SpareBudgetYear();
    const QDate start = SoakDatabase::SpareBudgetYearStart().addDays(std::uniform_int_distribution<int>(0, 9)(m_random));
    const QDate end = SoakDatabase::SpareBudgetYearStart().addYears(1).addDays(-std::uniform_int_distribution<int>(1, 10)(m_random));
    entry.from = start.toString(Qt::ISODate) + QLatin1Char(' ') + end.toString(Qt::ISODate);
    ListCommand(entry, view, CBaseList::IDC_EDIT, [&](QDialog* dlg) {
        auto* sheet = dynamic_cast<CBudgetYearMaintSheet*>(dlg);
        if (!sheet)
            return false;
        SoakSetText(&sheet->m_mainPage, CBudgetYearMainMaintPage::IDC_START, SoakTyped(start));
        sheet->SetActivePage(&sheet->m_periodsPage);
        QCoreApplication::processEvents();
        auto* periods = sheet->m_periodsPage.GetDlgItem<CTypedListCtrl>(CBudgetYearPeriodsMaintPage::IDC_LIST);
        if (periods->GetRowCount() > 0) {
            periods->SelectRow(periods->GetRowCount() - 1);
            sheet->m_periodsPage.OnDelete();
        }
        const SoakOnNextModal<CBudgetPeriodDlg> period([&](CBudgetPeriodDlg* p) {
            SoakSetText(p, CBudgetPeriodDlg::IDC_END, SoakTyped(end));
            p->RouteCommand(IDOK);
        });
        sheet->m_periodsPage.OnAdd();
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 300)(m_random)); // the sheet stands
        return SoakPressOk(sheet);
    });
}

// The days of the spare standard course's course action and delegate action changed through
// the standard actions' sheet (no course of that code is diaried: a standard action's days
// apply to the actions of courses diaried after).
void SoakUser::ChangeStandardDays()
{
    CView* view = OpenListWindow("CStandardActionCourseList", SoakDatabase::SpareCourseCode());
    if (!view)
        return;
    SoakEntry entry = NewEntry(QStringLiteral("standard days"));
    entry.person = SoakDatabase::SpareCourseCode();
    const int days = std::uniform_int_distribution<int>(1, 9)(m_random);
    entry.amount = days;
    ListCommand(entry, view, CBaseList::IDC_EDIT, [&](QDialog* dlg) {
        auto* sheet = dynamic_cast<CStandardActionMaintSheet*>(dlg);
        if (!sheet)
            return false;
        for (CStandardActionCoursePage* page : {static_cast<CStandardActionCoursePage*>(&sheet->m_coursePage),
                                                static_cast<CStandardActionCoursePage*>(&sheet->m_delegatePage)}) {
            sheet->SetActivePage(page);
            QCoreApplication::processEvents();
            if (!page->GetListCtrl() || page->GetListCtrl()->GetRowCount() == 0)
                continue;
            page->GetListCtrl()->SelectRow(0);
            const SoakOnNextModal<CStandardActionDlg> action([&](CStandardActionDlg* a) {
                SoakSetText(a, CStandardActionDlg::IDC_DAYS, QString::number(days));
                a->RouteCommand(IDOK);
            });
            page->OnUpdate();
        }
        return SoakPressOk(sheet);
    });
}

// A row of the employee's pay or job history edited through its page's Update: an older row
// of the company's own (no soak save's) moved a few days on or back (its start), or his
// newest job given another post.
void SoakUser::EditHistoryRow(CKybApp& app, EmpPage which, bool post)
{
    SoakEntry entry = NewEntry(post ? QStringLiteral("job post")
                                    : which == EmpPage::JobHistory ? QStringLiteral("job start") : QStringLiteral("pay start"));
    PickEmployee(entry, 0);
    const size_t thrown = SoakThrownCount();
    auto* history = dynamic_cast<CHistoryPage*>(OpenRecordPage(app, entry, which));
    if (!history)
        return;
    CTypedListCtrl* list = history->List();
    // The list is newest first; a soak save's row is held to its save by the checker.
    constexpr int kNotesColumn = 4;
    int row = post ? 0 : -1;
    for (int r = list->GetRowCount() - 1; !post && r > 0 && row < 0; --r)
        if (!list->GetCellText(r, kNotesColumn).startsWith(QLatin1String("soak u")))
            row = r;
    if (row < 0 || row >= list->GetRowCount()) {
        app.CloseAllDocuments(true);
        return;
    }
    list->SelectRow(row);
    // In turn, always later: the oldest row starts on the day employed, and a start moved back
    // past it is refused, which could leave a run in turn with no start moved.
    const int shift = std::uniform_int_distribution<int>(1, 3)(m_random) *
                      (m_options.eachInTurn || std::bernoulli_distribution(0.5)(m_random) ? 1 : -1);
    const int fromId = which == EmpPage::JobHistory ? int(CJobDlg::IDC_FROM) : int(CPayHistoryDlg::IDC_FROM);
    SaveThroughDialog(entry, [history] { history->OnUpdate(); }, [&](CHistoryRecordDlg* dlg) {
        if (post) {
            SoakPick(dlg, CJobDlg::IDC_POST, std::uniform_int_distribution<int>(0, 40)(m_random));
            entry.from = GetWindowText(FindControl(dlg, CJobDlg::IDC_POST));
        } else {
            auto* edit = qobject_cast<CMaskedEdit*>(FindControl(dlg, fromId));
            const QDate was = QDate::fromString(edit ? edit->text() : QString(), QStringLiteral("dd/MM/yyyy"));
            entry.from = was.addDays(shift).toString(Qt::ISODate);
            SoakSetText(dlg, fromId, SoakTyped(was.addDays(shift)));
        }
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 600)(m_random)); // the dialog stands
    });
    Finish(entry, thrown);
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}
