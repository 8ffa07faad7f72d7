/*
 * Edits one training cost, either of a diaried course or of an employee's place on it, on a main
 * page and a notes page. The main page offers budget types that depend on the holder and, when it
 * is valid, the date; on saving it checks that the chosen budget covers the date before it fills
 * the CTrainingCostSet. For a new cost the owner comes from the caller, for a stored one from the
 * set. The last accepted holder and type are kept in file-wide strings and proposed when the next
 * sheet opens.
 */
#include "TrainingCostMaintSheet.h"

#include "CalendarDlg.h"
#include "DBException.h"
#include "DataExchange.h"
#include "Database.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "SystemParameters.h"
#include "TabSet.h"
#include "TotalSets.h"
#include "TrainingCostSet.h"
#include "TrainingSheets.h"

#include <QLineEdit>

namespace {

// Shared by all cost sheets for as long as the program runs; empty until a page has been accepted.
QString g_lastBudgetHolder;
QString g_lastBudgetType;

void FillCodes(CLookupCombo* combo, const QString& sql, const std::vector<QVariant>& values = {})
{
    // The old entries go first, since the budget types are filled repeatedly. The values bind to
    // the question marks in order.
    combo->clear();
    CTabSet codes;
    codes.m_params = values;
    combo->FillFromRecordset(codes, &codes.m_keyfield, 0, sql, false, true);
}

// Selects the entry equal to the code; a code that is no longer offered (not in use, or a
// budget type outside the list) is added so that the record keeps it. An empty code
// leaves the selection alone.
void SelectCode(CLookupCombo* combo, const QString& code)
{
    if (!code.isEmpty())
        combo->setCurrentIndex(OfferStoredCode(combo, code));
}

} // namespace

CTrainingCostMainPage::CTrainingCostMainPage() : CMaintPage(IDD)
{
    OnCommand(IDC_CALENDAR, &CTrainingCostMainPage::OnPickDate);
}

CLookupCombo* CTrainingCostMainPage::Combo(int id) const
{
    return GetDlgItem<CLookupCombo>(id);
}

// Holder and type are stored together, as a type is only proposed along with its holder.
void CTrainingCostMainPage::RememberBudget(const QString& holder, const QString& type)
{
    g_lastBudgetHolder = holder;
    g_lastBudgetType = type;
}

QString CTrainingCostMainPage::LastBudgetHolder()
{
    return g_lastBudgetHolder;
}

QString CTrainingCostMainPage::LastBudgetType()
{
    return g_lastBudgetType;
}

