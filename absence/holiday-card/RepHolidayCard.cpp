/*
 * Turns the choices on the report form into a list of cards and prints them page by page.
 * OnPreparePrinting reads the form through DoDataExchange and fills m_cards from one query;
 * OnPrint then loads one card at a time and splits it over as many pages as the paper needs.
 * m_pages notes which card and part each page shows and grows as pages are asked for, so the page
 * count is an estimate until the last card has been measured. The chosen profile switches the form
 * between a company year with fixed dates and a personal period with editable ones.
 */
#include "RepHolidayCard.h"

#include "AbsenceIds.h"
#include "BaseSet.h"
#include "CalendarDlg.h"
#include "DateFunctions.h"
#include "DeptLoc.h"
#include "DeptLocChoices.h"
#include "EmpHolYearSet.h"
#include "EmpNameSet.h"
#include "Exchange.h"
#include "HolProfileYearSet.h"
#include "HolSet.h"
#include "HolidayYears.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "PrintInfo.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TotalSets.h"
#include "UserAccess.h"
#include "WaitCursor.h"

#include <QPushButton>

namespace {

} // namespace

CRepHolidayCard::CRepHolidayCard(QWidget* parent) : CRepHol(IDD, parent)
{
    OnCommand(IDC_FROM_CALENDAR, &CRepHolidayCard::OnFromCalendar);
    OnCommand(IDC_TO_CALENDAR, &CRepHolidayCard::OnToCalendar);
}

CRepHolidayCard::~CRepHolidayCard() = default;

// Three cases, because the day after need not exist in the same month. 15 June 2023 gives 16 June
// 2022. 30 April 2023 would give 31 April 2022, which is invalid, so the first of the next month,
// 1 May 2022, is taken. 31 December 2023 has no next month in that year and gives 1 January 2023.
QDate CRepHolidayCard::PersonalPeriodStart(const QDate& today)
{
    const QDate dayAfter(today.year() - 1, today.month(), today.day() + 1);
    if (dayAfter.isValid())
        return dayAfter;
    if (today.month() < 12)
        return QDate(today.year() - 1, today.month() + 1, 1);
    return QDate(today.year(), 1, 1);
}

void CRepHolidayCard::OnInitialUpdate()
{
    CWaitCursor wait;
    if (CKybApp* app = CKybApp::instance())
        SetFrameAndDocumentTitle(app->GetPendingCaption());
    ResizeParentToFit(false);
    for (int id : {IDC_FROM_DATE, IDC_TO_DATE})
        GetDlgItem<CMaskedEdit>(id)->SetMask(LoadResString(IDS_DATE_MASK));
    CBaseView::OnInitialUpdate();
    m_pDeptCombo = GetDlgItem<CLookupCombo>(IDC_DEPARTMENT);
    m_pLocCombo = GetDlgItem<CLookupCombo>(IDC_LOCATION);
    FillDeptChoiceCombo(m_pDeptCombo);
    FillLocChoiceCombo(m_pLocCombo);

    CTabSet profiles;
    m_pProfileCombo->FillFromRecordset(profiles, &profiles.m_keyfield, 0, QStringLiteral("[vHolYearProfiles]"),
                                       false, true);
    BindNoColumn(m_pProfileCombo);
    // Each name goes in at the top, so the list ends up with the any-date kind first, then
    // birthday, then start date, and the table's company profiles below them.
    for (int id : {IDS_START_DATE, IDS_BIRTHDAY, IDS_ANY_DATE})
        m_pProfileCombo->insertItem(0, LoadResString(id));
    m_pProfileCombo->setCurrentIndex(0);
    connect(m_pProfileCombo, &QComboBox::activated, this, [this] { OnSelchangeHolidayProfile(); });
    connect(m_pYearCombo, &QComboBox::activated, this, [this] { OnSelchangeHolidayYear(); });
    // QComboBox::activated is emitted for the user's choices only, not for setCurrentIndex, so the
    // first profile's dates and controls have to be set up by this direct call.
    OnSelchangeHolidayProfile();
}

void CRepHolidayCard::DoDataExchange(CDataExchange* pDX)
{
    CRepHol::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        // The two combo pointers are null until OnInitialUpdate has looked them up; an exchange
        // before that reads no department and no location.
        m_strDept = m_pDeptCombo ? m_pDeptCombo->currentText().trimmed() : QString();
        m_strLoc = m_pLocCombo ? m_pLocCombo->currentText().trimmed() : QString();
        DDX_ComboCode(pDX, IDC_PROFILE, m_strProfile);
        // A personal profile has no year to pick on the form. Its years come from the employees'
        // own rows and reach m_strYear through LoadCard.
        if (!IsPersonalHolidayProfile(m_strProfile))
            m_strYear = m_pYearCombo->currentText();
    }
    DDX_CheckBox(pDX, IDC_INCLUDE_LEAVERS, m_bIncludeLeavers);
    // A personal profile's cards are chosen by these dates, which must be there.
    const bool personal = IsPersonalHolidayProfile(m_strProfile);
    DDX_MaskDate(pDX, IDC_FROM_DATE, m_strFrom, kInvalidDate, personal, true);
    DDX_MaskDate(pDX, IDC_TO_DATE, m_strTo, kInvalidDate, personal, true);
    if (pDX->m_bSaveAndValidate)
        DDV_DateRange(pDX, IDC_FROM_DATE, IDC_TO_DATE, QStringLiteral("Invalid date range."));
}

