/*
 * Lets the user choose a standard document from a tree of categories, shows its picture and holds
 * its in-use mark until the merge takes it over. Each new selection drops the mark held so far,
 * looks for another holder and, with the preview ticked, takes the mark and draws the thumbnail.
 * Next goes on only with the mark in m_mark, which is empty whenever the page holds none. The
 * chosen name stays in m_strSelected for the later pages.
 */
#include "UpdateWizardDocumentPage.h"

#include "DBException.h"
#include "Database.h"
#include "DocumentMark.h"
#include "DocumentRow.h"
#include "EmpSelectSheet.h"
#include "KybApp.h"
#include "MergeThread.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OdfThumbnail.h"
#include "OleContainer.h"
#include "UpdateWizardView.h"
#include "WaitCursor.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

namespace {

// Null without an application object, so callers test the result before they query.
CDatabase* wizardDatabase()
{
    CKybApp* app = CKybApp::instance();
    return app ? app->GetDatabase(false) : nullptr;
}

// The first item in the container's order that yields a picture wins. A null image, for an
// unreadable document or one without a picture, leaves the preview's text standing.
QImage firstThumbnail(CDatabase& db, const QString& description)
{
    COleContainer container;
    const std::optional<QByteArray> stored = StandardDocumentRow(description).ReadDocument(db);
    if (!stored || !container.Read(*stored))
        return QImage();
    for (const COleItem& item : container.items) {
        const QImage image = OdfThumbnail(item.data);
        if (!image.isNull())
            return image;
    }
    return QImage();
}

} // namespace

CUpdateWizardDocumentPage::CUpdateWizardDocumentPage() : CPropertyPage(IDD) {}

// Defined here because the header only declares CDocumentMark, and unique_ptr needs the complete
// type to delete it.
CUpdateWizardDocumentPage::~CUpdateWizardDocumentPage()
{
    // The mark the page left for the merge goes with the wizard.
    ReleasePreview(true);
}

// HandOver must come before the reset, because destroying a mark that is still the page's own
// releases it. A second call returns an empty string.
QString CUpdateWizardDocumentPage::HandOverMark()
{
    const QString taking = m_mark ? m_mark->HandOver() : QString();
    m_mark.reset();
    return taking;
}

bool CUpdateWizardDocumentPage::HoldsMark(const QString& description) const
{
    // This relies on the row's key starting with the description; the comparison is exact,
    // including case.
    return m_mark && m_mark->IsHeld() && m_mark->Row().key().value(0).second.toString() == description;
}

QTreeWidget* CUpdateWizardDocumentPage::Tree() const
{
    return GetDlgItem<QTreeWidget>(IDC_TREE);
}

bool CUpdateWizardDocumentPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CheckDlgButton(IDC_PREVIEW, 1);
    if (QWidget* frame = GetDlgItem(IDC_PREVIEW_FRAME)) {
        m_pPicture = new QLabel(QStringLiteral("No Preview Available"), this);
        m_pPicture->setAlignment(Qt::AlignCenter);
        m_pPicture->setStyleSheet(QStringLiteral("background: white"));
        m_pPicture->setGeometry(frame->geometry());
        m_pPicture->show();
    }
    if (QTreeWidget* tree = Tree()) {
        tree->setHeaderHidden(true);
        connect(tree, &QTreeWidget::currentItemChanged, this, [this] { ShowSelection(); });
    }
    // clicked reports the user's own clicks, not changes made by code. Unticking runs
    // ShowSelection too, which gives the mark back.
    if (auto* preview = GetDlgItem<QCheckBox>(IDC_PREVIEW))
        connect(preview, &QCheckBox::clicked, this, [this] { ShowSelection(); });
    FillTree();
    return true;
}

