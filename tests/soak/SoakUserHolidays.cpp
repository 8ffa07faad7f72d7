// The holiday clerk: two of them keep the clerks' own company holiday profile at once: book a
// day's holiday for a shared employee in one of its years from his Holidays page (the year the
// next close closes, the last one closed, or one of the spare years), close its years one
// after the other as the close window runs it, and keep its spare years: delete one from the
// Holiday Years list (a holiday in it deleted from its Holidays page first, or, for the year
// next to go, all of them) and add it again.

#include "SoakUser.h"

#include "BaseList.h"
#include "DBException.h"
#include "Database.h"
#include "DocTemplate.h"
#include "EmpPage17.h"
#include "EmpPageTable.h"
#include "HistoryRecordDlg.h"
#include "HolProfileYearDlg.h"
#include "HolYearCloseRun.h"
#include "HolidayAllocationRun.h"
#include "HolidayDlg.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MainFrame.h"
#include "OdbcStatement.h"
#include "SoakCheck.h"
#include "SoakDatabase.h"
#include "SoakThrows.h"
#include "SoakWindows.h"
#include "TypedListCtrl.h"
#include "View.h"

#include <QDateTime>
#include <QThread>

#include <algorithm>

namespace {

// A year of the clerks' profile is a month, named by its letter (chained or spare) and month.
QDate FirstDayOf(const QString& year)
{
    return QDate::fromString(year.mid(1) + QStringLiteral("-01"), Qt::ISODate);
}

QString Stored(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// The clerks' profile and the year chosen on the employee's Holidays page, as the clerk picks
// them; false when the page did not offer them.
bool ChooseYear(CEmpPage17* page, const QString& year)
{
    auto* profiles = qobject_cast<QComboBox*>(FindControl(page, CEmpPage17::IDC_PROFILE));
    auto* years = qobject_cast<QComboBox*>(FindControl(page, CEmpPage17::IDC_YEAR));
    if (!profiles || !years)
        return false;
    profiles->setCurrentIndex(profiles->findText(SoakDatabase::ClerkProfile()));
    page->OnSelchangeProfile();
    years->setCurrentIndex(years->findText(year));
    page->OnSelchangeYear();
    return page->m_strProfile == SoakDatabase::ClerkProfile() && page->m_strYear == year;
}

// The spare year of the clerks' profile with fewest holidays: the allocation's first choice
// and the next the other clerk deletes.
QString FewestHolidaysSpareYear()
{
    return QStringLiteral(
        "SELECT y.[YearNo] FROM [v-holyear] y WHERE y.[Profile] = '%1' AND y.[YearNo] LIKE 'S%' ORDER BY (SELECT "
        "COUNT(*) FROM [e-hols] h WHERE h.[Profile] = y.[Profile] AND h.[YearNo] = y.[YearNo]), y.[YearNo]");
}

// The row of the clerks' year in the Holiday Years list; -1 when the list does not show it.
int YearRow(CTypedListCtrl* list, const QString& year)
{
    for (int r = 0; list && r < list->GetRowCount(); ++r)
        if (list->GetCellText(r, 0) == SoakDatabase::ClerkProfile() && list->GetCellText(r, 1) == year)
            return r;
    return -1;
}

} // namespace

void SoakUser::RunHolidays()
{
    std::uniform_int_distribution<int> pause(20, 250);
    std::uniform_int_distribution<int> which(0, 23);
    while (QDateTime::currentMSecsSinceEpoch() < m_options.endMs) {
        const int action = NextAction(which);
        if (action < 0)
            break;
        if (action < 9)
            ClerkHoliday();
        else if (action < 11)
            ClerkClose();
        else if (action < 18)
            ClerkKeepSpare();
        else if (action < 22)
            ClerkAllocation();
        else
            ClerkDeleteClosed();
        QThread::msleep(static_cast<unsigned long>(pause(m_random)));
    }
}

// The one year the query names; empty when there is none.
QString SoakUser::ClerkYear(const QString& sql)
{
    const QString year = ReadBack(sql.arg(SoakDatabase::ClerkProfile()));
    return year.startsWith(QLatin1Char('(')) ? QString() : year;
}

// One of the spare years at random, named by the employees' rows, which stay while the
// company year is deleted and made again; empty when they cannot be read.
QString SoakUser::ClerkSpareYear()
{
    QStringList spares;
    try {
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(
            QStringLiteral(
                "SELECT DISTINCT [YearNo] FROM [e-holyear] WHERE [Profile] = '%1' AND [YearNo] LIKE 'S%' "
                "ORDER BY [YearNo]")
                .arg(SoakDatabase::ClerkProfile())));
        while (st.fetch())
            spares << st.getText(1);
    } catch (const CDBException&) {
        return {};
    }
    return spares.isEmpty()
               ? QString()
               : spares.at(std::uniform_int_distribution<qsizetype>(0, spares.size() - 1)(m_random));
}