// Sets the members and the two fields together, so that both hold the same period: the members in
// stored form, the fields in display form.
void CRepHolidayCard::ShowPeriod(const QString& from, const QString& to)
{
    m_strFrom = from;
    m_strTo = to;
    SetDlgItemText(IDC_FROM_DATE, StoredDateToDisplay(from));
    SetDlgItemText(IDC_TO_DATE, StoredDateToDisplay(to));
}

void CRepHolidayCard::OnSelchangeHolidayProfile()
{
    m_strProfile = m_pProfileCombo->currentText();
    if (!IsPersonalHolidayProfile(m_strProfile)) {
        EnableDateRange(false);
        FillCompanyYearCombo(m_pYearCombo, m_strProfile);
        // Refilling the combo sends no activated signal, so the dates of the year now selected are
        // fetched here.
        OnSelchangeHolidayYear();
        return;
    }
    EnableDateRange(true);
    m_strYear.clear();
    m_pYearCombo->setCurrentIndex(-1);
    const QDate today = QDate::currentDate();
    ShowPeriod(QDateToStoredDate(PersonalPeriodStart(today)), QDateToStoredDate(today));
}

void CRepHolidayCard::EnableDateRange(bool enable)
{
    // The year combo's enabled state doubles as the record of the present mode: it is enabled
    // exactly when the dates are not. With enable true and the combo already disabled, both sides
    // are false and nothing needs switching.
    if (m_pYearCombo->isEnabled() == !enable)
        return;
    for (int id : {IDC_FROM_DATE, IDC_TO_DATE})
        if (auto* edit = GetDlgItem<CMaskedEdit>(id))
            edit->setReadOnly(!enable);
    EnableDlgItem(IDC_FROM_CALENDAR, enable);
    EnableDlgItem(IDC_TO_CALENDAR, enable);
    m_pYearCombo->setEnabled(!enable);
}

