#include "StandardDocsBase.h"

#include "BeginSave.h"
#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "Document.h"
#include "DocumentMark.h"
#include "DocumentRow.h"
#include "InsertObjectDlg.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OnCloseButton.h"
#include "TableGuards.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

namespace {

CDatabase* StdDocsDatabase()
{
    return CKybApp::instance()->GetDatabase(false);
}

} // namespace

void EnableDocumentButtons(CFormView* view, bool hasRows)
{
    view->EnableDlgItem(CStandardDocsBase::IDC_DELETE, hasRows);
    view->EnableDlgItem(CStandardDocsBase::IDC_EDIT, hasRows);
    view->EnableDlgItem(CStandardDocsBase::IDC_COPY, hasRows);
}

CStandardDocsBase::CStandardDocsBase(int templateId, Family family, QWidget* parent)
    : CFormView(templateId, parent), m_family(std::move(family))
{
    OnCommand(IDC_ADD, &CStandardDocsBase::OnAdd);
    OnCommand(IDC_EDIT, &CStandardDocsBase::OnEdit);
    OnCommand(IDC_COPY, &CStandardDocsBase::OnCopy);
    OnCommand(IDC_DELETE, &CStandardDocsBase::OnDelete);
    OnCommand(IDC_CLOSE, [this] { OnCloseButton(this); });
}

CStandardDocsBase::~CStandardDocsBase()
{
    CloseDocument();
}

CDocumentRow CStandardDocsBase::Row(const QString& name) const
{
    return CDocumentRow(m_family.table, QStringLiteral("[Document]"),
                        {{QStringLiteral("[Description]"), name}});
}

void CStandardDocsBase::OnInitialUpdate()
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
        m_pList->SetColumns(m_family.headings);
        connect(m_pList, &CTypedListCtrl::commandRequested, this, [this](int) { OnEdit(); });
    }
    FillList();
    OnOpened();
}

void CStandardDocsBase::FillList()
{
    if (!m_pList)
        return;
    CTypedListCtrl::FillScope fill(m_pList);
    m_pList->DeleteAllRows();
    const bool grouped = !m_family.groupColumn.isEmpty();
    const QString sql =
        QStringLiteral("SELECT [Description]%1 FROM %2 ORDER BY [Description]")
            .arg(grouped ? QStringLiteral(", ") + m_family.groupColumn : QString(), m_family.table);
    CDatabase* db = StdDocsDatabase();
    try {
        OdbcStatement st(*db);
        st.execDirect(db->rewrite(sql));
        for (int row = 0; st.fetch(); ++row) {
            const QString name = st.getText(1);
            m_pList->SetTextCell(row, 0, name, CTypedListCtrl::kString);
            if (grouped)
                m_pList->SetTextCell(row, 1, st.getText(2), CTypedListCtrl::kString);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
    }
    fill.End();
    m_pList->SelectRow(0);
    EnableDocumentButtons(this, m_pList->GetRowCount() > 0);
}

void CStandardDocsBase::CloseDocument()
{
    if (m_editor)
        m_editor->Close();
    m_editor.reset();
}

QString CStandardDocsBase::SelectedName(int* row) const
{
    *row = m_pList ? m_pList->GetSelectedRow() : -1;
    if (*row < 0) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK | MB_ICONEXCLAMATION);
        return QString();
    }
    return m_pList->GetCellText(*row, 0);
}

bool CStandardDocsBase::MayGoOn(const QString& name, const QString& doing)
{
    const std::optional<QString> holder = Row(name).Holder(*StdDocsDatabase());
    return !holder || GoOnInUse(doing, *holder);
}

// Whether a column of the code list names the document, said in the family's words; a count
// that cannot run keeps the document, as it might be named.
bool CStandardDocsBase::InUse(const QString& name) const
{
    const int uses = CodeInUse(m_family.table, name);
    if (uses > 0)
        AfxMessageBox(m_family.inUse, MB_OK | MB_ICONEXCLAMATION);
    return uses != 0;
}

void CStandardDocsBase::AppendRow(const QString& name, const QString& group)
{
    if (!m_pList)
        return;
    const int row = m_pList->GetRowCount();
    m_pList->SetTextCell(row, 0, name, CTypedListCtrl::kString);
    if (!m_family.groupColumn.isEmpty())
        m_pList->SetTextCell(row, 1, group, CTypedListCtrl::kString);
    m_pList->SelectRow(row);
    EnableDocumentButtons(this, true);
}