bool CTrainingCostMainPage::OnInitDialog()
{
    GetDlgItem<CMaskedEdit>(IDC_DATE)->SetMask(LoadResString(344));
    FillCodes(Combo(IDC_COST_TYPE), QStringLiteral("SELECT CostType FROM ValidCostType WHERE InUse = TRUE"));
    FillCodes(Combo(IDC_HOLDER), QStringLiteral("SELECT BudgetHolder FROM ValidBudgetHolder WHERE InUse = TRUE"));
    // Needs the holders filled already, since it reads the one selected.
    FillBudgetTypes();
    FillCodes(Combo(IDC_ANALYSIS1), QStringLiteral("SELECT AnalysisCode1 FROM ValidAnalysisCode1 WHERE InUse = TRUE"));
    FillCodes(Combo(IDC_ANALYSIS2), QStringLiteral("SELECT AnalysisCode2 FROM ValidAnalysisCode2 WHERE InUse = TRUE"));
    const QString costs = m_owner.employeeId < 0 ? QStringLiteral("DiariedCourse_Cost") : QStringLiteral("DelegatePlace_Cost");
    BindCodeColumn(Combo(IDC_COST_TYPE), costs, QStringLiteral("CostType"));
    BindCodeColumn(Combo(IDC_HOLDER), costs, QStringLiteral("BudgetHolder"));
    BindCodeColumn(Combo(IDC_TYPE), costs, QStringLiteral("BudgetType"));
    BindCodeColumn(Combo(IDC_ANALYSIS1), costs, QStringLiteral("AnalysisCode1"));
    BindCodeColumn(Combo(IDC_ANALYSIS2), costs, QStringLiteral("AnalysisCode2"));
    // The activated signal comes from the user's choice and not from setCurrentIndex, so code that
    // selects a holder has to call FillBudgetTypes itself.
    connect(Combo(IDC_HOLDER), &QComboBox::activated, this, [this] { FillBudgetTypes(); });

    // A new cost starts on the budget of the last cost accepted, when it is still offered.
    CLookupCombo* holders = Combo(IDC_HOLDER);
    // The two flags together match the whole text, case included.
    const int lastHolder = holders->findText(g_lastBudgetHolder, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (!g_lastBudgetHolder.isEmpty() && lastHolder >= 0) {
        holders->setCurrentIndex(lastHolder);
        // The type is looked for only after the list has been refilled for the remembered holder.
        FillBudgetTypes();
        CLookupCombo* types = Combo(IDC_TYPE);
        const int lastType = types->findText(g_lastBudgetType, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (lastType >= 0) {
            types->setCurrentIndex(lastType);
        } else {
            // Holder and type are proposed as a pair or not at all: if the remembered holder no
            // longer has the remembered type, the page goes back to the first holder and its
            // types.
            holders->setCurrentIndex(0);
            FillBudgetTypes();
        }
    }
    return CMaintPage::OnInitDialog();
}

// With a valid date only the holder's types budgeted for a year containing it are offered, the
// first and last day included; without one, all the holder's types. The list is not refilled as a
// date is typed, so the pair is tested against the date in HasBudgetOnDate when saving.
void CTrainingCostMainPage::FillBudgetTypes()
{
    const QString holder = Combo(IDC_HOLDER)->currentText();
    CLookupCombo* types = Combo(IDC_TYPE);
    // Kept before the refill clears the list, so that a type still on offer stays selected;
    // otherwise the first entry is shown.
    const QString shown = types->currentText();
    QString date = GetDlgItem<QLineEdit>(IDC_DATE)->text();
    QString sql;
    // Works on a copy of the text, so the edit box keeps what was typed.
    if (NormaliseDateString(date) && !date.isEmpty())
        sql = QStringLiteral(
                  "SELECT [BudgetType] FROM [TrainingBudget] WHERE [BudgetHolder] = ? AND [BudgetYear] "
                  "IN (SELECT [BudgetYear] FROM [ValidBudgetYear] WHERE [StartDate] <= %1 AND [EndDate] "
                  ">= %1)")
                  .arg(StoredDateToSql(date));
    else
        sql = QStringLiteral("SELECT DISTINCT [BudgetType] FROM [TrainingBudget] WHERE [BudgetHolder] = ?");
    // The holder is bound as a parameter; only the converted date is part of the SQL text.
    FillCodes(types, sql, {holder});
    const int index = types->findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    types->setCurrentIndex(index >= 0 ? index : 0);
}

void CTrainingCostMainPage::OnPickDate()
{
    CCalendarDlg calendar(this);
    calendar.SetTargetEdit(GetDlgItem<QLineEdit>(IDC_DATE), true);
    // The new date may lie in another budget year, with other types.
    if (calendar.DoModal() == IDOK)
        FillBudgetTypes();
}

void CTrainingCostMainPage::DoDataExchange(CDataExchange* pDX)
{
    const bool save = pDX->m_bSaveAndValidate;
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, 50);
    if (save) {
        // Read into a local only to limit the length; m_strDate is set by DDX_MaskDate further
        // down.
        QString typed;
        DDX_Text(pDX, IDC_DATE, typed);
        DDV_MaxChars(pDX, typed, 10);
    }
    DDX_Text(pDX, IDC_COST, m_dCost);
    DDV_MinMaxDouble(pDX, m_dCost, 0.01, 100000);
    DDV_Decimal(pDX, IDC_COST, QStringLiteral("Please enter a value with only 2 decimal places."));
    // On loading this has to come before FillBudgetTypes, which reads the date from the control to
    // choose the year.
    DDX_MaskDate(pDX, IDC_DATE, m_strDate, QStringLiteral("Invalid date."), true, true);
    if (!save) {
        // For a new cost the codes are empty and SelectCode changes nothing, so the budget
        // proposed in OnInitDialog stays selected.
        SelectCode(Combo(IDC_COST_TYPE), m_strCostType);
        SelectCode(Combo(IDC_HOLDER), m_strBudgetHolder);
        // The types offered are those of the holder now shown, which for a stored cost is its
        // own, not the last one chosen.
        if (!m_strBudgetHolder.isEmpty())
            FillBudgetTypes();
        // Selected after the refill, which would otherwise clear it.
        SelectCode(Combo(IDC_TYPE), m_strBudgetType);
        SelectCode(Combo(IDC_ANALYSIS1), m_strAnalysisCode1);
        SelectCode(Combo(IDC_ANALYSIS2), m_strAnalysisCode2);
        return;
    }
    DDX_CBString(pDX, IDC_COST_TYPE, m_strCostType);
    // Without a cost type the save cannot go on: the user is told why.
    while (m_strCostType.endsWith(QLatin1Char(' ')))
        m_strCostType.chop(1);
    // An entry of spaces only has been cut down to nothing by now: "  " becomes "" and is refused.
    if (m_strCostType.isEmpty()) {
        AfxMessageBox(LoadResString(65501), MB_OK | MB_ICONEXCLAMATION);
        // Prepared after the message, so that the failure is tied to the cost type.
        pDX->PrepareCtrl(IDC_COST_TYPE);
        pDX->Fail();
    }
    DDX_CBString(pDX, IDC_HOLDER, m_strBudgetHolder);
    DDV_Required(pDX, IDC_HOLDER, QStringLiteral("Budget holder must be entered."));
    DDX_CBString(pDX, IDC_TYPE, m_strBudgetType);
    DDV_Required(pDX, IDC_TYPE, QStringLiteral("Budget type must be entered."));
    DDX_CBString(pDX, IDC_ANALYSIS1, m_strAnalysisCode1);
    DDX_CBString(pDX, IDC_ANALYSIS2, m_strAnalysisCode2);
    // The analysis codes are read in any case; the system parameters decide separately for each
    // whether it may be left empty.
    const CSystemParameters& parameters = GetSystemParameters();
    if (parameters.m_VTAnalysisCode1Mandatory)
        DDV_Required(pDX, IDC_ANALYSIS1, QStringLiteral("Analysis code 1 must be entered."));
    if (parameters.m_VTAnalysisCode2Mandatory)
        DDV_Required(pDX, IDC_ANALYSIS2, QStringLiteral("Analysis code 2 must be entered."));
}

// Gives true when at least one matching budget has a year containing the cost's date. It has to
// run on the connection that saves the cost, because PostgreSQL holds the row locks only until
// that transaction ends.
bool CTrainingCostMainPage::HasBudgetOnDate(CDatabase& db) const
{
    const QString date = StoredDateToSql(m_strDate);
    long budgets = 0;
    try {
        OdbcStatement st(db);
        // The budget held against its delete, and its year's dates against their change, until
        // the cost is stored: the year read as taking in the date still does at the write.
        st.prepare(db.rewrite(QStringLiteral("SELECT b.[BudgetYear] FROM [TrainingBudget] b, [ValidBudgetYear] y "
                                             "WHERE b.[BudgetHolder] = ? AND b.[BudgetType] = ? AND y.[BudgetYear] = "
                                             "b.[BudgetYear] AND y.[StartDate] <= %1 AND y.[EndDate] >= %1")
                                  .arg(date)) +
                   (db.engine() == SqlEngine::PostgreSQL ? QStringLiteral(" FOR KEY SHARE OF b FOR SHARE OF y")
                                                         : QString()));
        // Holder first, then type, as in the query; the date is already in the text.
        st.bindParameters({m_strBudgetHolder, m_strBudgetType});
        st.execute();
        while (st.fetch())
            ++budgets;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        // Tells a failed query from an empty result, so that the message about a missing budget is
        // not shown on top of the database's error.
        budgets = -1;
    }
    if (budgets > 0)
        return true;
    // A check that cannot run refuses too (the database's text has been shown).
    if (budgets == 0)
        AfxMessageBox(LoadResString(234), MB_OK);
    GetDlgItem<QWidget>(IDC_TYPE)->setFocus();
    return false;
}

bool CTrainingCostMainPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* cost = static_cast<CTrainingCostSet*>(set);
    if (!save) {
        m_strDate = cost->m_Date;
        m_strDescription = cost->m_Description;
        m_strCostType = cost->m_CostType;
        m_dCost = cost->m_Cost;
        m_strBudgetHolder = cost->m_BudgetHolder;
        m_strBudgetType = cost->m_BudgetType;
        m_strAnalysisCode1 = cost->m_AnalysisCode1;
        m_strAnalysisCode2 = cost->m_AnalysisCode2;
        // Before the page is created there are no controls to show the values in; the members hold
        // them until then.
        if (IsCreated())
            UpdateData(false);
        return true;
    }
    // The key first, under its maker's hold, before the checks read: on SQLite a save that
    // read before it held would find another user's cost written meanwhile and be refused.
    if (m_bAddMode) {
        // A negative key means that none could be obtained, and the save stops before the page is
        // checked.
        const long key = cost->GetNextCostID();
        if (key < 0)
            return false;
        cost->m_CostID = key;
        cost->m_DiariedCourseID = m_owner.courseId;
        // Course costs have no employee, so the field is set only for a delegate's cost.
        if (!cost->IsCourseCosts())
            cost->m_EmployeeID = m_owner.employeeId;
    }
    if (!UpdateData(true))
        return false;
    // Comes after the exchange, which supplies the date, holder and type it tests. The fields
    // below are written only when both have passed.
    if (!HasBudgetOnDate(*cost->m_pDatabase))
        return false;
    cost->m_Date = m_strDate;
    cost->m_Description = m_strDescription;
    cost->m_CostType = m_strCostType;
    cost->m_Cost = m_dCost;
    cost->m_BudgetHolder = m_strBudgetHolder;
    cost->m_BudgetType = m_strBudgetType;
    cost->m_AnalysisCode1 = m_strAnalysisCode1;
    cost->m_AnalysisCode2 = m_strAnalysisCode2;
    return true;
}

