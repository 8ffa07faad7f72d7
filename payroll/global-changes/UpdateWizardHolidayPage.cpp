/*
 * Collects a date range, a number of days and notes for one holiday, then starts a preview or a
 * booking for the employees in the sheet's list. Changes to the dates lead to CalcDaysTaken, which
 * fills in Days unless the user has typed a figure, and m_bDaysCounted remembers which of the two
 * the field holds. RunUpdate counts once more, reads the controls through DoDataExchange, asks
 * about holiday years and hands a CHolidayAllocationRun to the base page's StartRun.
 */
#include "UpdateWizardHolidayPage.h"

#include "BaseView.h"
#include "CalendarDlg.h"
#include "DataExchange.h"
#include "Database.h"
#include "DateFunctions.h"
#include "DBException.h"
#include "EmpSelectSheet.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "KybApp.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "UpdateWizardView.h"
#include "UserAccess.h"

#include <QEvent>
#include <QLineEdit>
#include <QVariant>

namespace {

// The text of these strings is bound as [Profile] values in SpansHolidayYears, so it has to match
// what e-holyear stores.
constexpr int IDS_HOLIDAY_BIRTHDAY = 183;
constexpr int IDS_HOLIDAY_ANY_DATE = 184;
constexpr int IDS_HOLIDAY_START_DATE = 185;

} // namespace

CUpdateWizardHolidayPage::CUpdateWizardHolidayPage() : CUpdateWizardRunPage(IDD)
{
    const QDate today = QDate::currentDate();
    m_strStart = QDateToStoredDate(today);
    // Both ends count, so the default period covers eight dates: opened on a Monday it runs to the
    // next Monday and counts 6 weekdays.
    m_strEnd = QDateToStoredDate(today.addDays(7));
    OnCommand(IDC_START_CALENDAR, [this] {
        PickDate(this, GetDlgItem<QLineEdit>(IDC_START));
        CalcDaysTaken();
    });
    OnCommand(IDC_END_CALENDAR, [this] {
        PickDate(this, GetDlgItem<QLineEdit>(IDC_END));
        CalcDaysTaken();
    });
    OnCommand(IDC_PREVIEW, [this] { RunUpdate(true); });
}

bool CUpdateWizardHolidayPage::OnInitDialog()
{
    for (int id : {IDC_START, IDC_END}) {
        auto* edit = GetDlgItem<CMaskedEdit>(id);
        edit->SetMask(LoadResString(IDS_DATE_MASK));
        connect(edit, &QLineEdit::editingFinished, this, [this] { CalcDaysTaken(); });
        // Leaving a date counts a cleared Days again even when the date itself is unchanged,
        // which editingFinished does not tell.
        edit->installEventFilter(this);
    }
    // textEdited comes from the user's typing and not from setText, so the wizard's own count does
    // not clear its own flag.
    connect(GetDlgItem<QLineEdit>(IDC_DAYS), &QLineEdit::textEdited, this, [this] { m_bDaysCounted = false; });
    GetDlgItem<QLineEdit>(IDC_DAYS)->clear();
    const bool result = CUpdateWizardRunPage::OnInitDialog();
    // Cleared again because text left by the base class's set-up would pass for a typed figure,
    // m_bDaysCounted being false, and would stop the first count.
    GetDlgItem<QLineEdit>(IDC_DAYS)->clear();
    CalcDaysTaken();
    return result;
}

bool CUpdateWizardHolidayPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut &&
        (watched == GetDlgItem<QLineEdit>(IDC_START) || watched == GetDlgItem<QLineEdit>(IDC_END)))
        CalcDaysTaken();
    return CUpdateWizardRunPage::eventFilter(watched, event);
}

void CUpdateWizardHolidayPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    DDX_Text(pDX, IDC_DAYS, m_dDays);
    // Tests m_dDays as the line before has just read it. Negative figures are accepted: -2 passes,
    // 400 is refused.
    DDV_MinMaxDouble(pDX, m_dDays, -366, 366);
    DDX_MaskDate(pDX, IDC_START, m_strStart, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, IDC_END, m_strEnd, QStringLiteral("Invalid date."), true, true);
    // The order of the dates is checked only on the way in, once both have been read.
    if (pDX->m_bSaveAndValidate)
        DDV_DateRange(pDX, IDC_START, IDC_END, QStringLiteral("Invalid date range."));
}

