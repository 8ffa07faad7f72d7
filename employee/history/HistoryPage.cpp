/*
 * Runs a tab that lists an employee's history rows and hands its buttons to shared record
 * routines. The constructor binds the buttons, OnInitDialog prepares the list's columns, and
 * OnSetActive then fills them through the page's SQL. The virtual methods give the set and the
 * dialogs, so the command handlers here need no knowledge of the record's kind.
 */
#include "HistoryPage.h"

#include "ActiveEmpDoc.h"
#include "BaseSet.h"
#include "DateFunctions.h"
#include "DesignerState.h"
#include "EmpDoc.h"
#include "GrowWithWindow.h"
#include "HistoryRecordDlg.h"
#include "MessageBox.h"
#include "Resources.h"
#include "TypedListCtrl.h"

CHistoryPage::CHistoryPage(int titleId, const QString& headings, const QString& fillSql,
                           const QString& deleteQuestion, int diaryCategory)
    : CBasePage(IDD), m_strHeadings(headings), m_strFillSql(fillSql), m_strDeleteQuestion(deleteQuestion),
      m_nDiaryCategory(diaryCategory)
{
    SetCaption(LoadResString(titleId));
    OnCommand(IDC_ADD, &CHistoryPage::OnAdd);
    OnCommand(IDC_EDIT, &CHistoryPage::OnUpdate);
    OnCommand(IDC_DELETE, &CHistoryPage::OnDelete);
    OnCommand(IDC_DESIGNER, &CHistoryPage::OnDesigner);
}

CTypedListCtrl* CHistoryPage::List() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

long CHistoryPage::EmpId() const
{
    const CEmpDoc* doc = EmpDocOf(this);
    // Without an employee document the page falls back to the active employee.
    return doc ? doc->m_nEmpID : GetActiveEmpId();
}

bool CHistoryPage::OnInitDialog()
{
    CBasePage::OnInitDialog();
    List()->SetColumns(m_strHeadings);
    // The rows use the room of a record window made larger.
    GrowWithWindow(*this, IDC_LIST);
    m_bInitialised = true;
    return true;
}

bool CHistoryPage::OnSetActive()
{
    auto set = MakeSet();
    if (!FillList(m_strFillSql.arg(EmpId()), set.get(), List()))
        return false;
    List()->SelectRow(0);
    return CBasePage::OnSetActive();
}

void CHistoryPage::OnAdd()
{
    auto set = MakeSet();
    AddRecord(set.get(), List(), [this](CBaseSet* s) { return AddRecordOf(s); });
    // Reading again also moves the selection back to the first row.
    if (RefillAfterAdd())
        OnSetActive();
}

void CHistoryPage::OnUpdate()
{
    auto set = MakeSet();
    EditRecord(set.get(), List(), [this](CBaseSet* s) { return EditRecordOf(s); });
}

void CHistoryPage::OnDelete()
{
    auto set = MakeSet();
    // Category 0 means the records have no diary actions to deal with on deletion.
    if (m_nDiaryCategory != 0)
        DeleteRecordWithActions(set.get(), List(), m_strDeleteQuestion, m_nDiaryCategory);
    else
        DeleteRecord(set.get(), List(), m_strDeleteQuestion);
}

void CHistoryPage::OnDesigner()
{
    // One design copy at a time; CreateForDesigner makes it delete itself on closing.
    if (!DesignerState::DesignMode() || m_pDesignDlg)
        return;
    CHistoryRecordDlg* dialog = MakeDialog();
    m_pDesignDlg = dialog;
    dialog->CreateForDesigner(this);
}

bool CHistoryPage::OpenSelected(CRecordset* set, int* index, const QString& table,
                                const std::function<QString(int row)>& condition,
                                const std::function<std::vector<QVariant>(int row)>& values)
{
    *index = List()->GetSelectedRow();
    if (*index < 0) {
        AfxMessageBox(LoadResString(197), MB_OK);
        return false;
    }
    // Set before opening, because the statement's ? markers take their values from here; without a
    // values function, any earlier ones are cleared.
    set->m_params = values ? values(*index) : std::vector<QVariant>{};
    // With table [e-griev] and employee 12 this starts "[e-griev] where [e-griev].empid = 12 and".
    // The condition goes in last, so a percent sign with a digit inside it is left alone.
    return OpenSet(
        QStringLiteral("%1 where %1.empid = %2 and %3").arg(table).arg(EmpId()).arg(condition(*index)), set,
        CRecordset::dynaset, CRecordset::none);
}

QString CHistoryPage::ShownDateToSql(const QString& shown)
{
    QString stored;
    DisplayDateToStored(shown, stored);
    return StoredDateToSql(stored);
}