// A day's holiday of one of the shared employees in a year of the clerks' profile, through his
// Holidays page: the profile and the year chosen, Add, the dialog filled and left standing a
// moment as the clerk types, OK. Logged with the year before the day, "C2019-05 2019-05-13".
void SoakUser::ClerkHoliday()
{
    const int which = std::uniform_int_distribution<int>(0, 19)(m_random);
    const QString year =
        which >= 12
            ? ClerkSpareYear()
            : ClerkYear(
                  which < 8
                      ? QStringLiteral("SELECT MIN([YearNo]) FROM [e-holyear] WHERE [Profile] = '%1' AND "
                                       "[Open] = TRUE AND "
                                       "[YearNo] LIKE 'C%'")
                      : QStringLiteral(
                            "SELECT MAX([YearNo]) FROM [e-holyear] WHERE [Profile] = '%1' AND [Open] = FALSE "
                            "AND [YearNo] LIKE 'C%'"));
    const QDate first = FirstDayOf(year);
    if (!first.isValid())
        return;
    QDate day = first.addDays(std::uniform_int_distribution<int>(0, first.daysInMonth() - 1)(m_random));
    // A weekend day moves to a weekday of the same month, one way only (Saturday the 20th
    // would otherwise go to Sunday the 21st and back for ever).
    const int step = day.day() > 20 ? -1 : 1;
    while (day.dayOfWeek() > 5)
        day = day.addDays(step);
    SoakEntry entry = NewEntry(QStringLiteral("hol holiday"));
    PickEmployee(entry, 0);
    entry.from = year + QLatin1Char(' ') + day.toString(Qt::ISODate);
    entry.amount = 1;
    const size_t thrown = SoakThrownCount();
    auto* page = dynamic_cast<CEmpPage17*>(OpenRecordPage(*m_app, entry, EmpPage::Holidays));
    if (!page)
        return;
    if (!ChooseYear(page, year)) {
        m_app->CloseAllDocuments(true);
        return; // his year was not there to choose
    }
    SaveThroughDialog(
        entry, [page] { page->OnAdd(); },
        [&](CHistoryRecordDlg* dlg) {
            dlg->SetDlgItemText(CHolidayDlg::IDC_START, SoakTyped(day));
            dlg->SetDlgItemText(CHolidayDlg::IDC_END, SoakTyped(day));
            dlg->SetDlgItemText(CHolidayDlg::IDC_DAYS, QStringLiteral("1"));
            dlg->SetDlgItemText(CHolidayDlg::IDC_NARRATIVE, entry.tag);
            QThread::msleep(std::uniform_int_distribution<unsigned>(0, 400)(m_random));
        });
    Finish(entry, thrown);
    Log(entry);
    m_app->CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// The close of the profile's first year still open, as the close window runs it on its
// worker's connection.
void SoakUser::ClerkClose()
{
    const QString year =
        ClerkYear(QStringLiteral("SELECT MIN([YearNo]) FROM [e-holyear] WHERE [Profile] = '%1' AND "
                                 "[Open] = TRUE AND [YearNo] LIKE 'C%'"));
    const QDate first = FirstDayOf(year);
    if (!first.isValid())
        return;
    HolYearCloseCriteria criteria;
    criteria.profile = SoakDatabase::ClerkProfile();
    criteria.year = year;
    criteria.start = Stored(first);
    criteria.end = Stored(first.addDays(first.daysInMonth() - 1));
    CloseYear(criteria, QStringLiteral("hol close"));
}

// One of the spare years: made again when it is gone, else one of its holidays deleted, else
// the year deleted.
void SoakUser::ClerkKeepSpare()
{
    // Most often the year with fewest holidays, as the allocation picks it: the next to go.
    QString year;
    const bool next = std::bernoulli_distribution(0.7)(m_random);
    if (next)
        year = ClerkYear(FewestHolidaysSpareYear());
    if (year.isEmpty())
        year = ClerkSpareYear();
    if (year.isEmpty())
        return;
    const QString there =
        ReadBack(QStringLiteral("SELECT COUNT(*) FROM [v-holyear] WHERE [Profile] = '%1' AND "
                                "[YearNo] = '%2'")
                     .arg(SoakDatabase::ClerkProfile(), year));
    if (there == QLatin1String("0"))
        return ClerkYearList(year, true);
    QList<std::pair<long, QString>> holidays;
    try {
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(
            QStringLiteral(
                "SELECT [empid], [StartDate] FROM [e-hols] WHERE [Profile] = '%1' AND [YearNo] = '%2'")
                .arg(SoakDatabase::ClerkProfile(), year)));
        while (st.fetch())
            holidays.append({st.getText(1).toLong(), st.getText(2)});
    } catch (const CDBException&) {
        return;
    }
    if (holidays.isEmpty())
        return ClerkYearList(year, false);
    if (!next) {
        const auto& [empid, start] =
            holidays.at(std::uniform_int_distribution<qsizetype>(0, holidays.size() - 1)(m_random));
        return ClerkDeleteHoliday(year, empid, start, QStringLiteral("hol holiday delete"));
    }
    // The next year to go is cleared: its holidays deleted one after the other from their
    // pages, then the year itself when none is left.
    for (const auto& [empid, start] : holidays) {
        if (QDateTime::currentMSecsSinceEpoch() >= m_options.endMs)
            return;
        ClerkDeleteHoliday(year, empid, start, QStringLiteral("hol holiday delete"));
    }
    if (ReadBack(QStringLiteral("SELECT COUNT(*) FROM [e-hols] WHERE [Profile] = '%1' AND [YearNo] = '%2'")
                     .arg(SoakDatabase::ClerkProfile(), year)) == QLatin1String("0"))
        ClerkYearList(year, false);
}