void CUpdateWizardHolidayPage::CalcDaysTaken()
{
    auto* days = GetDlgItem<QLineEdit>(IDC_DAYS);
    // A count of the wizard's own follows the dates; a figure the user typed stays.
    if (!days || (!days->text().trimmed().isEmpty() && !m_bDaysCounted))
        return;
    QString start;
    QString end;
    // An unreadable, empty or reversed range leaves Days as it was. The dates are compared as
    // stored strings, which relies on the stored form sorting in date order.
    if (!DisplayDateToStored(GetDlgItem<QLineEdit>(IDC_START)->text(), start) ||
        !DisplayDateToStored(GetDlgItem<QLineEdit>(IDC_END)->text(), end) || start.isEmpty() || end.isEmpty() ||
        start > end)
        return;
    // Both ends are included and Qt numbers Monday as 1, so Monday to Friday count: a Friday to
    // the following Monday gives 2.00.
    int count = 0;
    // Calendar dates, not times of day: a change of the clocks cannot make a day drift.
    for (QDate day = StoredDateToQDate(start); day <= StoredDateToQDate(end); day = day.addDays(1))
        if (day.dayOfWeek() < Qt::Saturday)
            ++count;
    days->setText(QString::asprintf("%0.2f", double(count)));
    days->selectAll();
    m_bDaysCounted = true;
}

bool CUpdateWizardHolidayPage::SpansHolidayYears(const QString& start, const QString& end)
{
    CKybApp* app = CKybApp::instance();
    CDatabase* db = app ? app->GetDatabase(false) : nullptr;
    if (!db)
        return false;
    const QString s = StoredDateToSql(start);
    const QString e = StoredDateToSql(end);
    // True when a year starts after the first day or ends before the last, within the period. For
    // 30 March to 3 April, a year starting on 1 April matches, and so does one ending on 31 March.
    // A year that starts on the first day itself does not, as no boundary is crossed.
    const QString crosses =
        QStringLiteral("(([StartDate] > %1 AND [StartDate] <= %2) OR ([EndDate] >= %1 AND [EndDate] < %2))").arg(s, e);
    try {
        // The shared profiles are looked up first, then the employees' own years under the three
        // named profiles. Neither query is limited to the sheet's list, so one matching row for
        // anybody is enough.
        for (const auto& [sql, values] :
             {std::pair<QString, std::vector<QVariant>>{QStringLiteral("SELECT [Profile] FROM [v-holyear] WHERE ") +
                                                             crosses,
                                                         {}},
              {QStringLiteral("SELECT [empid] FROM [e-holyear] WHERE [Profile] IN (?, ?, ?) AND ") + crosses,
               {LoadResString(IDS_HOLIDAY_START_DATE), LoadResString(IDS_HOLIDAY_ANY_DATE),
                LoadResString(IDS_HOLIDAY_BIRTHDAY)}}}) {
            OdbcStatement st(*db);
            st.prepare(db->rewrite(sql));
            st.bindParameters(values);
            st.execute();
            if (st.fetch())
                return true;
        }
    } catch (const CDBException& error) {
        // After an error the answer is false, so RunUpdate goes on without its question.
        AfxMessageBox(error.m_strError, MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

bool CUpdateWizardHolidayPage::RunUpdate(bool preview)
{
    // The worker uses the object m_running holds, so a second run must not replace it while the
    // first is under way.
    if (IsRunning() || IsUpdated())
        return false;
    // Fills a cleared Days before UpdateData reads and checks the field.
    CalcDaysTaken();
    if (!UpdateData(true))
        return false;
    if (SpansHolidayYears(m_strStart, m_strEnd) &&
        AfxMessageBox(QStringLiteral("This update may fail to update certain records as the specified range spans "
                                     "across one or more holiday years. Do you wish to continue?"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    HolidayAllocation holiday{m_strStart, m_strEnd, m_dDays, m_strNotes, m_bDaysCounted};
    // The user's access is read here, on the window's thread, where a failure can be shown.
    m_running = std::make_unique<CHolidayAllocationRun>(holiday, m_pSheet ? m_pSheet->m_empIds : QList<qint32>{},
                                                        UserAccessFilter(), preview);
    // m_lastRun is replaced only when a run leaves an audit, so a refused one keeps the earlier
    // report. The controls listed are disabled after a completed booking, not after a preview.
    StartRun(m_running, m_lastRun, QStringLiteral("No holiday was booked; nothing has been changed."),
             {IDC_PREVIEW, IDC_START_CALENDAR, IDC_END_CALENDAR, IDC_NOTES, IDC_START, IDC_END, IDC_DAYS},
             QStringLiteral("The holiday allocation stopped before it reached every employee. The audit lists the "
                            "employees it reached; those listed as updated were booked. Finish again with the same "
                            "holiday to book the rest: those booked already are listed as overlapping it."));
    return true;
}

bool CUpdateWizardHolidayPage::OnWizardFinish()
{
    RunUpdate(false);
    return false; // the window stays open on its audit
}
