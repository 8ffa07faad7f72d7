/*
 * Shows an employee's holidays for one holiday profile and year, with the days taken against the
 * days due. The profile choice runs on into the year choice, which refills the list and the
 * totals; activating the page takes the same path and then reads the list again. m_strProfile and
 * m_strYear hold the pair on show, and the totals, the buttons and the holiday dialog work from
 * them. Deleting in a closed year asks an extra question, and a year closed in the meantime is
 * caught just before the row goes.
 */
#include "EmpPage17.h"

#include "AbsenceIds.h"
#include "ActiveEmpDoc.h"
#include "DBException.h"
#include "DataExchange.h"
#include "Database.h"
#include "DateFunctions.h"
#include "DesignerState.h"
#include "EmpDoc.h"
#include "EmpHolYearSet.h"
#include "HistoryRecordDlg.h"
#include "HolSet.h"
#include "HolidayDlg.h"
#include "HolidayYears.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"

#include <QComboBox>

namespace {

// The first value of the first row of a query with its values bound; empty when none.
QString FirstValue(CDatabase& db, const QString& sql, const std::vector<QVariant>& values)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(values);
    st.execute();
    return st.fetch() ? st.getText(1) : QString();
}

// Whether the holiday's year is closed for the employee, read on db; with closed, the
// question its delete asks first: the days the close carried into the next year (none without
// one) stay, against what the holidays left would give. Throws CDBException.
bool ClosedYearQuestion(CDatabase& db, const CHolSet& holiday, QString* question)
{
    question->clear();
    const QVariant empid = qlonglong(holiday.m_empid);
    bool closed = false;
    double days = 0;
    QString start;
    {
        // The inner block ends this statement before FirstValue runs its own on the same database.
        OdbcStatement st(db);
        st.prepare(db.rewrite(QStringLiteral("SELECT [Open], [Entitlement], [PrevYear], [StartDate] FROM [e-holyear] "
                                             "WHERE [empid] = ? AND [Profile] = ? AND [YearNo] = ?")));
        st.bindParameters({empid, holiday.m_Profile, holiday.m_YearNo});
        st.execute();
        if (!st.fetch())
            return false;
        // The column says open, so closed is its opposite; an employee without a row for the year
        // was answered above as not closed.
        closed = !st.getFlag(1);
        days = st.getText(2).toDouble() + st.getText(3).toDouble();
        start = st.getText(4);
    }
    if (!closed)
        return false;
    // This sum still holds the holiday to be deleted, so its days come off again in the question.
    // With an entitlement of 25, 3 brought forward, 20 taken and a holiday of 5 to delete, the
    // remaining holidays give 28 - (20 - 5) = 13.
    const double taken = FirstValue(db,
                                    QStringLiteral("SELECT SUM([Taken]) FROM [e-hols] WHERE [empid] = ? AND [Profile] = "
                                                   "? AND [YearNo] = ?"),
                                    {empid, holiday.m_Profile, holiday.m_YearNo})
                             .toDouble();
    // The next year is the one with the earliest later start. A personal profile's years carry
    // their own dates in [e-holyear]; a company profile's are dated by [v-holyear], hence the
    // join, which passes over years the employee has no row for.
    const QString carried =
        IsPersonalHolidayProfile(holiday.m_Profile)
            ? FirstValue(db,
                         QStringLiteral("SELECT [PrevYear] FROM [e-holyear] WHERE [empid] = ? AND [Profile] = ? AND "
                                        "[StartDate] > ? ORDER BY [StartDate]"),
                         {empid, holiday.m_Profile, start})
            : FirstValue(db,
                         QStringLiteral("SELECT [e-holyear].[PrevYear] FROM [e-holyear] INNER JOIN [v-holyear] ON "
                                        "([e-holyear].[Profile] = [v-holyear].[Profile]) AND ([e-holyear].[YearNo] = "
                                        "[v-holyear].[YearNo]) WHERE [e-holyear].[empid] = ? AND [v-holyear].[Profile] "
                                        "= ? AND [v-holyear].[StartDate] > (SELECT [StartDate] FROM [v-holyear] WHERE "
                                        "[Profile] = ? AND [YearNo] = ?) ORDER BY [v-holyear].[StartDate]"),
                         {empid, holiday.m_Profile, holiday.m_Profile, holiday.m_YearNo});
    *question = QStringLiteral("This holiday year is closed. The days already carried forward into the next year will "
                               "not change: %1 carried forward where the remaining holidays give %2. Do you wish to "
                               "delete this holiday record?")
                    .arg(QString::number(carried.toDouble()), QString::number(days - (taken - holiday.m_Taken)));
    return true;
}