// A holiday of the last year closed deleted from the employee's Holidays page, every question
// answered Yes: the days its close carried forward stay as they were.
void SoakUser::ClerkDeleteClosed()
{
    const QString year =
        ClerkYear(QStringLiteral("SELECT MAX([YearNo]) FROM [e-holyear] WHERE [Profile] = '%1' AND [Open] = FALSE "
                                 "AND [YearNo] LIKE 'C%'"));
    if (year.isEmpty())
        return;
    QList<std::pair<long, QString>> holidays;
    try {
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(
            QStringLiteral("SELECT [empid], [StartDate] FROM [e-hols] WHERE [Profile] = '%1' AND [YearNo] = '%2'")
                .arg(SoakDatabase::ClerkProfile(), year)));
        while (st.fetch())
            holidays.append({st.getText(1).toLong(), st.getText(2)});
    } catch (const CDBException&) {
        return;
    }
    if (holidays.isEmpty())
        return;
    const auto& [empid, start] =
        holidays.at(std::uniform_int_distribution<qsizetype>(0, holidays.size() - 1)(m_random));
    m_goingOn = true;
    ClerkDeleteHoliday(year, empid, start, QStringLiteral("hol closed delete"));
    m_goingOn = false;
}

// The global holiday allocation over the employees of the clerks' profile, on one or two
// days of one of its spare years, which the other clerk deletes and makes again (most often
// the one with fewest holidays, which is the next to go): the days typed, or counted for each
// employee. Logged for each employee booked.
void SoakUser::ClerkAllocation()
{
    QString year = ClerkYear(FewestHolidaysSpareYear());
    if (year.isEmpty() || std::bernoulli_distribution(0.3)(m_random))
        year = ClerkSpareYear();
    QDate day = FirstDayOf(year);
    if (!day.isValid())
        return;
    day = day.addDays(std::uniform_int_distribution<int>(0, 20)(m_random));
    while (day.dayOfWeek() > 5)
        day = day.addDays(1);
    const int days = std::uniform_int_distribution<int>(1, 2)(m_random);
    QList<qint32> empids;
    try {
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(
            QStringLiteral("SELECT [empid] FROM [Employee] WHERE [HolProfile] = '%1'").arg(SoakDatabase::ClerkProfile())));
        while (st.fetch())
            empids << qint32(st.getText(1).toLong());
    } catch (const CDBException&) {
        return;
    }
    SoakEntry entry = NewEntry(QStringLiteral("hol allocation"));
    entry.from = year + QLatin1Char(' ') + day.toString(Qt::ISODate);
    entry.amount = days;
    // Long pauses between each employee's checks and his rows, so that the other clerk's
    // delete of the year meets the run.
    const SoakLongPauses longer(m_worker->engine() == SqlEngine::PostgreSQL);
    RunAllocation(entry, {Stored(day), Stored(day.addDays(days - 1)), double(days), entry.tag}, empids);
}