// Categories are read first, so that each document can be hung under its group by exact name; a
// document whose group is not among them is left out. The number stored under UserRole is 0 for a
// category and 1 for a document, and the selection code relies on it. After a database error, what
// was read so far stays in the tree.
void CUpdateWizardDocumentPage::FillTree()
{
    CWaitCursor wait;
    QTreeWidget* tree = Tree();
    CDatabase* db = wizardDatabase();
    if (!tree || !db)
        return;
    // Clearing and filling would otherwise fire currentItemChanged and run ShowSelection on a
    // half-built tree.
    const QSignalBlocker quiet(tree);
    tree->clear();
    QHash<QString, QTreeWidgetItem*> groups;
    try {
        {
            // The inner braces close this statement before the next one opens; some ODBC drivers
            // allow one open result per connection.
            OdbcStatement st(*db);
            st.execDirect(db->rewrite(QStringLiteral("SELECT [DocCat] FROM [v-doccat]")));
            while (st.fetch()) {
                auto* group = new QTreeWidgetItem(tree, {st.getText(1)});
                group->setData(0, Qt::UserRole, 0);
                groups.insert(group->text(0), group);
            }
        }
        OdbcStatement docs(*db);
        docs.execDirect(db->rewrite(QStringLiteral("SELECT [Description], [Group] FROM [StdDocs]")));
        while (docs.fetch()) {
            const QString description = docs.getText(1);
            if (QTreeWidgetItem* group = groups.value(docs.getText(2))) {
                auto* item = new QTreeWidgetItem(group, {description});
                item->setData(0, Qt::UserRole, 1);
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
    }
    for (QTreeWidgetItem* group : std::as_const(groups))
        group->sortChildren(0, Qt::AscendingOrder);
    tree->expandAll();
    tree->setCurrentItem(nullptr);
}

bool CUpdateWizardDocumentPage::OnSetActive()
{
    if (m_pSheet) {
        m_pSheet->m_nReportMode = CUpdateWizardView::kReportNothing;
        UpdateSheetTitleAndButtons(m_pSheet);
    }
    const bool active = CPropertyPage::OnSetActive();
    ShowSelection();
    return active;
}

void CUpdateWizardDocumentPage::ShowSelection()
{
    // The page's own mark goes first, or Holder below could find it and report the document as
    // taken.
    ReleasePreview(true);
    m_bInUseByOther = false;
    m_strHolder.clear();
    QTreeWidget* tree = Tree();
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    CDatabase* db = wizardDatabase();
    if (!item || item->data(0, Qt::UserRole).toInt() != 1 || !db)
        return;
    m_strSelected = item->text(0);
    const CDocumentRow row = StandardDocumentRow(m_strSelected);
    if (const std::optional<QString> holder = row.Holder(*db)) {
        m_bInUseByOther = true;
        m_strHolder = *holder;
        return;
    }
    if (!IsDlgButtonChecked(IDC_PREVIEW))
        return;
    CWaitCursor wait;
    auto mark = std::make_unique<CDocumentMark>(row);
    QString holder;
    // Someone may take the document between Holder and here. The picture is then still shown, but
    // m_mark stays empty and OnWizardNext tries again.
    if (mark->Take(*db, CDocumentMark::Way::WhenFree, &holder))
        m_mark = std::move(mark);
    const QImage image = firstThumbnail(*db, m_strSelected);
    // The 20 pixels leave a margin: in a label of 300 by 200 the box is 280 by 180, and a picture
    // of 100 by 200 becomes 90 by 180.
    if (m_pPicture && !image.isNull())
        m_pPicture->setPixmap(QPixmap::fromImage(image).scaled(m_pPicture->size() - QSize(20, 20), Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation));
}

void CUpdateWizardDocumentPage::ReleasePreview(bool clearMark)
{
    if (m_pPicture) {
        m_pPicture->setPixmap(QPixmap());
        m_pPicture->setText(QStringLiteral("No Preview Available"));
    }
    if (clearMark)
        m_mark.reset();
}

int CUpdateWizardDocumentPage::OnWizardNext()
{
    QTreeWidget* tree = Tree();
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    if (!item || item->data(0, Qt::UserRole).toInt() != 1) {
        AfxMessageBox(QStringLiteral("No Valid Document Selected"), MB_OK);
        return -1;
    }
    // Marked now whether or not it was previewed, and checked again: another user may have
    // taken it since it was chosen. The mark stays while the merge is prepared; the merge or
    // the wizard's closing clears it.
    const QString chosen = item->text(0);
    // A holder found earlier counts until ShowSelection looks again; Next does not ask the
    // database a second time.
    bool elsewhere = m_bInUseByOther && !HoldsMark(chosen);
    if (!elsewhere && !HoldsMark(chosen)) {
        CDatabase* db = wizardDatabase();
        auto mark = std::make_unique<CDocumentMark>(StandardDocumentRow(chosen));
        QString refused;
        // When Take fails, an empty refused is treated as another holder, named in m_strHolder; a
        // text in it is the reason the marking itself failed.
        if (db && mark->Take(*db, CDocumentMark::Way::WhenFree, &m_strHolder, &refused)) {
            m_mark = std::move(mark);
        } else if (refused.isEmpty()) {
            elsewhere = true;
        } else {
            AfxMessageBox(QStringLiteral("The document cannot be marked in use.\n\n") + refused,
                          MB_OK | MB_ICONEXCLAMATION);
            return -1;
        }
    }
    if (elsewhere) {
        m_bInUseByOther = true;
        AfxMessageBox(QStringLiteral("Selected document is currently in use.  You must select a different template") +
                          CDocumentMark::HeldBy(m_strHolder),
                      MB_OK);
        return -1;
    }
    // False drops the picture but keeps the mark, which HandOverMark needs later.
    ReleasePreview(false);
    m_strSelected = chosen;
    return CPropertyPage::OnWizardNext();
}

int CUpdateWizardDocumentPage::OnWizardBack()
{
    // The mark is given back at once; returning to this page runs ShowSelection, which takes it
    // anew if the preview is ticked.
    ReleasePreview(true);
    return CPropertyPage::OnWizardBack();
}

bool CUpdateWizardDocumentPage::OnQueryCancel()
{
    ReleasePreview(true);
    if (m_pSheet) {
        m_pSheet->m_empIds.clear();
        m_pSheet->PostCloseWindow();
    }
    return CPropertyPage::OnQueryCancel();
}