QString& CTrainingCostNotesPage::Notes(CBaseSet* set) const
{
    // A reference into the set itself, so text written through it goes straight into the record.
    return static_cast<CTrainingCostSet*>(set)->m_Notes;
}

CTrainingCostMaintSheet::CTrainingCostMaintSheet(const CTrainingCostOwner& owner, QWidget* parent)
    : CMaintSheet(224, parent)
{
    m_mainPage.m_owner = owner;
    AddPage(&m_mainPage);
    AddPage(&m_notesPage);
}

bool CTrainingCostMaintSheet::OnInitDialog()
{
    // Copied here and not in the constructor, because the mode is assigned after the sheet has
    // been constructed; TransferRecord relies on it to decide whether a key is needed.
    m_mainPage.m_bAddMode = IsAddMode();
    return CMaintSheet::OnInitDialog();
}

long CTrainingCostMaintSheet::HeldCourse() const
{
    const auto* cost = static_cast<const CTrainingCostSet*>(m_pSet);
    if (!cost)
        return 0;
    // In add mode the set has no course until TransferRecord writes it, so the owner given by the
    // caller is used. An edit is opened with an empty owner and must take the course from the
    // record.
    return IsAddMode() ? m_mainPage.m_owner.courseId : cost->m_DiariedCourseID;
}

