/*
 * Lets the user choose between a new blank document and an existing file, and turns that choice
 * into a COleItem for the caller to store. The flags set the starting choice and whether linking
 * is allowed; DoDataExchange then moves the choice between the controls and the public members and
 * checks a chosen file. CreateItem works from those members alone, not from the controls, so it is
 * called after the exchange has saved them. ItemFromFile needs no dialog and therefore tests the
 * path again itself, which also covers a file that changed after the exchange checked it.
 */
#include "InsertObjectDlg.h"

#include "BlankDocuments.h"
#include "CommonDialogs.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "OwnDatabaseFiles.h"
#include "RegularFile.h"
#include "StandardExchange.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeDatabase>

CInsertObjectDlg::CInsertObjectDlg(unsigned flags, QWidget* parent) : CDialog(IDD, parent), m_flags(flags)
{
    m_bCreateNew = !(flags & SelectCreateFromFile);
    OnCommand(IDC_CREATE_NEW, [this] { UpdateChoice(); });
    OnCommand(IDC_CREATE_FROM_FILE, [this] { UpdateChoice(); });
    OnCommand(IDC_BROWSE, [this] { OnBrowse(); });
}

bool CInsertObjectDlg::OnInitDialog()
{
    if (auto* types = GetDlgItem<QListWidget>(IDC_TYPES)) {
        for (const CBlankDocumentKind& kind : BlankDocumentKinds())
            types->addItem(kind.userType);
        // Preselects the first kind, so that a new document has a type even when the user never
        // touches the list.
        types->setCurrentRow(0);
    }
    CDialog::OnInitDialog();
    UpdateChoice();
    return true;
}

void CInsertObjectDlg::UpdateChoice()
{
    const bool createNew = IsDlgButtonChecked(IDC_CREATE_NEW);
    EnableDlgItem(IDC_TYPES, createNew);
    EnableDlgItem(IDC_FILE, !createNew);
    EnableDlgItem(IDC_BROWSE, !createNew);
    // Both conditions count: with SelectCreateFromFile and DisableLink together (1 | 2 = 3) the
    // file controls are enabled, but 3 & 2 is not zero and the link box stays disabled.
    EnableDlgItem(IDC_LINK, !createNew && !(m_flags & DisableLink));
}

void CInsertObjectDlg::OnBrowse()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Browse");
    request.fileName = GetDlgItemText(IDC_FILE);
    request.filter = QStringLiteral("All Files (*.*)|*.*||");
    const QString file = FileDialog(request, this);
    // An empty answer means no file was picked; the name already typed stays.
    if (!file.isEmpty())
        SetDlgItemText(IDC_FILE, file);
}

void CInsertObjectDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_RadioPair(pDX, IDC_CREATE_NEW, IDC_CREATE_FROM_FILE, m_bCreateNew);
    DDX_Text(pDX, IDC_FILE, m_strFile);
    DDX_CheckBox(pDX, IDC_LINK, m_bLink);
    if (!pDX->m_bSaveAndValidate)
        return;
    if (auto* types = GetDlgItem<QListWidget>(IDC_TYPES); types && types->currentItem())
        m_strType = types->currentItem()->text();
    // A caller may have set m_bLink beforehand. Cleared here, ahead of the size check, it can
    // neither excuse a file too large to embed nor make CreateItem link.
    if (m_flags & DisableLink)
        m_bLink = false;
    // A name left in the file box does not matter for a new document, so it is not checked.
    if (m_bCreateNew)
        return;
    // A named pipe, a device or a folder is there, but is no file: said for what it is.
    if (const QString notAFile = RegularFile::NotAFile(m_strFile.trimmed()); !notAFile.isEmpty()) {
        AfxMessageBox(notAFile + QStringLiteral(" Only a file can be inserted. Please choose another."), MB_OK);
        pDX->PrepareEditCtrl(IDC_FILE);
        pDX->Fail();
    }
    // Also catches an empty name.
    if (!QFileInfo(m_strFile.trimmed()).isFile()) {
        AfxMessageBox(QStringLiteral("The file could not be found. Please check the name and path."), MB_OK);
        pDX->PrepareEditCtrl(IDC_FILE);
        pDX->Fail();
    }
    // The limit is for embedded bytes only; a link stores just the path.
    if (const QString tooLarge = COleContainer::TooLarge(m_strFile.trimmed(), QFileInfo(m_strFile.trimmed()).size());
        !tooLarge.isEmpty() && !m_bLink) {
        AfxMessageBox(tooLarge + QStringLiteral(" Please link to it instead, or choose another."), MB_OK);
        pDX->PrepareEditCtrl(IDC_FILE);
        pDX->Fail();
    }
    if (RefuseOwnDatabaseFile(m_strFile.trimmed())) {
        pDX->PrepareEditCtrl(IDC_FILE);
        pDX->Fail();
    }
}

std::optional<COleItem> CInsertObjectDlg::CreateItem() const
{
    COleItem item;
    if (m_bCreateNew) {
        for (const CBlankDocumentKind& kind : BlankDocumentKinds())
            if (kind.userType == m_strType)
                item.name = QStringLiteral("Document.") + kind.extension;
        item.userType = m_strType;
        item.data = BlankDocument(m_strType);
        // No bytes means there is no blank document of this kind, so no item is made.
        if (item.data.isEmpty())
            return std::nullopt;
        return item;
    }
    return ItemFromFile(m_strFile.trimmed(), m_bLink);
}

std::optional<COleItem> CInsertObjectDlg::ItemFromFile(const QString& path, bool link)
{
    // Telling its type reads the file, as embedding it does.
    if (IsOwnDatabaseFile(path))
        return std::nullopt;
    COleItem item;
    const QFileInfo info(path);
    item.name = info.fileName();
    // Absolute, so that a link does not depend on the folder the program runs in.
    item.path = info.absoluteFilePath();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    item.userType = type.comment();
    if (link) {
        item.kind = COleItem::Linked;
        // A folder can be linked to as well: its opener shows it. A pipe or a device cannot:
        // whoever opened the document would wait on it.
        return info.exists() && (info.isDir() || RegularFile::OtherKind(path).isEmpty())
                   ? std::optional<COleItem>(item)
                   : std::nullopt;
    }
    QFile file;
    if (!RegularFile::Open(file, info.absoluteFilePath()) || !COleContainer::TooLarge(path, file.size()).isEmpty())
        return std::nullopt;
    // Reads one byte past the limit, because the file may have grown since its size was tested.
    // Were the limit 10 bytes, a file now of 50 would give 11: enough for the next test to refuse
    // it, without loading the rest or storing a cut-off document.
    item.data = file.read(COleContainer::kLargestFile + 1);
    if (!COleContainer::TooLarge(path, item.data.size()).isEmpty())
        return std::nullopt;
    // A file of a kind the desktop does not know travels whole, with the path it came from.
    if (type.isDefault()) {
        item.kind = COleItem::Package;
        item.userType = QStringLiteral("Package");
    }
    return item;
}