void CStandardDocsBase::OnAdd()
{
    CloseDocument();
    QString name;
    QString group;
    if (!AskName(&name, &group))
        return;
    CInsertObjectDlg insert(CInsertObjectDlg::DisableLink, this);
    if (insert.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    const std::optional<COleItem> item = insert.CreateItem();
    if (!item) {
        AfxMessageBox(m_family.noServer, MB_OK);
        return;
    }
    COleContainer container;
    container.items << *item;
    const std::optional<QByteArray> bytes = DocumentBytes(container);
    if (!bytes)
        return;
    // The row is written with its document in one statement, so a failure leaves none. A
    // refused write asks the name again with what was typed, the document kept, until it is
    // stored or the user cancels.
    const bool grouped = !m_family.groupColumn.isEmpty();
    for (;;) {
        const CDocumentRow stored = Row(name);
        std::vector<QVariant> params{name, *bytes, false};
        if (grouped)
            params.push_back(group);
        if (ExecuteDocumentStatement(
                *StdDocsDatabase(),
                QStringLiteral("INSERT INTO %1 ([Description], [Document], [InUse]%2) VALUES (?, ?, ?%3)")
                    .arg(m_family.table, grouped ? QStringLiteral(", ") + m_family.groupColumn : QString(),
                         grouped ? QStringLiteral(", ?") : QString()),
                params, &stored, *bytes))
            break;
        if (!MayAskAgainAfterRefusal() || !AskName(&name, &group))
            return;
    }
    AppendRow(name, group);
    if (insert.m_bCreateNew) {
        m_editor = std::make_unique<CDocumentEditor>(StdDocsDatabase(), Row(name));
        if (!m_editor->Activate())
            m_editor.reset();
    }
}

void CStandardDocsBase::OnEdit()
{
    int row = -1;
    const QString name = SelectedName(&row);
    CloseDocument();
    if (row < 0)
        return;
    CWaitCursor wait;
    m_editor = std::make_unique<CDocumentEditor>(StdDocsDatabase(), Row(name));
    if (!m_editor->Activate([this](const QString& holder) { return GoOnInUse(QStringLiteral("edit"), holder); }))
        m_editor.reset();
}

void CStandardDocsBase::OnCopy()
{
    int row = -1;
    const QString source = SelectedName(&row);
    CloseDocument();
    if (row < 0 || !MayGoOn(source, QStringLiteral("copy")))
        return;
    QString name;
    QString group;
    if (!AskName(&name, &group))
        return;
    // A refused copy asks the name again with what was typed, until it is stored or the user
    // cancels; a source deleted meanwhile leaves nothing to copy.
    for (;;) {
        switch (Copy(source, name, group)) {
        case CopyResult::Copied:
            AppendRow(name, group);
            return;
        case CopyResult::SourceGone:
            FillList();
            return;
        case CopyResult::Refused:
            if (!MayAskAgainAfterRefusal() || !AskName(&name, &group))
                return;
        }
    }
}

CStandardDocsBase::CopyResult CStandardDocsBase::Copy(const QString& source, const QString& name, const QString& group)
{
    CWaitCursor wait;
    // The copy has bytes of its own and is not in use.
    const bool grouped = !m_family.groupColumn.isEmpty();
    std::vector<QVariant> params{name, false};
    if (grouped)
        params.push_back(group);
    params.push_back(source);
    // The copy is made from the row as it is at the copy: one another user deleted meanwhile
    // copies nothing, which is said, and the list is read again.
    CDatabase& db = *StdDocsDatabase();
    bool copied = false;
    bool sourceGone = false;
    {
        const CMessagesAfterSave messagesAfter;
        if (!BeginSave(db))
            return CopyResult::Refused;
        const GuardKeptAnotherWay counted("the copy's rows are counted by its name just after: a source deleted "
                                          "meanwhile copies none, which is said");
        copied = ExecuteDocumentStatement(
            db,
            QStringLiteral("INSERT INTO %1 ([Description], [Document], [InUse]%2) SELECT ?, [Document], ?%3 "
                           "FROM %1 WHERE [Description] = ?")
                .arg(m_family.table, grouped ? QStringLiteral(", ") + m_family.groupColumn : QString(),
                     grouped ? QStringLiteral(", ?") : QString()),
            params);
        if (copied) {
            try {
                OdbcStatement st(db);
                st.prepare(db.rewrite(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [Description] = ?").arg(m_family.table)));
                st.bindParameters({name});
                st.execute();
                sourceGone = !st.fetch() || st.getText(1).toLong() != 1;
            } catch (const CDBException& e) {
                AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
                copied = false;
            }
            if (sourceGone) {
                AfxMessageBox(DocumentDeletedMessage(), MB_OK | MB_ICONEXCLAMATION);
                copied = false;
            }
        }
        copied = copied && db.CommitTrans();
        if (!copied && db.InTransaction())
            db.Rollback();
    }
    return sourceGone ? CopyResult::SourceGone : copied ? CopyResult::Copied : CopyResult::Refused;
}

void CStandardDocsBase::OnDelete()
{
    int row = -1;
    const QString name = SelectedName(&row);
    CloseDocument();
    if (row < 0)
        return;
    CDatabase& db = *StdDocsDatabase();
    const std::optional<QString> holderAsked = Row(name).Holder(db);
    if (holderAsked && !GoOnInUse(QStringLiteral("delete"), *holderAsked))
        return;
    if (InUse(name) || AfxMessageBox(QStringLiteral("Are you sure you wish to delete this record?"), MB_YESNO) != IDYES)
        return;
    CWaitCursor wait;
    // The answers were given over the document as it was when asked: its mark is taken for
    // the delete, so that one another user opened meanwhile is not deleted under him, and
    // nobody opens it while it goes.
    CDocumentMark mark(Row(name));
    if (!mark.TakeForDelete(db, holderAsked.has_value()))
        return;
    const GuardKeptAnotherWay marked("the document's mark is taken for its delete: nobody writes it while it "
                                     "goes, and one another user deleted first is gone as asked");
    // The row is deleted first, which holds it until the transaction ends (an action's save
    // naming the document holds it too); its uses are then counted again, so that an action
    // given the document while the question stood keeps it, refused in the same words.
    bool deleted = false;
    {
        const CMessagesAfterSave messagesAfter;
        if (!BeginSave(db))
            return;
        deleted = ExecuteDocumentStatement(db, QStringLiteral("DELETE FROM %1 WHERE [Description] = ?").arg(m_family.table),
                                           {name}) &&
                  !InUse(name) && db.CommitTrans();
        if (!deleted && db.InTransaction())
            db.Rollback();
    }
    if (!deleted)
        return;
    m_pList->DeleteRow(row);
    m_pList->SelectRow(qMax(0, row - 1));
    EnableDocumentButtons(this, m_pList->GetRowCount() > 0);
}