constexpr int IDS_HOLIDAYS = 334;

// The profile and year are the condition's values, in that order.
QString yearCondition(long empid)
{
    // Callers bind the profile first and the year second; just the employee's number goes into the
    // text itself.
    return QStringLiteral("[e-hols].empid = %1 and [e-hols].Profile = ? and [e-hols].YearNo = ?").arg(empid);
}

// The user may only look at holidays.
bool HolidaysReadOnly()
{
    const CProfileSet* profile = CHistoryRecordDlg::UserProfile();
    // Without a user profile the answer is no, and the buttons keep their ordinary state.
    return profile && profile->m_Holiday == 2;
}

} // namespace

CEmpPage17::CEmpPage17() : CBasePage(IDD)
{
    SetCaption(LoadResString(IDS_HOLIDAYS));
    OnCommand(IDC_ADD, &CEmpPage17::OnAdd);
    OnCommand(IDC_EDIT, &CEmpPage17::OnUpdate);
    OnCommand(IDC_DELETE, &CEmpPage17::OnDelete);
    OnCommand(IDC_DESIGNER, &CEmpPage17::OnDesigner);
}

CTypedListCtrl* CEmpPage17::List() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

QComboBox* CEmpPage17::ProfileCombo() const
{
    return GetDlgItem<QComboBox>(IDC_PROFILE);
}

QComboBox* CEmpPage17::YearCombo() const
{
    return GetDlgItem<QComboBox>(IDC_YEAR);
}

long CEmpPage17::EmpId() const
{
    // A page with an employee document uses that document's employee; otherwise the active one
    // counts.
    const CEmpDoc* doc = EmpDocOf(this);
    return doc ? doc->m_nEmpID : GetActiveEmpId();
}

void CEmpPage17::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TAKEN, m_dTaken);
    DDX_Text(pDX, IDC_TOTAL, m_dTotal);
}

bool CEmpPage17::OnInitDialog()
{
    CBasePage::OnInitDialog();
    // AddRow fills the cells by these positions, and GetSelectedRecord reads the year from column
    // 0 and the start date from column 1, so a change of order must be made in all three.
    List()->SetColumns(QStringLiteral("Year Number,Start Date,End Date,#R#Taken  ,Narrative           ,"));
    // Empty means nothing chosen yet: the first activation then starts from the employee's own
    // profile.
    m_strProfile.clear();
    m_strYear.clear();
    // The activated signal comes from the user's choice alone, not from setCurrentIndex, so
    // OnSelchangeProfile has to call OnSelchangeYear itself.
    connect(ProfileCombo(), &QComboBox::activated, this, [this] { OnSelchangeProfile(); });
    connect(YearCombo(), &QComboBox::activated, this, [this] { OnSelchangeYear(); });
    m_bInitialised = true;
    return true;
}

bool CEmpPage17::FillYear(const QString& profile, const QString& year)
{
    CHolSet set;
    if (!FillList(
            QStringLiteral("[e-hols] where %1 order by [e-hols].StartDate desc").arg(yearCondition(EmpId())),
            &set, List(), {profile, year}))
        return false;
    List()->SelectRow(0);
    return true;
}

bool CEmpPage17::OnSetActive()
{
    QComboBox* profiles = ProfileCombo();
    FillEmployeeProfileCombo(profiles, EmpId());
    // A profile shown earlier is chosen again; when it is no longer in the list, findText gives -1
    // and qMax makes that the first entry.
    if (!m_strProfile.isEmpty())
        profiles->setCurrentIndex(qMax(0, profiles->findText(m_strProfile, Qt::MatchExactly | Qt::MatchCaseSensitive)));
    else
        m_strProfile = GetEmployeeHolidayProfile(EmpId());
    // Sets both members from the combos, so the test for no profile has to come after it.
    OnSelchangeProfile();
    if (m_strProfile == NoHolidayProfile()) {
        m_strYear = NoHolidayYear();
    } else {
        if (m_strYear.isEmpty())
            m_strYear = GetCurrentHolidayYear(EmpId());
        // Needed although the call above may have filled the list: an unchanged profile and year
        // are not read there, and holidays changed since the last visit would be missed. A failed
        // read keeps the page from becoming active.
        if (m_strYear != NoHolidayYear() && !FillYear(m_strProfile, m_strYear))
            return false;
    }
    UpdateTotals(false);
    return CBasePage::OnSetActive();
}