void CRepHolidayCard::OnSelchangeHolidayYear()
{
    m_strYear = m_pYearCombo->currentText();
    CHolProfileYearSet year;
    year.m_params = {m_strProfile, m_strYear};
    if (OpenSet(QStringLiteral("[v-holyear] where [v-holyear].[Profile] = ? and [v-holyear].[YearNo] = ?"),
                &year, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !year.IsEOF())
        ShowPeriod(year.m_StartDate, year.m_EndDate);
}

void CRepHolidayCard::OnFromCalendar()
{
    PickDate(this, GetDlgItem<QLineEdit>(IDC_FROM_DATE));
}

void CRepHolidayCard::OnToCalendar()
{
    PickDate(this, GetDlgItem<QLineEdit>(IDC_TO_DATE));
}

bool CRepHolidayCard::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (!UpdateData(true))
        return false;
    m_cards.clear();
    const bool personal = IsPersonalHolidayProfile(m_strProfile);
    // Further conditions are appended with a leading AND, so this text must start the WHERE clause
    // with a condition of its own.
    QString where = UserAccessFilter();
    if (const QString deptLoc = DeptLocCondition(m_strDept, m_strLoc); !deptLoc.isEmpty())
        where += QStringLiteral(" AND ") + deptLoc;
    if (!m_bIncludeLeavers)
        where += QStringLiteral(" AND [Employee].[left] = FALSE");
    // The profile is the statement's value: the conditions before it hold none.
    where += QStringLiteral(" and [Employee].HolProfile = ?");

    if (personal) {
        // One card for each of an employee's years that start in the period, each with its
        // own figures.
        where += QStringLiteral(" AND [e-holyear].[Profile] = ? AND [e-holyear].[StartDate] >= %1 AND "
                                "[e-holyear].[StartDate] <= %2")
                     .arg(StoredDateToSql(m_strFrom), StoredDateToSql(m_strTo));
        CEmpHolYearSet years;
        // One value for each question mark, in the order of the text: first the employee's
        // profile, then the profile of the year row. The dates are written into the statement and
        // take no value.
        years.m_params = {m_strProfile, m_strProfile};
        if (OpenSet(QStringLiteral("SELECT [e-holyear].[empid], [e-holyear].[YearNo], [e-holyear].[Entitlement], "
                                   "[e-holyear].[PrevYear], [e-holyear].[Profile], [e-holyear].[Open], "
                                   "[e-holyear].[Notes], [e-holyear].[StartDate], [e-holyear].[EndDate] FROM "
                                   "[Employee] INNER JOIN [e-holyear] ON [Employee].[empid] = [e-holyear].[empid] "
                                   "WHERE %1 ORDER BY [Employee].[empid] ASC, [e-holyear].[StartDate] ASC")
                        .arg(where),
                    &years, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !years.IsEOF(); years.MoveNext())
                m_cards.append({years.m_empid, years.m_YearNo});
    } else {
        CLongTotalSet ids;
        ids.m_params = {m_strProfile};
        // The employee number is selected under the name Total because it is read through the
        // set's m_Total field.
        if (OpenSet(QStringLiteral("SELECT [empid] AS [Total] FROM [Employee] WHERE %1 ORDER BY [Employee].[empid] ASC")
                        .arg(where),
                    &ids, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !ids.IsEOF(); ids.MoveNext())
                m_cards.append({ids.m_Total, m_strYear});
    }
    m_bEmployeesPresent = !m_cards.isEmpty();
    // Starts from one page a card, and one page even when nobody matches; OnPrint corrects the
    // figure as it measures the cards.
    pInfo->SetMaxPage(unsigned(qMax<qsizetype>(1, m_cards.size())));
    // Parts are counted against a drawing area, so pages learnt for an earlier run cannot be used
    // for this one.
    m_pages.clear();
    m_nPrintedPage = 0;
    return DoPreparePrinting(pInfo);
}

// The index must lie within m_cards. The employee number and year are put in place before
// FillCardTotals runs, since its statements are built without being passed either of them.
void CRepHolidayCard::LoadCard(int index)
{
    if (m_pEmpSet && m_pEmpSet->IsOpen())
        m_pEmpSet->Close();
    const Card& card = m_cards.at(index);
    if (CKybDoc* doc = GetKybDoc())
        doc->m_nEmpID = int(card.empid);
    m_strYear = card.year;
    OpenEmployeeSet(
        QStringLiteral("SELECT [Employee].[empid], [Surname], [Firstname], [Middle Names], [title], "
                       "[left] FROM [Employee] WHERE [empid] = %1 and [HolProfile] = ?")
            .arg(card.empid),
        {m_strProfile});
    FillCardTotals();
}

void CRepHolidayCard::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // A card's figures and the bookings they add up, as of one moment.
    const CReadSnapshot snapshot = SharedReadSnapshot();
    const int page = int(pInfo->m_nCurPage);
    // The pages up to this one, card by card: a page turned to out of turn learns those
    // before it first.
    for (int next = m_pages.isEmpty() ? 0 : m_pages.last().card + 1; m_pages.size() < page && next < m_cards.size();
         ++next) {
        LoadCard(next);
        // With cards of 1, 2 and 1 parts and page 3 asked for first, card 0 adds one entry and
        // card 1 adds two. The list then holds three pages and the loop stops before card 2.
        const int parts = CardPartCount(pInfo->m_rectDraw);
        for (int part = 0; part < parts; ++part)
            m_pages.append({next, part});
    }
    if (page >= 1 && page <= m_pages.size()) {
        // Needed even straight after the loop: for a page learnt earlier the loop does not run,
        // and another card may still be loaded.
        LoadCard(m_pages.at(page - 1).card);
        m_nCardPart = m_pages.at(page - 1).part;
    } else {
        // With no card for this page, the employee set is closed so that the last employee's row
        // is not left open for the drawing.
        if (m_pEmpSet && m_pEmpSet->IsOpen())
            m_pEmpSet->Close();
        m_nCardPart = 0;
    }
    PrintHolidayCard(pDC, pInfo);
    // The cards not reached yet are counted a page each until they are.
    const int learnt = m_pages.isEmpty() ? 0 : m_pages.last().card + 1;
    // In the example above, page 3 leaves 3 pages known and 2 of 3 cards learnt, which gives 3 + 3
    // - 2 = 4 pages.
    const int last = qMax(1, int(m_pages.size()) + int(m_cards.size()) - learnt);
    pInfo->SetMaxPage(unsigned(last));
    pInfo->m_bContinuePrinting = page < last;
}

void CRepHolidayCard::FillCardTotals()
{
    // Cleared first, so an employee without a row for the year shows zeros and not the previous
    // card's figures.
    m_dEntitlement = m_dCarriedForward = m_dTaken = m_dRemaining = 0;
    CEmpHolYearSet years;
    if (!OpenSet(CardYearSql(years), &years, CRecordset::forwardOnly, CRecordset::readOnly) || years.IsEOF())
        return;
    m_dEntitlement = years.m_Entitlement;
    m_dCarriedForward = years.m_PrevYear;
    CHolSet holidays;
    if (OpenSet(CardBookingsSql(holidays, false), &holidays, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !holidays.IsEOF(); holidays.MoveNext())
            m_dTaken += holidays.m_Taken;
    // 3 days carried forward and 25 of entitlement with 10 taken leave 18. The result goes below
    // zero when more was taken than was due.
    m_dRemaining = m_dCarriedForward + m_dEntitlement - m_dTaken;
}
