/*
 * Edits an access profile: a list of restrictions with ticks, and the note categories its users
 * may not see. The table kRights drives the rights list: items are built in table order, so a list
 * row and a table index are the same number, and loading and saving run through the same table.
 * ApplySelectionRules ties some rights to others; it runs at opening and on each change of
 * selection or tick, and ignores the changes it makes itself. A save copies the ticks to the
 * profile's set, then hands the note categories to SaveOwnedRows together with those read at
 * loading.
 */
#include "ProfileDlg.h"

#include "Exchange.h"
#include "MessageBox.h"
#include "NotesProfile.h"
#include "OwnedRows.h"
#include "ProfileSet.h"
#include "RightsListDelegate.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "WaitCursor.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <array>

namespace {

using P = CProfileSet;

// One row of the rights list: its label, the column it is stored in (an int for the
// three-state screen rights, a bool for the others) and the description shown under it.
struct ProfileRight
{
    // Display text only. The code finds a right by its member pointer, so a label can be reworded
    // without touching the rules or the stored columns.
    const char* label;
    // Exactly one of state and flag is set and the other is null; which one it is decides whether
    // the row has a greyed state and how its tick is loaded and saved.
    int P::*state;
    bool P::*flag;
    const char* description;
};

constexpr ProfileRight Tri(const char* label, int P::*state, const char* description)
{
    return {label, state, nullptr, description};
}

// Makes a yes/no row. Its null state leaves ItemIsUserTristate off the item and sends
// TransferRecord to the bool member.
constexpr ProfileRight Flag(const char* label, bool P::*flag, const char* description)
{
    return {label, nullptr, flag, description};
}

// In the order the dialog lists them. [BlankPage2] to [BlankPage4] are not listed and keep
// their stored values.
const auto kRights = std::to_array<ProfileRight>({
    Tri("Restrict All Employee Screens", &P::m_Total,
        "Only employee ID, title, forename and surname will be shown, all other options will be disabled."),
    Flag("Hide Salary Amount", &P::m_Salary,
         "Prevents salary details being shown on the Employee Maintenance screens and reports. This also "
         "prevents amendments to salary history records."),
    Tri("Restrict Main Screen", &P::m_Main,
        "The Main screen will only show employee ID, forename and surname (greyed tick-box denotes read-only "
        "access)."),
    Tri("Restrict Address Screen", &P::m_Address,
        "The Address screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Next Of Kin Screen", &P::m_NOK,
        "The Next of Kin screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Medical Details Screen", &P::m_Medical,
        "The Medical Details screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Employee Picture Screen", &P::m_Picture,
        "The employee Picture screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Bank Screen", &P::m_Bank,
        "The Bank Details screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Notes Screen", &P::m_Note,
        "The Notes screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Document Screen", &P::m_Document,
        "The Documents screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Blank Employee Page", &P::m_BlankPage1,
        "The blank user defined employee page will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Work Screens", &P::m_Work,
        "The work screens will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Job History Screen", &P::m_Job,
        "The Job History screen will not be shown (greyed tick-box denotes read-only access), also the "
        "details normally shown on the work screen will be hidden."),
    Tri("Restrict Salary History Screen", &P::m_SalaryHistory,
        "The Salary History screen will not be shown (greyed tick-box denotes read-only access), also the "
        "details normally shown on the work screen will be hidden."),
    Tri("Restrict Leaver Screen", &P::m_Leaver,
        "The Leaver screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Benefits Screen", &P::m_Benefit,
        "The Benefits screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Benefits2 Screen", &P::m_Benefit2,
        "The Benefits 2 screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Car History Screen", &P::m_Car,
        "The Car History screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Absence Screen", &P::m_Absence,
        "The Absence screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Holiday Screens", &P::m_Holiday,
        "The holiday screens will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Disciplinary Screen", &P::m_Disciplinary,
        "The Disciplinary screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Grievance Screen", &P::m_Grievance,
        "The Grievance screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Appraisal Screen", &P::m_Appraisal,
        "The Appraisal screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Qualifications Screen", &P::m_Qualifications,
        "The Qualifications screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Training (VP) Screen", &P::m_Training,
        "The Veltro Personnel Training screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Training Needs Screen", &P::m_TrainingNeeds,
        "The Training Needs screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Training Profiles Screen", &P::m_TrainingProfiles,
        "The Training Profiles screen will not be shown (greyed tick-box denotes read-only access)."),
    Tri("Restrict Training (VT) Screen", &P::m_TrainingTABS,
        "The Veltro Training Training screen will not be shown (greyed tick-box denotes read-only access)."),
    Flag("Disable Other Veltro Training Screens", &P::m_OtherVeltroTrainingScreens,
         "Disables the Veltro Training screens (those other than tabs on Employee Maintenance)."),
    Flag("Disable Create New Employee", &P::m_NewEmployee, "Disables the New Employee option."),
    Flag("Disable Delete Employee", &P::m_DeleteEmployee, "Disables the Delete Employee option."),
    Flag("Disable Change Password", &P::m_Password, "Disables the Change Password option."),
    Flag("Disable Table Maintenance", &P::m_Table, "Disables all Table Maintenance options."),
    Flag("Disable User Maintenance", &P::m_User, "Disables the User Maintenance option."),
    Flag("Disable Access Profile Maintenance", &P::m_ProfileMaint,
         "Disables the Access Profile Maintenance option."),
    Flag("Disable Diary Access Maintenance", &P::m_Diary_Access,
         "Disables the Diary Access Maintenance option."),
    Flag("Disable Holiday Card", &P::m_HolidayCard, "Disables the Holiday Card option."),
    Flag("Disable View Action Diary", &P::m_Diary_Personnel, "Disables the Personnel Action Diary option."),
    Flag("Disable Internal Phone List", &P::m_PhoneList, "Disables the Internal Phone List option."),
    Flag("Disable Emergency Contact List", &P::m_Emergency, "Disables the Emergency Contact list option."),
    Flag("Disable Benefits List", &P::m_BenefitList, "Disables the Benefits List option."),
    Flag("Disable Pay Details Report", &P::m_PayList, "Disables the Pay Details Report option."),
    Flag("Disable Company Car Report", &P::m_CarList, "Disables the Company Car Report option."),
    Flag("Disable Leaver Analysis Report", &P::m_LeaverList, "Disables the leaver analysis report option."),
    Flag("Disable Length Of Service Report", &P::m_LOSList, "Disables the Length of Service Report option."),
    Flag("Disable Training Report", &P::m_TrainingList,
         "Disables the Veltro Personnel Training Report option."),
    Flag("Disable Notes Report", &P::m_NoteList, "Disables the Notes Report option."),
    Flag("Disable Absence Analysis Report", &P::m_AbsenceList,
         "Disables the Absence Analysis Report option."),
    Flag("Disable Report Designer Option", &P::m_ReportWriter, "Disables the Report Designer option."),
    Flag("Disable User Defined Reports Option", &P::m_UserReports,
         "Disables the User Defined Report option."),
    Flag("Disable Holiday Year Planner Option", &P::m_HolYearPlanner,
         "Disables the Holiday Year Planner option."),
    Flag("Disable Employee Attendance Record Option", &P::m_AttendanceRecord,
         "Disables the Employee Attendance Record option."),
    Flag("Disable Open Ended Absences Conflict Option", &P::m_OpenEndedAbsencesConflict,
         "Disables the Open Absences Conflict option."),
    Flag("Disable Screen Designer Option", &P::m_ScreenDesigner, "Disables the Screen Designer option."),
    Flag("Disable Employment Details Report", &P::m_EmploymentDetailsReport,
         "Disables the Employment Details Report option."),
    Flag("Disable Management Report", &P::m_ManagementReport, "Disables the Management Report option."),
    Flag("Disable Employee Attendance Report", &P::m_AttendanceReport,
         "Disables the Employee Attendance Report option."),
    Flag("Disable Employee Details Report", &P::m_EmployeeDetailsReport,
         "Disables the Employee Details Report option."),
    Flag("Disable Global Pay Change Option", &P::m_GlobalPayChange,
         "Disables the global pay change options."),
    Flag("Disable Payroll Interface Option", &P::m_PayrollInterface,
         "Disables the payroll interface options."),
    Flag("Disable Export Organisation Chart Option", &P::m_OrgPlusExport,
         "Disables the export organisation chart options."),
    Flag("Disable Gender Mix Report", &P::m_GenderMixReport, "Disables the Gender Mix Report option."),
    Flag("Disable Ethnic Representation Report", &P::m_EthnicReport,
         "Disables the Ethnic Representation Report option."),
    Flag("Disable Disabled Representation Report", &P::m_DisabledReport,
         "Disables the Disabled Representation Report option."),
    Flag("Disable Absence Summary Report", &P::m_AbsenceSummaryReport,
         "Disables the Absence Summary Report option."),
    Flag("Disable Absence Summary By Reason Report", &P::m_AbsenceSummaryByReasonReport,
         "Disables the Absence Summary by Reason Report option."),
    Flag("Disable Open Ended Absences Report", &P::m_OpenEndedAbsencesReport,
         "Disables the Open Ended Absences Report option."),
    Flag("Disable Age Profile Report", &P::m_AgeProfileReport, "Disables the Age Profile Report option."),
    Flag("Disable Staff Turnover Report", &P::m_StaffTurnoverReport,
         "Disables the Staff Turnover Report option."),
    Flag("Disable Grievance Report", &P::m_GrievReport, "Disables the Grievance Report option."),
    Flag("Disable Disciplinary Report", &P::m_DiscipReport, "Disables the Disciplinary Report option."),
    Flag("Disable Grievance Summary Report", &P::m_GrievSummaryReport,
         "Disables the Grievance Summary Report option."),
    Flag("Disable Disciplinary Summary Report", &P::m_DiscipSummaryReport,
         "Disables the Disciplinary Summary Report option."),
    Flag("Disable Leaver Analysis Summary Report", &P::m_LeaverAnalysisSummaryReport,
         "Disables the Leaver Analysis Summary Report option."),
    Flag("Disable Skills Matching Report", &P::m_SkillsMatchingReport,
         "Disables the Skills Matching Report option."),
    Flag("Disable Qualifications Report", &P::m_QualificationsReport,
         "Disables the Qualifications Report option."),
    Flag("Disable Job Details Report", &P::m_JobHistoryReport, "Disables the Job Details report option."),
    Flag("Disable Phone List By Dept/Loc", &P::m_PhoneListByDeptLoc,
         "Disables the Phone List by Dept/Loc option."),
    Flag("Disable Holiday Card Report", &P::m_HolidayCardReport, "Disables the Holiday Card Report option."),
    Flag("Disable Holiday List By Employee", &P::m_HolidayListByEmployee,
         "Disables the Holiday List by Employee option."),
    Flag("Disable Holiday List By Date", &P::m_HolidayListByDate,
         "Disables the Holiday List by Date option."),
    Flag("Disable Post Details Report", &P::m_Post, "Disables the Post Details Report option."),
    Flag("Disable Post Details Summary Report", &P::m_PostSummary,
         "Disables the Post Details Summary Report option."),
    Flag("Disable Personnel Mail Merge", &P::m_PersonnelMailMerge,
         "Disables the Personnel Mail Merge option."),
    Flag("Training Details Report", &P::m_TrainingDetailsReport,
         "Disables the Training Details Report option."),
    Flag("Training Needs Report", &P::m_TrainingNeedsReport, "Disables the Training Needs Report option."),
    Flag("Standard Courses Report", &P::m_StandardCoursesReport,
         "Disables the Standard Courses Report option."),
    Flag("Course Booking Report", &P::m_CourseBookingReport, "Disables the Course Booking Report option."),
    Flag("Training Budget Report", &P::m_TrainingBudgetReport, "Disables the Training Budget Report option."),
    Flag("Cost Analysis Summary Report", &P::m_CostAnalysisSummaryReport,
         "Disables the Cost Analysis Summary Report option."),
    Flag("Cost Details Report", &P::m_CostDetailReport, "Disables the Cost Details Report option."),
    Flag("Course Delegates Report", &P::m_CourseDelegatesReport,
         "Disables the Course Delegates Report option."),
    Flag("Standard Training Needs Report", &P::m_StandardTrainingNeedsReport,
         "Disables the Standard Training Needs Report option."),
    Flag("Disable Veltro Answers", &P::m_VeltroAnswers, "Disables the Veltro Answers option."),
    Flag("Disable Gender Mix Chart", &P::m_GenderMixChart, "Disables the Gender Mix Chart option."),
    Flag("Disable Gender Mix By Dept/Loc Chart", &P::m_GenderMixDLChart,
         "Disables the Gender Mix By Dept/Loc Chart option."),
    Flag("Disable Ethnic Representation Chart", &P::m_EthnicChart,
         "Disables the Ethnic Representation Chart option."),
    Flag("Disable Ethnic Representation By Dept/Loc Chart", &P::m_EthnicDLChart,
         "Disables the Ethnic Representation By Dept/Loc Chart option."),
    Flag("Disable Ethnic Mix Chart", &P::m_EthnicMixChart, "Disables the Ethnic Mix Chart option."),
    Flag("Disable Disabled Representation Chart", &P::m_DisabledChart,
         "Disables the Disabled Representation Chart option."),
    Flag("Disable Disabled Representation By Dept/Loc Chart", &P::m_DisabledDLChart,
         "Disables the Disabled Representation By Dept/Loc Chart option."),
    Flag("Disable Age Profile Chart", &P::m_AgeChart, "Disables the Age Profile Chart option."),
});

// Looks a row up by the member it is stored in, so the rules still find their rights when entries
// of kRights are added or moved. The pointer's type picks the overload: m_Total is an int and
// comes here, m_Salary is a bool and goes to the one below.
int rowOf(int P::*state)
{
    for (size_t i = 0; i < kRights.size(); ++i) {
        if (kRights[i].state == state)
            return int(i);
    }
    // Not listed. QListWidget::item(-1) gives null, which checkState and enableItem would
    // dereference, so every right the rules name has to stay in kRights.
    return -1;
}

int rowOf(bool P::*flag)
{
    for (size_t i = 0; i < kRights.size(); ++i) {
        if (kRights[i].flag == flag)
            return int(i);
    }
    return -1;
}

// The rows of the employee record screens, from "Restrict Main Screen" to "Restrict
// Training (VT) Screen".
const int kFirstScreenRow = rowOf(&P::m_Main);
// With the entries as listed, the range is rows 2 to 27. The rules treat all of it as three-state,
// so a yes/no right must not be put inside: Restrict All could grey it, and a greyed yes/no right
// is saved as not restricted.
const int kLastScreenRow = rowOf(&P::m_TrainingTABS);

// Turns a tick into the stored number: 0 not restricted, 1 restricted, 2 read-only. Qt's own
// values differ (PartiallyChecked is 1, Checked is 2), so a plain cast of the enum would swap the
// last two.
int checkState(QListWidgetItem* item)
{
    switch (item->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void setCheckState(QListWidgetItem* item, int state)
{
    // The reverse of checkState. A stored value other than 1 or 2, such as 3, is shown unticked
    // and would be read back as 0.
    item->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// A disabled right keeps its tick but can still be selected, to read its description.
void enableItem(QListWidgetItem* item, bool enable)
{
    // The lock is a value of its own and ItemIsEnabled stays set, because Qt does not let an item
    // without that flag be selected. Changing the value makes the list emit itemChanged, just as a
    // tick does.
    item->setData(CRightsListDelegate::LockedRole, !enable);
}

// Rights that are shown but cannot be changed.
bool isFixed(int row)
{
    // The first is a screen right inside the range of the screen rows, the second a yes/no right.
    // Restrict All still sets the tick of m_Training, and both are saved with the rest.
    return row == rowOf(&P::m_Training) || row == rowOf(&P::m_TrainingList);
}

} // namespace

CProfileDlg::CProfileDlg(QWidget* parent) : CBaseMaintDlg(IDD, parent) {}

// Binds the two lists and moves the two texts; the ticks go through TransferRecord. The other
// methods use the list pointers set here, so an exchange has to run before InitRecordDialog fills
// the lists.
void CProfileDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_RIGHTS, m_pRights);
    DDX_Control(pDX, IDC_NOTES, m_pNotes);
    DDX_Text(pDX, IDC_PROFILE, m_strProfile);
    DDV_MaxChars(pDX, m_strProfile, 50);
    DDV_Required(pDX, IDC_PROFILE, QStringLiteral("Profile code must be entered."));
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, 50);
    DDV_Required(pDX, IDC_DESCRIPTION, QStringLiteral("Profile description must be entered."));
    DDV_NoInvalidChars(pDX, IDC_PROFILE, m_strProfile, 187);
}

