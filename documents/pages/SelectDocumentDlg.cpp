/*
 * Lets the user pick a standard document from a tree of groups, see a preview and name the
 * employee's copy. Each tree item carries a flag that tells documents from groups;
 * SelectedDocument reads it, and both Preview and OnOK take its empty answer as no document. The
 * results are left in m_strStdDoc and m_strNewName, which a caller may also fill beforehand to
 * restore an earlier choice.
 */
#include "SelectDocumentDlg.h"

#include "DBException.h"
#include "DataExchange.h"
#include "Database.h"
#include "DocumentDescription.h"
#include "DocumentMark.h"
#include "DocumentRow.h"
#include "EmployeeMergeFile.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OdfThumbnail.h"
#include "OleContainer.h"
#include "StandardExchange.h"
#include "WaitCursor.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>

namespace {

constexpr int kSelectDocIsDocument = Qt::UserRole;

QStringList SelectDocTexts(CDatabase& db, const QString& sql, const std::vector<QVariant>& params)
{
    // Filled row by row outside the try, so after an error the caller still gets the texts read so
    // far. An empty list can mean no rows or a failed query.
    QStringList texts;
    try {
        OdbcStatement st(db);
        st.prepare(db.rewrite(sql));
        st.bindParameters(params);
        st.execute();
        while (st.fetch())
            texts << st.getText(1);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
    }
    return texts;
}

} // namespace

CSelectDocumentDlg::CSelectDocumentDlg(CDatabase* db, long empid, QWidget* parent)
    : CDialog(IDD, parent), m_db(db), m_empid(empid)
{
}

QTreeWidget* CSelectDocumentDlg::Tree() const
{
    return GetDlgItem<QTreeWidget>(IDC_TREE);
}

bool CSelectDocumentDlg::OnInitDialog()
{
    CWaitCursor wait;
    // Templates previewed here show this employee's data.
    WriteEmployeeMergeFile(m_empid, false);
    CDialog::OnInitDialog();
    FillTree();
    // The document chosen before (a refused copy's), while it is still offered.
    if (QTreeWidget* tree = Tree(); tree && !m_strStdDoc.isEmpty())
        for (QTreeWidgetItem* item : tree->findItems(m_strStdDoc, Qt::MatchExactly | Qt::MatchRecursive))
            if (item->data(0, kSelectDocIsDocument).toBool())
                tree->setCurrentItem(item);
    CheckDlgButton(IDC_PREVIEW, 1);
    if (auto* frame = GetDlgItem<QLabel>(IDC_PREVIEW_FRAME)) {
        frame->setAlignment(Qt::AlignCenter);
        frame->setAutoFillBackground(true);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, Qt::white);
        frame->setPalette(palette);
    }
    // Connected only after filling and restoring, so those steps do not set off previews of their
    // own. The single call below shows the starting state.
    if (QTreeWidget* tree = Tree())
        connect(tree, &QTreeWidget::currentItemChanged, this, [this] { Preview(); });
    OnCommand(IDC_PREVIEW, [this] { Preview(); });
    Preview();
    return true;
}

void CSelectDocumentDlg::FillTree()
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return;
    tree->clear();
    // Runs one query for the groups and one more for each group, so a document whose group is not
    // in the view is not offered. Groups keep the query's order; documents are sorted afterwards,
    // as their query has none.
    for (const QString& group :
         SelectDocTexts(*m_db, QStringLiteral("SELECT [DocCat] FROM [v-doccat] ORDER BY [DocCat]"), {})) {
        auto* node = new QTreeWidgetItem(tree, QStringList{group});
        node->setData(0, kSelectDocIsDocument, false);
        for (const QString& doc :
             SelectDocTexts(*m_db, QStringLiteral("SELECT [Description] FROM [StdDocs] WHERE [Group] = ?"), {group})) {
            auto* leaf = new QTreeWidgetItem(node, QStringList{doc});
            leaf->setData(0, kSelectDocIsDocument, true);
        }
        node->sortChildren(0, Qt::AscendingOrder);
    }
}

// Empty without a tree, without a current item, or when a group is current.
QString CSelectDocumentDlg::SelectedDocument() const
{
    QTreeWidget* tree = Tree();
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    if (!item || !item->data(0, kSelectDocIsDocument).toBool())
        return QString();
    return item->text(0);
}

