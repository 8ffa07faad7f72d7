/*
 * Lists cars issued to employees, either those held today or, with the history option, those
 * issued within a period. That option governs the whole class: EnableHistory opens or locks the
 * controls that depend on it, DoDataExchange decides by it whether the form is read back, and
 * WriteReport picks the date condition and the criteria text from it. The rows come ordered by
 * employee and issue date, and each is compared with the one before to find where a new employee
 * begins.
 */
#include "RepCar.h"

#include "BaseSet.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "ReportConditions.h"
#include "RfxHelpers.h"

#include <QDate>
#include <QLineEdit>

namespace {

class CCarListSet : public CBaseSet
{
public:
    CCarListSet() { m_nFields = 9; }
    long m_empid = 0;
    QString m_DateIssued;
    QString m_Make;
    QString m_Model;
    QString m_RegNo;
    QString m_DateReturned;
    QString m_Surname;
    QString m_Firstname;
    bool m_left = false;
    // The order must stay that of the SELECT in WriteReport, with the three employee columns after
    // those of the car.
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_DateText(pFX, "[DateIssued]", m_DateIssued);
        RFX_Text(pFX, "[Make]", m_Make);
        RFX_Text(pFX, "[Model]", m_Model);
        RFX_Text(pFX, "[RegNo]", m_RegNo);
        RFX_DateText(pFX, "[DateReturned]", m_DateReturned);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Firstname]", m_Firstname);
        RFX_Bool(pFX, "[left]", m_left);
    }
};

} // namespace

CRepCar::CRepCar(QWidget* parent) : CReportView(IDD, Family::Personnel, Orientation::Standard, parent)
{
    OnCommand(IDC_HISTORY, [this] { EnableHistory(); });
}

void CRepCar::InitCriteria()
{
    // Brings the controls into line with the option when the form opens; after that the command
    // handler does so on each click.
    EnableHistory();
}

void CRepCar::EnableHistory()
{
    const bool history = IsChecked(IDC_HISTORY);
    // The date fields become read-only and still show their text, while the calendar buttons and
    // the leavers box are disabled. A field that is not found is passed over.
    for (int id : {int(IDC_START_DATE), int(IDC_END_DATE)})
        if (auto* edit = GetDlgItem<QLineEdit>(id))
            edit->setReadOnly(!history);
    for (int id : {int(IDC_START_CALENDAR), int(IDC_END_CALENDAR), int(IDC_INCLUDE_LEAVERS)})
        EnableDlgItem(id, history);
}

// Filling the controls always goes through; only the way back is skipped. That skips the whole
// base exchange, so whatever it would store keeps its earlier value.
void CRepCar::DoDataExchange(CDataExchange* pDX)
{
    // Without the history option the dates are neither checked nor used.
    if (!pDX->m_bSaveAndValidate || IsChecked(IDC_HISTORY))
        CReportView::DoDataExchange(pDX);
}

void CRepCar::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (BeginWriting(pDC, pInfo))
        WriteReport(pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepCar::WriteReport(CPrintInfo* pInfo)
{
    const bool history = IsChecked(IDC_HISTORY);
    // The leavers box may still be ticked while it is disabled, so it counts only together with
    // the history option.
    const bool leavers = history && IsChecked(IDC_INCLUDE_LEAVERS);
    const QString titles = ReportTitle();
    const QString heading =
        QStringLiteral("#C#Employee ID,Employee Name                    ,Date Issued   ,Make          "
                       "   ,Model              ,Registration  ,Date Returned    ,") +
        (leavers ? QStringLiteral("Leaver?,\n") : QStringLiteral("\n"));
    QString criteria = DepartmentCriterion(Department()) + LocationCriterion(Location());
    // The period is printed only when it also limits the query; without history the stored dates
    // may be left over from an earlier run.
    if (history)
        criteria += QStringLiteral("#E#Historically from %1 to %2\n")
                        .arg(StoredDateToDisplay(m_strStartDate), StoredDateToDisplay(m_strEndDate));
    if (leavers)
        criteria += QStringLiteral("#E#Include Leavers\n");
    WriteFirstPage(titles + QStringLiteral("\n") + criteria + QStringLiteral("\n") + heading,
                   titles + QStringLiteral("\n\n") + heading);

    // Without the history option, the cars held now: not returned, or returned today or later.
    const QString period =
        history
            ? ReportDateCondition(QStringLiteral("[e-carhistory].[DateIssued]"), m_strStartDate, m_strEndDate)
            : QStringLiteral(" AND ([e-carhistory].[DateReturned] IS NULL OR [e-carhistory].[DateReturned] = "
                             "#1899-12-30# OR [e-carhistory].[DateReturned] >= %1)")
                  .arg(StoredDateToSql(QDateToStoredDate(QDate::currentDate())));
    CCarListSet set;
    if (OpenSet(QStringLiteral(
                    "SELECT [e-carhistory].[empid], [e-carhistory].[DateIssued], [e-carhistory].[Make], "
                    "[e-carhistory].[Model], [e-carhistory].[RegNo], [e-carhistory].[DateReturned], "
                    "[Employee].[Surname], [Employee].[Firstname], [Employee].[left] FROM [e-carhistory] "
                    "INNER JOIN [Employee] ON [e-carhistory].[empid] = [Employee].[empid] WHERE 1 = 1") +
                    period + ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), Department()) +
                    ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), Location()) +
                    ReportLeaverCondition(leavers) + ReportAccessCondition() +
                    QStringLiteral(" ORDER BY [e-carhistory].[empid], [e-carhistory].[DateIssued]"),
                &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        bool any = false;
        long previous = 0;
        for (; !set.IsEOF(); set.MoveNext()) {
            // True is passed only when the row before had the same id; any covers the first row,
            // which has none before it. This relies on the query's order by [empid].
            QStringList cells =
                EmployeeCells(set.m_empid, set.m_Surname, set.m_Firstname, any && set.m_empid == previous);
            any = true;
            previous = set.m_empid;
            cells << StoredDateToDisplay(set.m_DateIssued) << CReportFile::Text(set.m_Make)
                  << CReportFile::Text(set.m_Model) << CReportFile::Text(set.m_RegNo)
                  << StoredDateToDisplay(set.m_DateReturned);
            // Follows the same flag as the Leaver? heading, so that rows and headings have the
            // same number of columns.
            if (leavers)
                cells << (set.m_left ? QStringLiteral("Yes") : QString());
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
        }
    }
    // Reached also when the query could not be opened, so that the writing begun in OnPrint is
    // ended in either case.
    EndWriting(pInfo);
}
