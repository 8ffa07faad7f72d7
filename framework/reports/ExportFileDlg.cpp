/*
 * Asks for a file in Qt's own file dialog, with two check boxes added beneath it. The constructor
 * sets the dialog up and places the template's controls, and the command handlers copy each click
 * into the members. DoModal fills the boxes from the members, so a caller sets those first, then
 * runs the dialog or the hook and leaves the path and filter number in the members.
 */
#include "ExportFileDlg.h"

#include "CommonDialogs.h"
#include "DialogBuilder.h"
#include "MessageBox.h"
#include "OwnDatabaseFiles.h"
#include "StandardExchange.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QRegularExpression>

namespace {

CExportFileDlg::Hook& hook()
{
    static CExportFileDlg::Hook h;
    return h;
}

// The extension of a name filter such as "Comma separated values (*.csv)".
QString filterExtension(const QString& filter)
{
    // Only the first pattern counts: "(*.csv *.txt)" gives "csv". "*.*" gives an empty text, and
    // the default suffix then stays as it was.
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    return pattern.match(filter).captured(1);
}

} // namespace

void CExportFileDlg::SetHook(Hook h)
{
    hook() = std::move(h);
}

CExportFileDlg::CExportFileDlg(bool open, const QString& defaultExtension, const QString& fileName,
                               unsigned flags, const QString& filter, QWidget* parent)
    : QFileDialog(parent), CTemplateWnd(new QWidget(this), 271)
{
    setOption(QFileDialog::DontUseNativeDialog); // the options live inside it
    setWindowTitle(QStringLiteral("Export As File"));
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, !(flags & OFN_OVERWRITEPROMPT));
    setNameFilters(QtFileDialogFilter(filter).split(QStringLiteral(";;")));
    setDefaultSuffix(defaultExtension.toLower());
    // An existing folder opens the dialog there with no file chosen; any other text is taken as
    // the file's name.
    if (QFileInfo(fileName).isDir())
        setDirectory(fileName);
    else if (!fileName.isEmpty())
        selectFile(fileName);
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& chosen) {
        const QString extension = filterExtension(chosen);
        if (!extension.isEmpty())
            setDefaultSuffix(extension);
    });

    CreateControls();
    m_pWindow->setFixedSize(DialogClientSize(*GetTemplate()));
    // Adds a row below the dialog's own, across all its columns.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(m_pWindow, grid->rowCount(), 0, 1, grid->columnCount());
    OnCommand(1264, [this] { OnIncludeColumnTitles(); });
    OnCommand(1265, [this] { OnIncludeSelectionCriteria(); });
}

void CExportFileDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, 1264, m_bIncludeColumnTitles);
    DDX_Check(pDX, 1265, m_bIncludeSelectionCriteria);
}

void CExportFileDlg::OnIncludeColumnTitles()
{
    // Kept up to date at each click, because DoModal does not read the boxes back when the dialog
    // closes.
    m_bIncludeColumnTitles = IsDlgButtonChecked(1264);
}

void CExportFileDlg::OnIncludeSelectionCriteria()
{
    m_bIncludeSelectionCriteria = IsDlgButtonChecked(1265);
}

// Counts from 1, so 2 selects the second filter; an index out of range is stored but selects
// nothing.
void CExportFileDlg::SetFilterIndex(int index)
{
    m_nFilterIndex = index;
    if (index >= 1 && index <= nameFilters().size())
        selectNameFilter(nameFilters().at(index - 1));
}

void CExportFileDlg::accept()
{
    // The base class is named in the callback because a plain accept() would come back into this
    // override.
    AcceptTypedName(*this, [this] { QFileDialog::accept(); });
}

int CExportFileDlg::DoModal()
{
    UpdateData(false);
    // The hook replaces exec(), so the path and filter number are then whatever it leaves in the
    // members.
    if (hook()) {
        if (hook()(*this) != IDOK)
            return IDCANCEL;
    } else {
        if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
            return IDCANCEL;
        m_strPathName = selectedFiles().constFirst();
        // The first filter gives 1, and one that is not found gives 0.
        m_nFilterIndex = int(nameFilters().indexOf(selectedNameFilter())) + 1;
    }
    // Applies to a path from the hook too; a refused file ends as a cancel, and its folder is not
    // remembered.
    if (m_strPathName.isEmpty() || RefuseOwnDatabaseFile(m_strPathName))
        return IDCANCEL;
    RememberFileDialogFolder(m_strPathName);
    return IDOK;
}
