#include "VRStandardDocsView.h"

#include "DBException.h"
#include "Database.h"
#include "Document.h"
#include "InsertObjectDlg.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OnCloseButton.h"
#include "TabSet.h"
#include "TypedListCtrl.h"
#include "VRStdDocNameDlg.h"
#include "WaitCursor.h"

namespace {

CDatabase* VRStdDocsDatabase()
{
    return CKybApp::instance()->GetDatabase(false);
}

CDocumentRow VRStdDocRow(const QString& name)
{
    return CDocumentRow(QStringLiteral("[VRStdDoc]"), QStringLiteral("[Document]"),
                        {{QStringLiteral("[Description]"), name}});
}

// One statement in its own transaction; the database's text is shown when it refuses.
bool VRStdDocsExecute(const QString& sql, const std::vector<QVariant>& params)
{
    CDatabase* db = VRStdDocsDatabase();
    if (!db->BeginTrans())
        return false;
    try {
        OdbcStatement st(*db);
        st.prepare(db->rewrite(sql));
        st.bindParameters(params);
        st.execute();
    } catch (const CDBException& e) {
        db->Rollback();
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return db->CommitTrans();
}

} // namespace

void EnableDocumentButtons(CFormView* view, bool hasRows)
{
    view->EnableDlgItem(CVRStandardDocsView::IDC_DELETE, hasRows);
    view->EnableDlgItem(CVRStandardDocsView::IDC_EDIT, hasRows);
    view->EnableDlgItem(CVRStandardDocsView::IDC_COPY, hasRows);
}

CVRStandardDocsView::CVRStandardDocsView(QWidget* parent) : CFormView(IDD, parent)
{
    SetHelpId(kHelpContext);
    OnCommand(IDC_ADD, &CVRStandardDocsView::OnAdd);
    OnCommand(IDC_EDIT, &CVRStandardDocsView::OnEdit);
    OnCommand(IDC_COPY, &CVRStandardDocsView::OnCopy);
    OnCommand(IDC_DELETE, &CVRStandardDocsView::OnDelete);
    OnCommand(IDC_CLOSE, [this] { OnCloseButton(this); });
}

CVRStandardDocsView::~CVRStandardDocsView()
{
    CloseDocument();
}

void CVRStandardDocsView::OnInitialUpdate()
{
    CWaitCursor wait;
    if (CKybApp* app = CKybApp::instance()) {
        const QString caption = app->GetPendingCaption();
        ResizeParentToFit(false);
        if (CMDIChildWnd* frame = GetParentFrame())
            frame->SetWindowText(caption);
        if (CDocument* doc = GetDocument())
            doc->SetTitle(caption);
    }
    CFormView::OnInitialUpdate();
    m_pList = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    if (m_pList) {
        m_pList->SetColumns(QStringLiteral("Document,"));
        connect(m_pList, &CTypedListCtrl::commandRequested, this, [this](int) { OnEdit(); });
    }
    FillList();
}

void CVRStandardDocsView::FillList()
{
    if (!m_pList)
        return;
    CTypedListCtrl::FillScope fill(m_pList);
    m_pList->DeleteAllRows();
    const QStringList names =
        ListFromQuery(QStringLiteral("SELECT [Description] AS [keyfield] FROM [VRStdDoc] ORDER BY [Description]")).mid(1);
    for (int row = 0; row < names.size(); ++row)
        m_pList->SetTextCell(row, 0, names[row], CTypedListCtrl::kString);
    fill.End();
    m_pList->SelectRow(0);
    EnableDocumentButtons(this, m_pList->GetRowCount() > 0);
}

void CVRStandardDocsView::CloseDocument()
{
    if (m_editor)
        m_editor->Close();
    m_editor.reset();
}

QString CVRStandardDocsView::SelectedName(int* row) const
{
    *row = m_pList ? m_pList->GetSelectedRow() : -1;
    if (*row < 0) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK | MB_ICONEXCLAMATION);
        return QString();
    }
    return m_pList->GetCellText(*row, 0);
}

