/*
 * Holds the criteria that the recruitment vacancy reports share, and turns them into both printed
 * text and SQL. InitCriteria fills the form, and DoDataExchange moves its choices into the members
 * and checks them. From those members VacancyCriteria makes the report's criteria lines, while
 * VacancySelection, VacancyConditions, SourceCondition and StatusList make pieces of statements.
 * The pieces that use ? markers append their values to the caller's vector in marker order, so a
 * caller must join text and values in the same order.
 */
#include "VRVacancyReportView.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "ReportConditions.h"
#include "Resources.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TabSet.h"

#include <QLineEdit>

namespace {
}

CVRVacancyReportView::CVRVacancyReportView(int formId, QWidget* parent)
    : CReportView(formId, Family::Training, Orientation::Portrait, parent)
{
    OnCommand(IDC_DATE_RANGE, &CVRVacancyReportView::OnDateRangeClicked);
    OnCommand(IDC_FROM_CALENDAR, [this] {
        if (auto* edit = GetDlgItem<QLineEdit>(IDC_FROM_DATE))
            PickDate(this, edit);
    });
    OnCommand(IDC_TO_CALENDAR, [this] {
        if (auto* edit = GetDlgItem<QLineEdit>(IDC_TO_DATE))
            PickDate(this, edit);
    });
}

// The list is cleared first, so that filling it again does not double the codes. The entry for all
// codes goes in after the fill, at index 0, and is selected; the condition builders later compare
// the choice with that same text to leave the column unrestricted.
void CVRVacancyReportView::fillAllAndQuery(int id, const QString& sql)
{
    auto* combo = GetDlgItem<CLookupCombo>(id);
    if (!combo)
        return;
    combo->clear();
    CTabSet codes;
    combo->FillFromRecordset(codes, &codes.m_keyfield, 0, sql, false, true);
    BindNoColumn(combo);
    combo->insertItem(0, kReportAllCodes);
    combo->setCurrentIndex(0);
}

void CVRVacancyReportView::InitCriteria()
{
    // No default dates: the range starts unticked and its edits empty.
    m_strFromDate.clear();
    m_strToDate.clear();
    for (int id : {IDC_FROM_DATE, IDC_TO_DATE})
        if (auto* edit = GetDlgItem<CMaskedEdit>(id))
            edit->SetMask(LoadResString(IDS_DATE_MASK));
    // Not every form has the source box. The flag is set here, so InitCriteria must run before the
    // criteria text or conditions are built.
    m_bHasSource = GetDlgItem(IDC_SOURCE) != nullptr;
    fillAllAndQuery(IDC_SOURCE, QStringLiteral("SELECT [Source] AS [KeyField] FROM [validVRSource] ORDER BY [Source]"));
    fillAllAndQuery(IDC_VACANCY_REF,
                    QStringLiteral("SELECT [VacancyRef] AS [KeyField] FROM [Vacancy] ORDER BY [VacancyRef]"));
    fillAllAndQuery(IDC_DEPARTMENT, QStringLiteral("SELECT [DeptCode] AS [KeyField] FROM [v-dept] ORDER BY [DeptCode]"));
    fillAllAndQuery(IDC_LOCATION, QStringLiteral("SELECT [LocCode] AS [KeyField] FROM [v-loc] ORDER BY [LocCode]"));
    // Brings the date controls into line with the tick box at the start, since the handler
    // otherwise runs only on a click.
    OnDateRangeClicked();
}

void CVRVacancyReportView::OnDateRangeClicked()
{
    const bool range = IsChecked(IDC_DATE_RANGE);
    for (int id : {IDC_FROM_DATE, IDC_TO_DATE, IDC_FROM_CALENDAR, IDC_TO_CALENDAR, IDC_FROM_LABEL, IDC_TO_LABEL})
        EnableDlgItem(id, range);
}