void CEmpPage17::OnSelchangeProfile()
{
    const QString profile = ProfileCombo()->currentText();
    QComboBox* years = YearCombo();
    FillHolidayYearCombo(years, profile);
    // The year on show is kept if the new profile has one of the same name. Failing that, the
    // employee's own profile goes to his current year and another profile to its first. Moving
    // from 2023 of one profile to a second that also has a 2023 therefore stays on 2023.
    if (years->currentText() != m_strYear) {
        const int remembered = years->findText(m_strYear, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (remembered >= 0)
            years->setCurrentIndex(remembered);
        else if (profile == GetEmployeeHolidayProfile(EmpId()))
            years->setCurrentIndex(
                qMax(0, years->findText(GetCurrentHolidayYear(EmpId()), Qt::MatchExactly | Qt::MatchCaseSensitive)));
        else
            years->setCurrentIndex(0);
    }
    OnSelchangeYear();
}

void CEmpPage17::OnSelchangeYear()
{
    const QString profile = ProfileCombo()->currentText();
    const QString year = YearCombo()->currentText();
    // The members still hold the pair last shown, so choosing the same again costs no query. They
    // take the new pair after a successful fill; when it fails they keep the old one, and the same
    // choice can be tried again.
    if (profile != m_strProfile || year != m_strYear) {
        List()->DeleteAllRows();
        if (!FillYear(profile, year))
            return;
        m_strYear = year;
    }
    m_strProfile = profile;
    UpdateTotals(false);
}

void CEmpPage17::UpdateTotals(bool warn)
{
    UpdateHolidayButtons();
    const long empid = EmpId();
    // Zeroed before the set is opened, so a year without a row, or one that can't be read, shows 0
    // and not the last year's total.
    m_dTotal = 0;
    CEmpHolYearSet year;
    year.m_params = {m_strProfile, m_strYear};
    if (OpenSet(QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].Profile = ? and "
                               "[e-holyear].YearNo = ?")
                    .arg(empid),
                &year, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !year.IsEOF())
        m_dTotal = year.m_Entitlement + year.m_PrevYear;
    m_dTaken = 0;
    CSumSet taken;
    taken.m_params = {m_strProfile, m_strYear};
    if (OpenSet(QStringLiteral("SELECT SUM([e-hols].[Taken]) AS [Sum] FROM [e-hols] WHERE %1")
                    .arg(yearCondition(empid)),
                &taken, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !taken.IsEOF())
        m_dTaken = taken.m_Sum;
    UpdateData(false);
    // Warns above the total, not at it: with 25 + 3 = 28 days due, 28 taken passes and 28.5 warns.
    // A negative sum warns too. Add and Edit ask for this even when their dialog was cancelled; a
    // mere change of view and a delete do not.
    if (warn && (m_dTaken > m_dTotal || m_dTaken < 0))
        AfxMessageBox(QStringLiteral("Holiday entitlement has been exceeded."), MB_OK);
}

void CEmpPage17::UpdateHolidayButtons()
{
    const bool design = DesignerState::DesignMode();
    QWidget* edit = GetDlgItem(IDC_EDIT);
    QWidget* add = GetDlgItem(IDC_ADD);
    if (!edit || !add)
        return;
    // Delete is left alone here, for OnDelete has its own question for a closed year.
    if (IsHolidayYearClosed(m_strProfile, m_strYear, EmpId())) {
        EnableDlgItem(IDC_EDIT, false);
        EnableDlgItem(IDC_ADD, false);
    } else {
        // Brings back a button that a closed year had turned off. Design mode keeps it off, and
        // Edit also needs a row in the list.
        if (!edit->isEnabled())
            EnableDlgItem(IDC_EDIT, List()->GetRowCount() > 0 && !design);
        if (!add->isEnabled())
            EnableDlgItem(IDC_ADD, !design);
    }
    // Has to come last, since it overrides what the year decided: a user who may only look keeps
    // Edit, even in a closed year, but loses Add and Delete.
    if (HolidaysReadOnly()) {
        EnableDlgItem(IDC_EDIT, true);
        EnableDlgItem(IDC_ADD, false);
        EnableDlgItem(IDC_DELETE, false);
    }
}

void CEmpPage17::SetDesignMode(bool design)
{
    CBasePage::SetDesignMode(design);
    // The buttons follow DesignerState and not the argument, so that state must already be the new
    // one here.
    UpdateHolidayButtons();
}

void CEmpPage17::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* set = static_cast<CHolSet*>(recordset);
    CTypedListCtrl* list = List();
    // The year is part of the key by which GetSelectedRecord finds the row again; other modes
    // leave the cell as it stands.
    if (mode == QLatin1String("ADD"))
        list->SetTextCell(index, 0, set->m_YearNo);
    list->SetTextCell(index, 1, set->m_StartDate, CTypedListCtrl::kDate);
    list->SetTextCell(index, 2, set->m_EndDate, CTypedListCtrl::kDate);
    list->SetTextCell(index, 3, QString::number(set->m_Taken, 'f', 2));
    list->SetTextCell(index, 4, set->m_Nar);
}