bool CVRStandardDocsView::WarnInUse(const QString& name, const QString& doing) const
{
    if (!VRStdDocRow(name).IsInUse(*VRStdDocsDatabase()))
        return true;
    return AfxMessageBox(QStringLiteral("It appears that this document is currently being edited by another user. \nWe "
                                        "recommend that you do not try to %1 it until they have finished.\n\nAttempt to "
                                        "%1 the document anyway?")
                             .arg(doing),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
           == IDYES;
}

void CVRStandardDocsView::AppendRow(const QString& name)
{
    if (!m_pList)
        return;
    const int row = m_pList->GetRowCount();
    m_pList->SetTextCell(row, 0, name, CTypedListCtrl::kString);
    m_pList->SelectRow(row);
    EnableDocumentButtons(this, true);
}

void CVRStandardDocsView::OnAdd()
{
    CloseDocument();
    CVRStdDocNameDlg name(this);
    if (name.DoModal() != IDOK)
        return;
    CInsertObjectDlg insert(CInsertObjectDlg::DisableLink, this);
    if (insert.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    const std::optional<COleItem> item = insert.CreateItem();
    if (!item) {
        AfxMessageBox(QStringLiteral("Failed to create item. Server application not found."), MB_OK);
        return;
    }
    COleContainer container;
    container.items << *item;
    // The row is written with its document in one statement, so a failure leaves none.
    if (!VRStdDocsExecute(QStringLiteral("INSERT INTO [VRStdDoc] ([Description], [Document], [InUse]) VALUES (?, ?, ?)"),
                          {name.m_strName, container.Write(), false}))
        return;
    AppendRow(name.m_strName);
    if (insert.m_bCreateNew) {
        m_editor = std::make_unique<CDocumentEditor>(VRStdDocsDatabase(), VRStdDocRow(name.m_strName));
        if (!m_editor->Activate())
            m_editor.reset();
    }
}

void CVRStandardDocsView::OnEdit()
{
    int row = -1;
    const QString name = SelectedName(&row);
    CloseDocument();
    if (row < 0 || !WarnInUse(name, QStringLiteral("edit")))
        return;
    CWaitCursor wait;
    m_editor = std::make_unique<CDocumentEditor>(VRStdDocsDatabase(), VRStdDocRow(name));
    if (!m_editor->Activate(true))
        m_editor.reset();
}

void CVRStandardDocsView::OnCopy()
{
    int row = -1;
    const QString source = SelectedName(&row);
    CloseDocument();
    if (row < 0 || !WarnInUse(source, QStringLiteral("copy")))
        return;
    CVRStdDocNameDlg name(this);
    if (name.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    // The copy has bytes of its own and is not in use.
    if (!VRStdDocsExecute(QStringLiteral("INSERT INTO [VRStdDoc] ([Description], [Document], [InUse]) SELECT ?, "
                                         "[Document], ? FROM [VRStdDoc] WHERE [Description] = ?"),
                          {name.m_strName, false, source}))
        return;
    AppendRow(name.m_strName);
}

void CVRStandardDocsView::OnDelete()
{
    int row = -1;
    const QString name = SelectedName(&row);
    CloseDocument();
    if (row < 0 || !WarnInUse(name, QStringLiteral("delete")))
        return;
    if (AfxMessageBox(QStringLiteral("Are you sure you wish to delete this record?"), MB_YESNO) != IDYES)
        return;
    CWaitCursor wait;
    if (!VRStdDocsExecute(QStringLiteral("DELETE FROM [VRStdDoc] WHERE [Description] = ?"), {name}))
        return;
    m_pList->DeleteRow(row);
    m_pList->SelectRow(qMax(0, row - 1));
    EnableDocumentButtons(this, m_pList->GetRowCount() > 0);
}