void CVRVacancyReportView::DoDataExchange(CDataExchange* pDX)
{
    CReportView::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_VACANCY_REF, m_strVacancyRef);
    if (GetDlgItem(IDC_SOURCE))
        DDX_CBString(pDX, IDC_SOURCE, m_strSource);
    DDX_CBString(pDX, IDC_DEPARTMENT, m_strDepartment);
    DDX_CBString(pDX, IDC_LOCATION, m_strLocation);
    DDX_CheckBox(pDX, IDC_INCLUDE_OPEN, m_bIncludeOpen);
    DDX_CheckBox(pDX, IDC_INCLUDE_SUSPENDED, m_bIncludeSuspended);
    DDX_CheckBox(pDX, IDC_INCLUDE_CLOSED, m_bIncludeClosed);
    DDX_CheckBox(pDX, IDC_DATE_RANGE, m_bDateRange);
    // The range box is exchanged above because its new value decides this branch. On saving with
    // the box unticked the dates are neither read nor checked, so an incomplete date does not
    // block the report; the members keep their former values, which VacancyCriteria and
    // VacancyConditions then ignore.
    if (!pDX->m_bSaveAndValidate || m_bDateRange) {
        DDX_MaskDate(pDX, IDC_FROM_DATE, m_strFromDate, QStringLiteral("Invalid From Date."), true, true);
        DDX_MaskDate(pDX, IDC_TO_DATE, m_strToDate, QStringLiteral("Invalid Date."), false, true);
        if (pDX->m_bSaveAndValidate)
            DDV_DateRange(pDX, IDC_FROM_DATE, IDC_TO_DATE, QStringLiteral("Invalid Date Range."));
    }
    // StatusList would otherwise yield NULL and the report would select nothing. PrepareCtrl comes
    // before Fail, because Fail ends the exchange and returns the user to the control prepared
    // last.
    if (!m_bIncludeOpen && !m_bIncludeSuspended && !m_bIncludeClosed) {
        AfxMessageBox(QStringLiteral("At Least One Status Must Be Selected"));
        pDX->PrepareCtrl(IDC_INCLUDE_OPEN);
        pDX->Fail();
    }
    // The quote is taken out of the member before the exchange fails, so the member does not keep
    // it.
    if (m_strVacancyRef.contains(QLatin1Char('\''))) {
        m_strVacancyRef.remove(QLatin1Char('\''));
        AfxMessageBox(QStringLiteral("Invalid Character in Vacancy Ref, try again"));
        pDX->PrepareCtrl(IDC_VACANCY_REF);
        pDX->Fail();
    }
}

// CVRReportVacancySummary::WriteReport finds several of these labels by their exact text in order
// to pad or rename them. A label changed here but not there loses that treatment without any
// error.
QString CVRVacancyReportView::VacancyCriteria() const
{
    QString lines;
    if (m_bDateRange) {
        lines += QStringLiteral("#E#Report Date From : ") + StoredDateToDisplay(m_strFromDate) + QLatin1Char('\n');
        lines += QStringLiteral("#E#Report Date To : ") +
                 (m_strToDate.isEmpty() ? kReportAllCodes : StoredDateToDisplay(m_strToDate)) + QLatin1Char('\n');
    }
    lines += QStringLiteral("#E#Vacancy Ref : ") + CReportFile::SafeCell(m_strVacancyRef) + QLatin1Char('\n');
    if (m_bHasSource)
        lines += QStringLiteral("#E#Applicant Source : ") + CReportFile::SafeCell(m_strSource) + QLatin1Char('\n');
    lines += QStringLiteral("#E#Department : ") + CReportFile::SafeCell(m_strDepartment) + QLatin1Char('\n');
    lines += QStringLiteral("#E#Location : ") + CReportFile::SafeCell(m_strLocation) + QLatin1Char('\n');
    QStringList statuses;
    if (m_bIncludeOpen)
        statuses << QStringLiteral("Open");
    if (m_bIncludeSuspended)
        statuses << QStringLiteral("Suspended");
    if (m_bIncludeClosed)
        statuses << QStringLiteral("Closed");
    return lines + QStringLiteral("#E#") + statuses.join(QStringLiteral(", ")) + QLatin1Char('\n');
}

