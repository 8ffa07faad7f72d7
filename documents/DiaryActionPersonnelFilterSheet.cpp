/*
 * Collects the criteria that narrow the personnel action diary, on a sheet of two pages. The
 * caller sets the pages' values before DoModal and reads them back after OK. The main page fills
 * its combo boxes from the database; the date page turns an option and a number of days into a
 * start and an end date through DateRange. Dates are held as "yyyy-mm-dd" text, shown as
 * dd/mm/yyyy, and given a time only for the exchange with the controls.
 */
#include "DiaryActionPersonnelFilterSheet.h"

#include "CalendarDlg.h"
#include "Control.h"
#include "DataExchange.h"
#include "DiarySystemActions.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "Resources.h"
#include "SpinButtonCtrl.h"
#include "StandardExchange.h"
#include "TabSet.h"

#include <QLineEdit>

namespace {

const QString kAll = QStringLiteral("<<ALL>>");
// Indexed by DateOption, so the order here must match the enum: Between is 3 and finds
// IDC_BETWEEN.
constexpr int kOptionButtons[] = {CDiaryActionPersonnelFilterDatePage::IDC_TODAY,
                                  CDiaryActionPersonnelFilterDatePage::IDC_WEEK,
                                  CDiaryActionPersonnelFilterDatePage::IDC_MONTH,
                                  CDiaryActionPersonnelFilterDatePage::IDC_BETWEEN,
                                  CDiaryActionPersonnelFilterDatePage::IDC_NEXT};

QString IsoDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

void FillFilterCombo(CLookupCombo* combo, const QStringList& entries)
{
    combo->clear();
    combo->FillFromArray(entries, false);
    // The sorted fill places "<<ALL>>" among the names; it belongs at the top.
    if (const int all = combo->findText(kAll); all > 0) {
        // Position 0 means it is already at the top and -1 that it is absent, so only a later
        // position is moved.
        combo->removeItem(all);
        combo->insertItem(0, kAll);
    }
}

} // namespace

CDiaryActionPersonnelFilterMainPage::CDiaryActionPersonnelFilterMainPage() : CPropertyPage(IDD) {}

QStringList CDiaryActionPersonnelFilterMainPage::UsersOffered(const QString& initials)
{
    if (initials == QLatin1String("ADMIN"))
        return QStringList{kAll} + ListFromQuery(QStringLiteral("SELECT [Users].[Initials] AS [keyfield] FROM [Users]")).mid(1);
    // The user's own initials are added in code, since the access table need not hold a row for
    // them.
    return ListFromQuery(
               QStringLiteral("SELECT [Action_Diary_Access].[Diary] AS [keyfield] FROM [Action_Diary_Access] "
                              "WHERE [Action_Diary_Access].[UserID] = ?"),
               {initials})
               .mid(1)
           << initials;
}

bool CDiaryActionPersonnelFilterMainPage::OnInitDialog()
{
    // In MFC the base OnInitDialog loads the controls through DoDataExchange, so the lists and the
    // default action are set before that call.
    FillFilterCombo(GetDlgItem<CLookupCombo>(IDC_USER), UsersOffered(CKybApp::instance() ? CKybApp::instance()->GetUserInitials() : QString()));
    QStringList actions =
        ListFromQuery(QStringLiteral("SELECT [validPersonnelAction].[Action] AS [keyfield] FROM [validPersonnelAction]")).mid(1);
    for (int category : kSystemActionCategories)
        if (IsDiaryActionTypeShown(LoadResString(category)))
            actions << LoadResString(category);
    FillFilterCombo(GetDlgItem<CLookupCombo>(IDC_ACTION), QStringList{kAll} + actions);
    if (m_strAction.isEmpty())
        m_strAction = kAll;
    return CPropertyPage::OnInitDialog();
}

void CDiaryActionPersonnelFilterMainPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_CheckBox(pDX, IDC_CLOSED, m_bIncludeClosed);
    DDX_CheckBox(pDX, IDC_OVERDUE, m_bIncludeOverdue);
    DDX_Text(pDX, IDC_EMPLOYEE, m_nEmpID);
    DDX_ComboCode(pDX, IDC_USER, m_strUser);
    DDX_ComboCode(pDX, IDC_ACTION, m_strAction);
}

CDiaryActionPersonnelFilterDatePage::CDiaryActionPersonnelFilterDatePage() : CPropertyPage(IDD)
{
    for (int option = Today; option <= NextDays; ++option)
        OnCommand(kOptionButtons[option], [this, option] { OnOption(option); });
    // A structured binding cannot be captured by name in C++17, hence the copy edit = edit, which
    // also keeps the id after the loop has ended.
    for (auto [button, edit] : {std::pair{IDC_START_CALENDAR, IDC_START}, std::pair{IDC_END_CALENDAR, IDC_END}})
        OnCommand(button, [this, edit = edit] {
            CCalendarDlg calendar(this);
            calendar.SetTargetEdit(GetDlgItem<QLineEdit>(edit), true);
            calendar.DoModal();
        });
}

void CDiaryActionPersonnelFilterDatePage::DateRange(int option, int days, const QDate& today, QString& start,
                                                     QString& end)
{
    switch (option) {
    case Today:
        start = end = IsoDate(today);
        break;
    case ThisWeek: {
        // Qt counts Monday 1 to Sunday 7. A Wednesday is 3, which gives 4: the start is 3 days
        // back, the Sunday, and the end 3 days on, the Saturday. A Sunday gives 1 and starts its
        // own week.
        const int weekday = today.dayOfWeek() % 7 + 1; // Sunday 1 ... Saturday 7
        start = IsoDate(today.addDays(-(weekday - 1)));
        end = IsoDate(today.addDays(7 - weekday));
        break;
    }
    case ThisMonth:
        start = IsoDate(QDate(today.year(), today.month(), 1));
        end = IsoDate(QDate(today.year(), today.month(), today.daysInMonth()));
        break;
    case Between:
        // With no days given, the dates passed in stay as they are. With 5 the range is today and
        // the 4 days after it.
        if (days > 0) {
            start = IsoDate(today);
            end = IsoDate(today.addDays(days - 1));
        }
        break;
    case NextDays:
        start = IsoDate(today);
        // Today counts as the first day, so 7 ends 6 days from now.
        end = IsoDate(today.addDays(days - 1));
        break;
    default:
        break;
    }
}

void CDiaryActionPersonnelFilterDatePage::RecalcDates()
{
    int days = m_nDays;
    // Between takes its days from the box as it stands now, not from m_nDays: a blank or 0 keeps
    // the dates already set, and a positive number is remembered in m_nDays.
    if (m_nDateOption == Between) {
        const QString typed = GetDlgItemText(IDC_DAYS).trimmed();
        days = typed.isEmpty() || typed == QLatin1String("0") ? 0 : typed.toInt();
        if (days > 0)
            m_nDays = days;
    }
    DateRange(m_nDateOption, days, QDate::currentDate(), m_strStartDate, m_strEndDate);
    UpdateData(false);
}

bool CDiaryActionPersonnelFilterDatePage::OnInitDialog()
{
    for (int id : {IDC_START, IDC_END})
        GetDlgItem<CMaskedEdit>(id)->SetMask(LoadResString(344));
    auto* days = GetDlgItem<QLineEdit>(IDC_DAYS);
    // The template's spin names no buddy: the days box is given to it here, so that its
    // arrows and the Up and Down keys change the days, and the dates with them, as typing does.
    if (auto* spin = GetDlgItem<CSpinButtonCtrl>(IDC_SPIN)) {
        spin->setRange(1, 366);
        spin->SetBuddy(days, UDS_SETBUDDYINT | UDS_ARROWKEYS);
    }
    days->setMaxLength(3);
    connect(days, &QLineEdit::textEdited, this, &CDiaryActionPersonnelFilterDatePage::OnDaysChanged);
    ApplyEnabling();
    return CPropertyPage::OnInitDialog();
}

