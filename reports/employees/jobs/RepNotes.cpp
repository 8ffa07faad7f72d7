/*
 * Lists employees' notes with their text wrapped below. InitCriteria fills the category list;
 * OnPrint then has WriteNotesList read the form, write the headings and build one statement from
 * the period, category, profile, department, location and leaver conditions. CNotesListSet
 * receives the rows, and its fields follow the order of the statement's columns. Unlike the job
 * and pay reports, the writing is called directly in OnPrint, without WriteOffThread.
 */
#include "RepNotes.h"

#include "BaseSet.h"
#include "JobReportCells.h"
#include "KybApp.h"
#include "LongBinary.h"
#include "ProfileSet.h"
#include "ReportConditions.h"
#include "RfxHelpers.h"

namespace {

// A note with what the report prints of its employee.
class CNotesListSet : public CBaseSet
{
public:
    // Seven columns are selected; RFX_MemoText reads the seventh again as text and does not add to
    // the count.
    CNotesListSet() { m_nFields = 7; }

    long m_empid = 0;
    QString m_ndate;
    QString m_NCat;
    QString m_Surname;
    QString m_Firstname;
    bool m_left = false;
    QString m_Details;
    CLongBinary m_DetailsColumn;

    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_DateText(pFX, "[ndate]", m_ndate);
        RFX_Text(pFX, "[NCat]", m_NCat);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Firstname]", m_Firstname);
        RFX_Bool(pFX, "[left]", m_left);
        RFX_LongBinary(pFX, "[Details]", m_DetailsColumn);
        // Must follow the call above, which fetches the column this one turns into text.
        RFX_MemoText(pFX, m_DetailsColumn, m_Details, this);
    }
};

} // namespace

CRepNotes::CRepNotes(QWidget* parent) : CReportView(IDD, Family::Personnel, Orientation::Standard, parent)
{
    // A date left empty leaves that side of the period open.
    m_bDatesRequired = false;
}

void CRepNotes::InitCriteria()
{
    // The choice made here is read back by ComboSelection when the report is written.
    FillAllAndCodes(IDC_CATEGORY, QStringLiteral("[v-notescat]"));
}

void CRepNotes::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteNotesList(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepNotes::WriteNotesList(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const QString department = Department();
    const QString location = Location();
    const QString category = ComboSelection(IDC_CATEGORY);
    const bool leavers = IsChecked(IDC_INCLUDE_LEAVERS);

    const QString titles = ReportTitle();
    QString criteria = QStringLiteral("\n") + DepartmentCriterion(department) + LocationCriterion(location) +
                       DateCriterion(QStringLiteral("Start Date: "), m_strStartDate) +
                       DateCriterion(QStringLiteral("End Date: "), m_strEndDate) +
                       QStringLiteral("#E#Category: ") + CReportFile::SafeCell(category) + QLatin1Char('\n');
    if (leavers)
        criteria += QStringLiteral("#E#Including Leavers\n");
    QString heading =
        QStringLiteral("\n#C#Employee ID,Employee Name                    ,Notes Date ,Notes Category      "
                       "              ,");
    if (leavers)
        heading += QStringLiteral("Leaver?,");
    heading += QLatin1Char('\n');
    // The criteria appear on the first page; later pages repeat the titles and the column heading
    // without them.
    WriteFirstPage(titles + criteria + heading, titles + QStringLiteral("\n") + heading);

    QString sql =
        QStringLiteral("SELECT [e-notes].[empid], [e-notes].[ndate], [e-notes].[NCat], [Employee].[Surname], "
                       "[Employee].[Firstname], [Employee].[left], [e-notes].[Details] FROM [e-notes], "
                       "[Employee] WHERE [Employee].[empid] = [e-notes].[empid]");
    sql += ReportDateCondition(QStringLiteral("[e-notes].[ndate]"), m_strStartDate, m_strEndDate);
    sql += ReportCodeCondition(QStringLiteral("[e-notes].[NCat]"), category);
    // Categories withheld from the user's profile never print. The test is part of the
    // statement, so when it cannot be made no note prints at all.
    // The profile is the statement's one value: the other conditions hold their codes.
    CNotesListSet set;
    // With no application object, no profile or an empty profile name, the clause and its value
    // are both left out, so the number of ? marks and of parameters still agrees.
    const CProfileSet* profile = CKybApp::instance() ? CKybApp::instance()->GetUserProfile() : nullptr;
    if (profile && !profile->m_Profile.isEmpty()) {
        // Drops a note when the profile has a row for its category. If a profile is paired with
        // Medical alone, its users' report leaves out Medical notes and keeps those of other
        // categories.
        sql += QStringLiteral(
            " AND NOT EXISTS (SELECT [v-notesprofile].[NotesCat] FROM [v-notesprofile] WHERE "
            "[v-notesprofile].[Profile] = ? AND [v-notesprofile].[NotesCat] = [e-notes].[NCat])");
        // Bound as a parameter, so an apostrophe in the profile name cannot end the SQL text
        // early. It must be set before OpenSet runs the statement.
        set.m_params = {profile->m_Profile};
    }
    sql += ReportAccessCondition();
    sql += ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), department);
    sql += ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), location);
    sql += ReportLeaverCondition(leavers);
    // NoteID keeps notes of the same employee and day in a fixed order. The employee must come
    // first, as the loop recognises a repeated employee by comparing a row with the one before.
    sql += QStringLiteral(" ORDER BY [e-notes].[empid], [e-notes].[ndate], [e-notes].[NoteID]");

    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        long previous = -1;
        for (; !set.IsEOF(); set.MoveNext()) {
            QStringList cells =
                JobReportEmployeeCells(set.m_empid, set.m_Surname, set.m_Firstname, set.m_empid == previous);
            previous = set.m_empid;
            cells << JobReportDate(set.m_ndate) << CReportFile::Text(set.m_NCat);
            // Follows the same flag as the heading's last column, so rows and heading stay equally
            // long.
            if (leavers)
                cells << (set.m_left ? QStringLiteral("Yes") : QString());
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
            WriteWrapped(set.m_Details);
            // Leaves a gap between the wrapped text and the next note's line.
            WriteLine(QStringLiteral("\n"), m_nBodyHeight);
        }
    }
    EndWriting(pInfo);
}