// Quoted literals for an IN list, for example 'OPEN','CLOSED'. With no status chosen the list is
// NULL, which keeps IN (NULL) valid SQL that matches no row, where empty brackets would be a
// syntax error.
QString CVRVacancyReportView::StatusList() const
{
    QStringList statuses;
    if (m_bIncludeOpen)
        statuses << QStringLiteral("'OPEN'");
    if (m_bIncludeSuspended)
        statuses << QStringLiteral("'SUSPENDED'");
    if (m_bIncludeClosed)
        statuses << QStringLiteral("'CLOSED'");
    return statuses.isEmpty() ? QStringLiteral("NULL") : statuses.join(QLatin1Char(','));
}

// Supplies the WHERE and the join of the two tables, so the caller's FROM must name both
// [Applicant] and [Vacancy], and further conditions are added with AND.
QString CVRVacancyReportView::VacancySelection(std::vector<QVariant>& values) const
{
    return QStringLiteral(" WHERE [Applicant].[VacancyRef] = [Vacancy].[VacancyRef]") +
           VacancyConditions(values);
}

// Each condition begins with AND, so the text must follow an existing WHERE condition. Values are
// appended in the order of the markers: reference, source, department, location. With only a
// reference and a department chosen, values gains two entries, in that order.
QString CVRVacancyReportView::VacancyConditions(std::vector<QVariant>& values, bool applicantSource) const
{
    QString where;
    if (m_strVacancyRef != kReportAllCodes) {
        where += QStringLiteral(" AND [Vacancy].[VacancyRef] Like ?");
        values.emplace_back(WildcardsToSql(m_strVacancyRef));
    }
    // Without the source the text names only [Vacancy] columns, so it also suits statements that
    // do not read [Applicant], such as the cost totals of the summary report.
    if (applicantSource) {
        if (const QString source = SourceCondition(values); !source.isEmpty())
            where += QStringLiteral(" AND ") + source;
    }
    if (m_strDepartment != kReportAllCodes) {
        where += QStringLiteral(" AND [Vacancy].[Department] = ?");
        values.emplace_back(m_strDepartment);
    }
    if (m_strLocation != kReportAllCodes) {
        where += QStringLiteral(" AND [Vacancy].[Location] = ?");
        values.emplace_back(m_strLocation);
    }
    // The dates are written into the text as # literals and add nothing to values. Both bounds are
    // inclusive, and an empty end date leaves the range open upwards.
    if (m_bDateRange) {
        where += QStringLiteral(" AND [Vacancy].[CreationDate] >= #") + m_strFromDate + QLatin1Char('#');
        if (!m_strToDate.isEmpty())
            where += QStringLiteral(" AND [Vacancy].[CreationDate] <= #") + m_strToDate + QLatin1Char('#');
    }
    return where;
}

// Returned without a leading AND, so that it can also stand inside a CASE WHEN. A value is
// appended only when a condition is returned; a caller that repeats the text must repeat the value
// for each marker, as ReadRows does three times.
QString CVRVacancyReportView::SourceCondition(std::vector<QVariant>& values) const
{
    if (m_strSource == kReportAllCodes || !m_bHasSource)
        return QString();
    values.emplace_back(m_strSource);
    return QStringLiteral("[Applicant].[Source] = ?");
}

// A base of 0 gives 0 instead of dividing, so an empty group prints as 0.00.
double CVRVacancyReportView::Percentage(long count, long base)
{
    return base == 0 ? 0.0 : double(count) / double(base) * 100.0;
}

// Replaces the last character of the finished row with a space and a newline, so the row still
// ends its line.
QString CVRVacancyReportView::RepresentationRow(QStringView tag, const QStringList& cells)
{
    return CReportFile::Row(tag, cells).chopped(1) + QStringLiteral(" \n");
}