void CDiaryActionPersonnelFilterDatePage::ApplyEnabling()
{
    const bool dates = m_nDateOption == Between;
    const bool days = m_nDateOption == NextDays;
    // The date boxes are made read-only, not disabled; the calendar buttons and the spin are
    // disabled, since a click on them would change a value.
    for (int id : {IDC_START, IDC_END})
        GetDlgItem<QLineEdit>(id)->setReadOnly(!dates);
    EnableDlgItem(IDC_START_CALENDAR, dates);
    EnableDlgItem(IDC_END_CALENDAR, dates);
    GetDlgItem<QLineEdit>(IDC_DAYS)->setReadOnly(!days);
    EnableDlgItem(IDC_SPIN, days);
}

void CDiaryActionPersonnelFilterDatePage::OnOption(int option)
{
    m_nDateOption = option;
    ApplyEnabling();
    RecalcDates();
}

void CDiaryActionPersonnelFilterDatePage::OnDaysChanged()
{
    // A box emptied on the way to a new number leaves the dates alone.
    const QString typed = GetDlgItemText(IDC_DAYS).trimmed();
    if (typed.isEmpty() || typed == QLatin1String("0"))
        return;
    m_nDays = typed.toInt();
    m_strStartDate = IsoDate(QDate::currentDate());
    m_strEndDate = IsoDate(QDate::currentDate().addDays(m_nDays - 1));
    // Only the two date boxes are written. UpdateData(false) would also rewrite the days box while
    // the user is typing in it.
    for (auto [id, date] : {std::pair{IDC_START, m_strStartDate}, std::pair{IDC_END, m_strEndDate}})
        SetDlgItemText(id, QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd/MM/yyyy")));
}

void CDiaryActionPersonnelFilterDatePage::DoDataExchange(CDataExchange* pDX)
{
    if (pDX->m_bSaveAndValidate) {
        const QString typed = GetDlgItemText(IDC_DAYS).trimmed();
        m_nDays = typed.toInt();
        for (int option = Today; option <= NextDays; ++option)
            if (IsDlgButtonChecked(kOptionButtons[option]))
                m_nDateOption = option;
    } else {
        SetDlgItemText(IDC_DAYS, m_nDays > 0 ? QString::number(m_nDays) : QString());
        // The bound keeps an option outside 0 to 4 from indexing past the five buttons.
        CheckDlgButton(kOptionButtons[qBound(0, m_nDateOption, 4)], 1);
    }
    // The stored form of the exchange carries a time, which these dates never have.
    QString start = m_strStartDate.isEmpty() ? QString() : m_strStartDate + QStringLiteral(" 00:00:00");
    QString end = m_strEndDate.isEmpty() ? QString() : m_strEndDate + QStringLiteral(" 00:00:00");
    DDX_MaskDate(pDX, IDC_START, start, QStringLiteral("Invalid Start Date."), false, true);
    DDX_MaskDate(pDX, IDC_END, end, QStringLiteral("Invalid End Date."), false, true);
    DDV_DateRange(pDX, IDC_START, IDC_END, QStringLiteral("Invalid Date Range."));
    if (pDX->m_bSaveAndValidate) {
        // Cuts the time off again: "2024-03-05 00:00:00" becomes "2024-03-05", and an empty date
        // stays empty.
        m_strStartDate = start.left(10);
        m_strEndDate = end.left(10);
    }
}

CDiaryActionPersonnelFilterSheet::CDiaryActionPersonnelFilterSheet(QWidget* parent)
    : CPropertySheet(QStringLiteral("Action Diary Filter Options"), parent)
{
    // PSH_NOAPPLYNOW leaves out the Apply button: the criteria are taken on OK.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&m_mainPage);
    AddPage(&m_datePage);
}