bool CTrainingCostMaintSheet::HeldOwnersAllowSave(CDatabase& db) const
{
    return HeldCourseOwnerAllowsSave(db, HeldCourse(), HeldEmployee(), false);
}

long CTrainingCostMaintSheet::HeldEmployee() const
{
    const auto* cost = static_cast<const CTrainingCostSet*>(m_pSet);
    // Course costs give 0, as does a sheet without a set; otherwise the employee is chosen in the
    // same way as the course in HeldCourse.
    if (!cost || cost->IsCourseCosts())
        return 0;
    return IsAddMode() ? m_mainPage.m_owner.employeeId : cost->m_EmployeeID;
}

void CTrainingCostMaintSheet::OnOK()
{
    // A page that fails its checks stops here, and the remembered budget stays as it was.
    if (!m_mainPage.UpdateData(true))
        return;
    // Remembered once the page is accepted, even when the save is refused further on.
    CTrainingCostMainPage::RememberBudget(m_mainPage.m_strBudgetHolder, m_mainPage.m_strBudgetType);
    CMaintSheet::OnOK();
}

namespace {

bool RunCostSheet(CBaseSet* set, const QString& mode, const CTrainingCostOwner& owner)
{
    // The sheet exists only for this call and works on the caller's set, which must be a
    // CTrainingCostSet. Mode and set have to be in place before DoModal.
    CTrainingCostMaintSheet sheet(owner);
    sheet.m_strMode = mode;
    sheet.m_pSet = set;
    return sheet.DoModal() == IDOK;
}

} // namespace

bool AddTrainingCost(CBaseSet* set, const CTrainingCostOwner& owner)
{
    return RunCostSheet(set, QStringLiteral("ADD"), owner);
}

bool EditTrainingCost(CBaseSet* set)
{
    // The owner is left empty because the stored record already names its course and employee.
    return RunCostSheet(set, QStringLiteral("UPDATE"), {});
}