// The holiday deleted from the employee's Holidays page, its row chosen in the year's list.
void SoakUser::ClerkDeleteHoliday(const QString& year, long empid, const QString& start, const QString& action)
{
    SoakEntry entry = NewEntry(action);
    entry.empid = empid;
    entry.person = m_names.value(empid);
    entry.from = year + QLatin1Char(' ') + start.left(10);
    const size_t thrown = SoakThrownCount();
    auto* page = dynamic_cast<CEmpPage17*>(OpenRecordPage(*m_app, entry, EmpPage::Holidays));
    if (!page)
        return;
    CTypedListCtrl* list = page->List();
    int row = -1;
    const QString shown =
        QDate::fromString(start.left(10), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
    for (int r = 0; ChooseYear(page, year) && list && r < list->GetRowCount() && row < 0; ++r)
        if (list->GetCellText(r, 1) == shown)
            row = r;
    if (row < 0) {
        m_app->CloseAllDocuments(true);
        return; // gone before the page read it
    }
    list->SelectRow(row);
    Timed(entry, [&] {
        page->OnDelete();
        return ReadBack(
                   QStringLiteral("SELECT COUNT(*) FROM [e-hols] WHERE [empid] = %1 AND [Profile] = '%2' AND "
                                  "[YearNo] = '%3' AND [StartDate] = %4")
                       .arg(empid)
                       .arg(SoakDatabase::ClerkProfile(), year,
                            QDate::fromString(start.left(10), Qt::ISODate)
                                .toString(QStringLiteral("#yyyy-MM-dd#")))) == QLatin1String("0");
    });
    Finish(entry, thrown);
    Log(entry);
    m_app->CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// The spare year deleted from the Holiday Years list window, or added again through its Add,
// the list open a moment first; told stored as the program said.
void SoakUser::ClerkYearList(const QString& year, bool adding)
{
    m_messages.clear();
    if (CDocTemplate* window = m_app->GetDocTemplate(QStringLiteral("CHolProfileYearList")))
        window->OpenDocumentFile();
    CMDIChildWnd* child = m_frame->MDIGetActive();
    CView* view = child ? child->GetActiveView() : nullptr;
    auto* list = view ? view->findChild<CTypedListCtrl*>() : nullptr;
    const int row = YearRow(list, year);
    if (!list || (row < 0) != adding) {
        m_app->CloseAllDocuments(true);
        return; // another clerk was first
    }
    if (!adding)
        list->SelectRow(row);
    SoakEntry entry = NewEntry(adding ? QStringLiteral("hol year add") : QStringLiteral("hol year delete"));
    entry.from = year;
    const size_t thrown = SoakThrownCount();
    const QDate first = FirstDayOf(year);
    const SoakOnNextModal<CHolProfileYearDlg> answer([&](CHolProfileYearDlg* dlg) {
        // The profile by its code, the text before its description.
        auto* profiles = qobject_cast<QComboBox*>(FindControl(dlg, CHolProfileYearDlg::IDC_PROFILE));
        for (int i = 0; profiles && i < profiles->count(); ++i)
            if (profiles->itemText(i).section(QLatin1Char('\\'), 0, 0).trimmed() == SoakDatabase::ClerkProfile())
                profiles->setCurrentIndex(i);
        if (!profiles || profiles->currentText().section(QLatin1Char('\\'), 0, 0).trimmed() != SoakDatabase::ClerkProfile())
            m_messages << QStringLiteral("(the profile was not in the list)");
        SoakSetText(dlg, CHolProfileYearDlg::IDC_YEAR, year);
        SoakSetText(dlg, CHolProfileYearDlg::IDC_START, SoakTyped(first));
        SoakSetText(dlg, CHolProfileYearDlg::IDC_END, SoakTyped(first.addDays(first.daysInMonth() - 1)));
        dlg->RouteCommand(IDOK);
    });
    QThread::msleep(std::uniform_int_distribution<unsigned>(0, 300)(m_random)); // the list stands
    QString count;
    Timed(entry, [&] {
        view->OnCmdMsg(adding ? CBaseList::IDC_ADD : CBaseList::IDC_DELETE, nullptr);
        count = ReadBack(QStringLiteral("SELECT COUNT(*) FROM [v-holyear] WHERE [Profile] = '%1' AND "
                                        "[YearNo] = '%2'")
                             .arg(SoakDatabase::ClerkProfile(), year));
        // What the program told, the count read back being the check's: an added year is in
        // the list once the dialog ended with OK, nothing said; a deleted one has left it with
        // nothing said but its question, since a refusal says why (and reads the list again, which another
        // clerk's delete may have emptied of it). The other clerk may change the year again
        // before it is read back.
        if (adding)
            return SoakCheck::YearAddTold(m_messages, YearRow(list, year) >= 0);
        return SoakCheck::YearDeleteTold(m_messages, YearRow(list, year) < 0);
    });
    entry.messages << QStringLiteral("(read back %1)").arg(count);
    Finish(entry, thrown);
    Log(entry);
    m_app->CloseAllDocuments(true);
}
