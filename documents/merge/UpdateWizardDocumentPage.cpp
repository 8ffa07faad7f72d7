#include "UpdateWizardDocumentPage.h"

#include "DBException.h"
#include "Database.h"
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

CDatabase* wizardDatabase()
{
    CKybApp* app = CKybApp::instance();
    return app ? app->GetDatabase(false) : nullptr;
}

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

CUpdateWizardDocumentPage::~CUpdateWizardDocumentPage()
{
    ReleasePreview(!m_bInUseByOther);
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
    if (auto* preview = GetDlgItem<QCheckBox>(IDC_PREVIEW))
        connect(preview, &QCheckBox::clicked, this, [this] { ShowSelection(); });
    FillTree();
    return true;
}

void CUpdateWizardDocumentPage::FillTree()
{
    CWaitCursor wait;
    QTreeWidget* tree = Tree();
    CDatabase* db = wizardDatabase();
    if (!tree || !db)
        return;
    const QSignalBlocker quiet(tree);
    tree->clear();
    QHash<QString, QTreeWidgetItem*> groups;
    try {
        {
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
    ReleasePreview(true);
    m_bInUseByOther = false;
    QTreeWidget* tree = Tree();
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    CDatabase* db = wizardDatabase();
    if (!item || item->data(0, Qt::UserRole).toInt() != 1 || !db)
        return;
    m_strSelected = item->text(0);
    const CDocumentRow row = StandardDocumentRow(m_strSelected);
    if (row.IsInUse(*db) && !m_bOwnMark) {
        m_bInUseByOther = true;
        return;
    }
    if (!IsDlgButtonChecked(IDC_PREVIEW))
        return;
    CWaitCursor wait;
    if (row.SetInUse(*db, true)) {
        m_bOwnMark = true;
        m_strLocked = m_strSelected;
    }
    const QImage image = firstThumbnail(*db, m_strSelected);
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
    if (!clearMark || m_strLocked.isEmpty())
        return;
    if (CDatabase* db = wizardDatabase())
        StandardDocumentRow(m_strLocked).SetInUse(*db, false);
    m_bOwnMark = false;
    m_strLocked.clear();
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
    bool elsewhere = m_bInUseByOther && !m_bOwnMark;
    if (!elsewhere && !(m_bOwnMark && m_strLocked == chosen)) {
        CDatabase* db = wizardDatabase();
        QString refused;
        if (db && StandardDocumentRow(chosen).Take(*db, &elsewhere, &refused)) {
            m_bOwnMark = true;
            m_strLocked = chosen;
        } else if (!elsewhere) {
            AfxMessageBox(QStringLiteral("The document cannot be marked in use.\n\n") + refused,
                          MB_OK | MB_ICONEXCLAMATION);
            return -1;
        }
    }
    if (elsewhere) {
        m_bInUseByOther = true;
        AfxMessageBox(QStringLiteral("Selected document is currently in use.  You must select a different template"),
                      MB_OK);
        return -1;
    }
    ReleasePreview(false);
    m_strSelected = chosen;
    return CPropertyPage::OnWizardNext();
}

int CUpdateWizardDocumentPage::OnWizardBack()
{
    ReleasePreview(!m_bInUseByOther);
    return CPropertyPage::OnWizardBack();
}

bool CUpdateWizardDocumentPage::OnQueryCancel()
{
    ReleasePreview(!m_bInUseByOther);
    if (m_pSheet) {
        m_pSheet->m_empIds.clear();
        m_pSheet->PostCloseWindow();
    }
    return CPropertyPage::OnQueryCancel();
}
