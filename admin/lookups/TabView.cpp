#include "TabView.h"
#include "BeginSave.h"
#include "CodeReferences.h"
#include "ExecuteStatement.h"

#include "DBException.h"
#include "DataExchange.h"
#include "Database.h"
#include "DialogBuilder.h"
#include "Exchange.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OnCloseButton.h"
#include "PendingCaption.h"
#include "Resources.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TableGuards.h"
#include "TotalSets.h"
#include "WaitCursor.h"

#include <QListWidget>
#include <algorithm>

namespace {

const QString kByEmployee = QStringLiteral("This record is in use by an employee, cannot delete.");

struct InUseCheck
{
    QString rows; // %1: the code
    QString message;
};

// What keeps a code of the table, checked in this order: every column of the code list that
// holds its codes (a holiday year's profile among them, counted only: it may be a default one,
// in no table) and a qualification's grade.
std::vector<InUseCheck> InUseChecks(const QString& table)
{
    static const QList<QPair<QString, QString>> byTable = {
        {QStringLiteral("[v-ProfileHeader]"), QStringLiteral("This record is in use by a Payroll profile, cannot delete.")},
        {QStringLiteral("[v-salarygrade]"), QStringLiteral("This record is in use by a Salary grade, cannot delete.")},
        {QStringLiteral("[v-holyear]"), QStringLiteral("This profile has a holiday year defined for it, cannot delete.")},
        {QStringLiteral("[v-notesprofile]"), QStringLiteral("This record is in use by an access profile, cannot delete.")},
    };
    std::vector<InUseCheck> checks;
    for (const QString& rows : CodeUses(table)) {
        QString message = kByEmployee;
        for (const auto& [user, words] : byTable)
            if (rows.startsWith(user, Qt::CaseInsensitive))
                message = words;
        checks.push_back({rows, message});
    }
    return checks;
}

bool SameTable(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

CTabView::CTabView(QWidget* parent) : CRecordView(IDD, parent)
{
    SetHelpId(IDD);
    OnCommand(IDC_ADD, &CTabView::OnAdd);
    OnCommand(IDC_DELETE, &CTabView::OnDelete);
    OnCommand(IDC_CLOSE, [this] { OnCloseButton(this); });
}

CTabView::~CTabView() = default;

QListWidget* CTabView::GetListBox() const
{
    return GetDlgItem<QListWidget>(IDC_LIST);
}

CRecordset* CTabView::OnGetRecordset()
{
    return m_pSet;
}

void CTabView::OnInitialUpdate()
{
    CWaitCursor wait;
    CKybApp* app = CKybApp::instance();
    m_strCaption = app ? app->GetPendingCaption() : QString();
    ResizeParentToFit(false);
    TakePendingCaption(this);
    m_strTable = app ? app->GetPendingTable() : QString();
    if (auto* doc = dynamic_cast<CKybDoc*>(GetDocument())) {
        m_pSet = &doc->m_tabSet;
    } else {
        m_ownSet = std::make_unique<CTabSet>();
        m_pSet = m_ownSet.get();
    }
    m_pSet->m_pDatabase = app ? app->GetDatabase(false) : nullptr;
    m_pSet->m_strDefaultSQL = m_strTable;
    if (!m_pSet->IsOpen())
        OpenSet(QString(), m_pSet);
    CRecordView::OnInitialUpdate();
}

void CTabView::OnUpdate(CView* sender, long hint, QObject* hintObject)
{
    FillListBox();
    CRecordView::OnUpdate(sender, hint, hintObject);
}

void CTabView::FillListBox()
{
    QListWidget* list = GetListBox();
    list->clear();
    if (m_pSet && m_pSet->IsOpen()) {
        // Sorted once, in the order the sorted list box keeps, rather than entry by entry.
        QStringList codes;
        for (; !m_pSet->IsEOF(); m_pSet->MoveNext())
            codes << m_pSet->m_keyfield;
        std::stable_sort(codes.begin(), codes.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        list->addItems(codes);
    }
    list->setCurrentRow(0);
    EnableDelete();
}

void CTabView::EnableDelete()
{
    EnableDlgItem(IDC_DELETE, GetListBox()->count() > 0);
}

void CTabView::OnAdd()
{
    // A value refused is asked again as typed, until it is stored or the user cancels; not
    // once his login is gone, when nothing of his is stored.
    QString value;
    for (;;) {
        CEnterValueDlg dlg;
        dlg.m_strCaption = m_strCaption;
        dlg.m_strValue = value;
        if (dlg.DoModal() != IDOK)
            return;
        value = dlg.m_strValue;
        if (AddValue(value))
            return;
        if (!MayAskAgainAfterRefusal())
            return;
    }
}

bool CTabView::AddValue(const QString& value)
{
    if (SameTable(m_strTable, "[vHolYearProfiles]")) {
        for (int id : {184, 183, 185}) {
            if (value.compare(LoadResString(id), Qt::CaseInsensitive) == 0) {
                AfxMessageBox(QStringLiteral("This Profile is a default profile and cannot be added."),
                              MB_OK);
                return false;
            }
        }
    }
    if (!m_pSet->IsOpen() && !OpenSet(QString(), m_pSet))
        return false;
    CDatabase* db = m_pSet->m_pDatabase;
    if (!BeginSave(*db))
        return false;
    try {
        m_pSet->AddNew();
        m_pSet->m_keyfield = value;
        m_pSet->Update();
    } catch (const CDBException& e) {
        m_pSet->CancelUpdate();
        db->Rollback();
        // Only a value already there is called so; any other refusal in the database's words.
        AfxMessageBox(e.isDuplicateKey() ? QStringLiteral("Record already exists.") : e.m_strError,
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!CommitOrShowRefusal(*db))
        return false;
    QListWidget* list = GetListBox();
    ListAddString(list, value);
    try {
        m_pSet->Requery();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
    }
    const QList<QListWidgetItem*> found = list->findItems(value, Qt::MatchStartsWith);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
    EnableDelete();
    return true;
}

bool CTabView::IsCodeFree(const QString& code)
{
    for (const InUseCheck& check : InUseChecks(m_strTable)) {
        const long rows = CountCodeUses(check.rows, code);
        if (rows < 0)
            return false;
        if (rows > 0) {
            AfxMessageBox(check.message, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    return true;
}

QStringList CTabView::UseTables() const
{
    QStringList tables;
    for (const InUseCheck& check : InUseChecks(m_strTable))
        tables << check.rows.section(QLatin1Char(' '), 0, 0);
    return tables;
}

void CTabView::OnDelete()
{
    QListWidget* list = GetListBox();
    const int index = list->currentRow();
    if (index < 0)
        return;
    const QString code = list->item(index)->text();
    if (AfxMessageBox(QStringLiteral("Are you sure you wish to delete this record ?"),
                      MB_YESNO | MB_ICONEXCLAMATION) != IDYES ||
        !IsCodeFree(code))
        return;

    // A delete that the database refuses is reported and undone; the code stays listed. The
    // value's row is deleted first, which holds it (on SQLite the write lock, taken before
    // anything is read, so another user's save meanwhile is waited for rather than met as a
    // busy database); a save giving a row the value is waited for, and the uses are counted
    // again, so that one made while the question stood refuses the delete.
    const QString value = list->item(index)->text();
    bool gone = false;
    const bool deleted = SaveInOneTransaction([&](CDatabase& db) {
        try {
            const GuardKeptAnotherWay asRead("a lookup value is its one column: the condition names the row as read, "
                                             "its count is read and its uses are counted again under its hold");
            OdbcStatement remove(db);
            remove.prepare(db.rewrite(QStringLiteral("DELETE FROM %1 WHERE [keyfield] = ?").arg(m_strTable)));
            remove.bindParameters({value});
            remove.execute();
            gone = remove.rowCount() == 0;
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (gone)
            AfxMessageBox(QStringLiteral("This value has been deleted by another user."), MB_OK | MB_ICONEXCLAMATION);
        return !gone && HoldTablesFromWriters(UseTables()) && IsCodeFree(code);
    });
    try {
        m_pSet->Requery();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
    }
    if (gone) {
        FillListBox();
        return;
    }
    if (!deleted)
        return;
    delete list->takeItem(index);
    if (list->count() > 0)
        list->setCurrentRow(index < list->count() ? index : list->count() - 1);
    EnableDelete();
}

CEnterValueDlg::CEnterValueDlg(QWidget* parent) : CDialog(IDD, parent) {}

bool CEnterValueDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strCaption.isEmpty())
        setWindowTitle(m_strCaption);
    return true;
}

void CEnterValueDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_VALUE, m_strValue);
    DDV_MaxChars(pDX, m_strValue, 50, QStringLiteral("Value"));
    DDV_RequiredTrimmed(pDX, IDC_VALUE, QStringLiteral("Value must be entered."));
    DDV_NoInvalidChars(pDX, IDC_VALUE, m_strValue, 187);
    if (!pDX->m_bSaveAndValidate)
        return;
    for (const QString& refused : {QStringLiteral("<<RESTRICTED>>"), QStringLiteral("<<ALL>>")}) {
        if (m_strValue.toUpper() == refused) {
            AfxMessageBox(QStringLiteral("Invalid value, you cannot enter %1.").arg(refused), MB_OK);
            pDX->PrepareEditCtrl(IDC_VALUE);
            pDX->Fail();
        }
    }
}