// The preview only reads the stored document: nothing is held and nothing written back.
void CSelectDocumentDlg::Preview()
{
    auto* frame = GetDlgItem<QLabel>(IDC_PREVIEW_FRAME);
    if (!frame)
        return;
    // Cleared before the tests, so each early return leaves an empty frame and not the previous
    // document's picture.
    frame->setPixmap(QPixmap());
    frame->setText(QString());
    const QString doc = SelectedDocument();
    if (doc.isEmpty() || IsDlgButtonChecked(IDC_PREVIEW) != 1)
        return;
    // Set here only while previews are switched on; OnOK sets it again, so the accepted choice
    // does not depend on the check box.
    m_strStdDoc = doc;
    const CDocumentRow row(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                           {{QStringLiteral("[Description]"), doc}});
    // Another window has it open: no preview and nothing said.
    if (row.IsInUse(*m_db))
        return;
    CWaitCursor wait;
    QImage picture;
    try {
        const std::optional<QByteArray> bytes = row.ReadDocument(*m_db);
        COleContainer container;
        // Only the container's first item is shown, by its thumbnail or, failing that, by reading
        // its data as an image. A database error is swallowed and ends like a missing picture, so
        // browsing the tree brings up no message boxes.
        if (bytes && !bytes->isEmpty() && container.Read(*bytes) && !container.items.isEmpty()) {
            const COleItem& item = container.items.front();
            picture = OdfThumbnail(item.data);
            if (picture.isNull())
                picture = QImage::fromData(item.data);
        }
    } catch (const CDBException&) {
    }
    if (picture.isNull()) {
        frame->setText(QStringLiteral("No Preview Available"));
        return;
    }
    // Leaves 10 pixels free on each side: a 200 by 120 frame gives 180 by 100, and a 400 by 200
    // picture shrinks to 180 by 90. A frame smaller than the margin would give a negative size, so
    // at least 1 by 1 is used.
    const QSize room = frame->contentsRect().size() - QSize(20, 20);
    frame->setPixmap(QPixmap::fromImage(picture.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation)));
}

bool CSelectDocumentDlg::HasPreviewPicture() const
{
    auto* frame = GetDlgItem<QLabel>(IDC_PREVIEW_FRAME);
    return frame && !frame->pixmap().isNull();
}

void CSelectDocumentDlg::OnOK()
{
    const QString doc = SelectedDocument();
    // With a group or nothing selected, OK does nothing and the dialog stays open.
    if (doc.isEmpty())
        return;
    m_strStdDoc = doc;
    const CDocumentRow stdDoc(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                              {{QStringLiteral("[Description]"), doc}});
    // Asked again at this moment, as the document may have been opened since it was previewed. The
    // dialog stays open for another choice.
    if (const std::optional<QString> holder = stdDoc.Holder(*m_db)) {
        AfxMessageBox(QStringLiteral("Document is in use and cannot be opened") + CDocumentMark::HeldBy(*holder),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CDialog::OnOK();
}

void CSelectDocumentDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_NEW_NAME, m_strNewName);
    if (!pDX->m_bSaveAndValidate)
        return;
    m_strNewName = m_strNewName.trimmed();
    // The trimmed name goes back into the control before the checks, so those that look at the
    // control see the same text that will be stored. Spaces at the ends do not count towards the
    // 50 characters.
    SetDlgItemText(IDC_NEW_NAME, m_strNewName);
    DDV_RequiredTrimmed(pDX, IDC_NEW_NAME, QStringLiteral("You must specify a new name for this document"));
    DDV_MaxChars(pDX, m_strNewName, 50);
    // A quote or a bar in a name has made documents impossible to find again.
    DDV_NoInvalidChars(pDX, IDC_NEW_NAME, m_strNewName, 187);
    DDV_DocumentNameFree(
        pDX, IDC_NEW_NAME, m_strNewName,
        [this](const QString& name) {
            return DocumentDescriptionTaken(*m_db, QStringLiteral("[EmployeeDocuments]"),
                                            {{QStringLiteral("[empid]"), qlonglong(m_empid)}}, name);
        },
        QStringLiteral("A document already exists with the specified name for this employee"));
}