void CProfileDlg::InitRecordDialog()
{
    // Only the screen rights know a greyed tick (read-only); the others toggle.
    m_pRights->setItemDelegate(new CRightsListDelegate(m_pRights));
    // Adding the items in table order is what makes a row number an index into kRights. Sorting
    // the list or putting in a heading row would make the rules and the save address the wrong
    // rights.
    for (const ProfileRight& right : kRights) {
        auto* item = new QListWidgetItem(QString::fromUtf8(right.label), m_pRights);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                       (right.state ? Qt::ItemIsUserTristate : Qt::NoItemFlags));
        // Qt draws no box for an item that has never been given a check state.
        item->setCheckState(Qt::Unchecked);
    }
    CTabSet categories;
    categories.m_strDefaultSQL = QStringLiteral("[v-NotesCat]");
    if (OpenSet(QString(), &categories, CRecordset::snapshot, CRecordset::readOnly)) {
        // The item's text is the category code itself. TransferRecord compares that text and
        // SaveRestrictedNotes stores it, so it must not be dressed up for display.
        for (; !categories.IsEOF(); categories.MoveNext()) {
            auto* item = new QListWidgetItem(categories.m_keyfield, m_pNotes);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
}

bool CProfileDlg::OnInitDialog()
{
    const bool result = CBaseMaintDlg::OnInitDialog();
    // Row 0 is Restrict All, so the call of the rules that follows takes that branch and sets the
    // locks of the screen rows. The signals are connected further down, so selecting the row here
    // does not run the rules as well.
    m_pRights->setCurrentRow(0);
    ApplySelectionRules();
    // The rules have just set this lock by Restrict All alone, but Salary History counts too. With
    // Restrict All at 0 and Salary History at 1 they leave Hide Salary Amount open, and this locks
    // it. With Restrict All at 1 they have ticked Salary History, so the lock stays.
    enableItem(m_pRights->item(rowOf(&P::m_Salary)),
               checkState(m_pRights->item(rowOf(&P::m_SalaryHistory))) != 1);
    // The rules follow the selection and every change of a tick, so what is saved is always
    // consistent.
    connect(m_pRights, &QListWidget::currentRowChanged, this, &CProfileDlg::ApplySelectionRules);
    // Fires for a changed lock as well as for a changed tick, hence the guard at the top of
    // ApplySelectionRules.
    connect(m_pRights, &QListWidget::itemChanged, this, &CProfileDlg::ApplySelectionRules);
    return result;
}

// Goes by the selected row, not by the item that changed. Restrict All and Restrict Salary History
// pass their state on to other rights only while they are selected; the Screen Designer rule and
// the fixed rows are applied whatever is selected.
void CProfileDlg::ApplySelectionRules()
{
    // The changes made below emit itemChanged and come back here, and the flag ends those calls at
    // once. An empty list has no items to look up.
    if (m_bApplyingRules || !m_pRights || m_pRights->count() == 0)
        return;
    CWaitCursor wait;
    // Cleared only at the end of the method, so a return put in between would switch the rules off
    // for as long as the dialog is open.
    m_bApplyingRules = true;
    const int selected = m_pRights->currentRow();
    QListWidgetItem* all = m_pRights->item(rowOf(&P::m_Total));
    QListWidgetItem* salary = m_pRights->item(rowOf(&P::m_Salary));
    QListWidgetItem* salaryHistory = m_pRights->item(rowOf(&P::m_SalaryHistory));

    if (selected == rowOf(&P::m_Total)) {
        // At 1 the screen rights are ticked and locked, and so is Hide Salary Amount. At 2 the
        // screen rights are greyed and locked, and Hide Salary Amount is ticked but left open. At
        // 0 the screen rights are unlocked and keep the ticks they have.
        const int state = checkState(all);
        for (int row = kFirstScreenRow; row <= kLastScreenRow; ++row) {
            QListWidgetItem* item = m_pRights->item(row);
            if (state != 0)
                setCheckState(item, state);
            enableItem(item, state == 0);
        }
        if (state != 0)
            setCheckState(salary, 1);
        enableItem(salary, checkState(all) != 1);
    } else if (selected == rowOf(&P::m_SalaryHistory)) {
        // A hidden salary history forces the salary to be hidden. At 0 or 2 Hide Salary Amount
        // keeps its tick but can be changed again, unless Restrict All is at 1, which holds it
        // locked.
        if (checkState(salaryHistory) == 1) {
            setCheckState(salary, 1);
            enableItem(salary, false);
        } else {
            enableItem(salary, checkState(all) != 1);
        }
    }
    // The current row is -1 when nothing is selected, which must not index the table.
    if (selected >= 0)
        SetDlgItemText(IDC_RIGHT_TEXT, QString::fromUtf8(kRights[size_t(selected)].description));

    // Worked out after the branches above, since Restrict All at 2 greys the screen rights. One
    // greyed right is enough: with only Restrict Bank Screen at 2, Disable Screen Designer is
    // ticked and locked. When the last greyed right goes, it is unlocked but stays ticked.
    bool readOnlyScreen = false;
    for (int row = kFirstScreenRow; row <= kLastScreenRow; ++row)
        readOnlyScreen = readOnlyScreen || checkState(m_pRights->item(row)) == 2;
    QListWidgetItem* designer = m_pRights->item(rowOf(&P::m_ScreenDesigner));
    if (readOnlyScreen)
        setCheckState(designer, 1);
    enableItem(designer, !readOnlyScreen);

    // Comes last because the Restrict All branch unlocks its whole range at 0, m_Training
    // included.
    for (int row = 0; row < m_pRights->count(); ++row) {
        if (isFixed(row))
            enableItem(m_pRights->item(row), false);
    }
    m_bApplyingRules = false;
}

// The ticks of both lists are moved here by hand, as DoDataExchange carries only the texts. On a
// save the note categories come last, once the set's fields are filled, and their result is the
// result of the whole transfer.
bool CProfileDlg::TransferRecord(bool save)
{
    auto* profile = static_cast<CProfileSet*>(m_pSet);
    if (!save) {
        m_strProfile = profile->m_Profile;
        m_strDescription = profile->m_ProfileDesc;
        for (size_t i = 0; i < kRights.size(); ++i) {
            const ProfileRight& right = kRights[i];
            // Reads through whichever member pointer the entry has: m_Bank at 2 greys its row, and
            // m_Salary true becomes 1 and ticks its row.
            setCheckState(m_pRights->item(int(i)),
                          right.state ? profile->*right.state : (profile->*right.flag ? 1 : 0));
        }
        CNotesProfile restricted;
        QSet<QString> hidden;
        m_notesAsRead.clear();
        if (OpenSet(CNotesProfile::ProfileRowsSql(restricted, profile->m_Profile), &restricted,
                    CRecordset::snapshot, CRecordset::readOnly)) {
            for (; !restricted.IsEOF(); restricted.MoveNext()) {
                hidden.insert(restricted.m_NotesCat);
                // Kept as one-column rows, the shape SaveRestrictedNotes gives to the wanted rows
                // too.
                m_notesAsRead << QStringList{restricted.m_NotesCat};
            }
        }
        for (int row = 0; row < m_pNotes->count(); ++row) {
            QListWidgetItem* item = m_pNotes->item(row);
            item->setCheckState(hidden.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
        return UpdateData(false);
    }

    if (!UpdateData(true))
        return false;
    profile->m_Profile = m_strProfile;
    profile->m_ProfileDesc = m_strDescription;
    // A lock does not take a row out of the save, so the ticks the rules have set on locked rows
    // are stored with the others.
    for (size_t i = 0; i < kRights.size(); ++i) {
        const ProfileRight& right = kRights[i];
        const int state = checkState(m_pRights->item(int(i)));
        // The list never greys a yes/no right; should one be greyed, it is not restricted.
        if (right.state)
            profile->*right.state = state;
        else
            profile->*right.flag = state == 1;
    }
    return SaveRestrictedNotes();
}

// Describes the note categories to SaveOwnedRows as one-column rows: those read at loading, those
// ticked now and a query for those stored. With A and B read and B and C ticked, wanted holds B
// and C, which leaves C to insert and A to delete.
bool CProfileDlg::SaveRestrictedNotes()
{
    OwnedRows rows(QStringLiteral("[v-profile]"), {QStringLiteral("[Profile]")}, {m_strProfile},
                   QStringLiteral("This profile has been deleted by another user."),
                   m_strMode == QLatin1String("ADD"));
    rows.rowsQuery = QStringLiteral("SELECT [NotesCat] FROM [v-notesprofile] WHERE [Profile] = ?");
    rows.rowsParameters = {m_strProfile};
    rows.asRead = m_notesAsRead;
    // The table holds what is hidden, so an unticked category is stored by having no row.
    for (int row = 0; row < m_pNotes->count(); ++row) {
        QListWidgetItem* item = m_pNotes->item(row);
        if (item->checkState() == Qt::Checked)
            rows.wanted << QStringList{item->text()};
    }
    // The placeholders take the profile first and the category second, the order in which
    // insertValues gives them.
    rows.insertSql = QStringLiteral("INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES (?, ?)");
    rows.deleteSql = QStringLiteral("DELETE FROM [v-notesprofile] WHERE [Profile] = ? AND [NotesCat] = ?");
    rows.insertValues = [&](const QStringList& row) {
        return std::vector<QVariant>{m_strProfile, row.value(0)};
    };
    return SaveOwnedRows(*m_pSet->m_pDatabase, rows);
}

void CProfileDlg::LockKeyFields()
{
    // The category rows are found by this text, so changing it on a stored profile would make the
    // save look under another code than the one they were read from.
    GetDlgItem<QLineEdit>(IDC_PROFILE)->setReadOnly(true);
    GotoDlgCtrl(GetDlgItem(IDC_DESCRIPTION));
}