bool CEmpPage17::GetSelectedRecord(CRecordset* set, int* index)
{
    *index = List()->GetSelectedRow();
    if (*index < 0) {
        AfxMessageBox(LoadResString(IDS_SELECT_A_LINE), MB_OK);
        return false;
    }
    QString start;
    // The cell holds the date as displayed, which has to be turned back to the stored form before
    // it can go into the SQL.
    DisplayDateToStored(List()->GetCellText(*index, 1), start);
    set->m_params = {ProfileCombo()->currentText(), List()->GetCellText(*index, 0)};
    // Employee, profile, year and start date pick out the holiday. A dynaset is opened, unlike the
    // read-only sets of the totals, because OnDelete deletes through it.
    return OpenSet(QStringLiteral("[e-hols] where %1 and [e-hols].StartDate = %2")
                       .arg(yearCondition(EmpId()), StoredDateToSql(start)),
                   set, CRecordset::dynaset, CRecordset::none);
}

void CEmpPage17::OnAdd()
{
    // The dialog gets its profile and year from here, so they are handed over before it is made.
    CHolidayDlg::SetHandOver(m_strProfile, m_strYear);
    CHolSet set;
    bool saved = false;
    // The assignment inside the return keeps the answer for the refresh below while still passing
    // it to AddRecord.
    AddRecord(&set, List(), [&saved](CBaseSet* s) { return saved = AddHoliday(static_cast<CHolSet*>(s)); });
    // A refusal may have named another user's holiday: the list shows what is stored now.
    if (!saved && m_strYear != NoHolidayYear())
        FillYear(m_strProfile, m_strYear);
    UpdateTotals(true);
}

void CEmpPage17::OnUpdate()
{
    CHolidayDlg::SetHandOver(m_strProfile, m_strYear);
    QWidget* edit = GetDlgItem(IDC_EDIT);
    // Tests the button itself, so a closed year or design mode stops the edit here too, however
    // the command came.
    if (edit && edit->isEnabled()) {
        CHolSet set;
        EditRecord(&set, List(), [](CBaseSet* s) { return EditHoliday(static_cast<CHolSet*>(s)); });
    }
    UpdateTotals(true);
}

void CEmpPage17::OnDelete()
{
    CHolSet set;
    int index = -1;
    if (!GetSelectedRecord(&set, &index))
        return;
    // A closed year keeps what its close carried forward: the delete says so first, and
    // goes on only on Yes (No the default).
    CDatabase& db = *CKybApp::instance()->GetDatabase(false);
    // Remembers whether the user was told of the close; the check inside the delete depends on it.
    bool closedAsked = false;
    QString question;
    try {
        // Needs the set still open on the chosen row, as it takes the employee, profile, year and
        // days taken from it.
        closedAsked = ClosedYearQuestion(db, set, &question);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        set.Close();
        return;
    }
    if (closedAsked && AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES) {
        set.Close();
        return;
    }
    if (AfxMessageBox(QStringLiteral("Do you want to permanently delete this holiday record ?"),
                      MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
        DeleteSelected(&set, List(), &index, [&] {
            // Under the employee's hold, which the close takes too: a year closed since the
            // user was asked is refused, for he was not told what stays carried forward.
            if (closedAsked)
                return true;
            // The same check again on the same row: false means the year is still open and the
            // delete may go on. A read that fails refuses the delete, since the state of the year
            // is then unknown.
            QString now;
            try {
                if (!ClosedYearQuestion(db, set, &now))
                    return true;
            } catch (const CDBException& e) {
                AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            AfxMessageBox(QStringLiteral("Another user has closed this holiday year since the holiday was chosen. "
                                         "Nothing has been deleted: please delete it again."),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        });
    set.Close();
    // DeleteSelected was given the address of index, so the row chosen here is the one it left
    // there.
    List()->SelectRow(index);
    UpdateTotals(false);
}

void CEmpPage17::OnDesigner()
{
    // One designer dialog at a time: while m_pDesignDlg is set, a further command does nothing.
    if (!DesignerState::DesignMode() || m_pDesignDlg)
        return;
    // Made on the heap because it has to outlive this call; m_pDesignDlg keeps hold of it.
    auto* dialog = new CHolidayDlg;
    m_pDesignDlg = dialog;
    dialog->CreateForDesigner(this);
}
