/*
 * Fits the shared document window to the personnel templates: the constructor names their table
 * and group column, and the overrides ask for a name and group and refuse work on a document held
 * elsewhere.
 */
#include "StandardDocsView.h"

#include "EmployeeMergeFile.h"
#include "DocumentMark.h"
#include "MessageBox.h"
#include "StdDocNameDlg.h"

CStandardDocsView::CStandardDocsView(QWidget* parent)
    : CStandardDocsBase(IDD,
                        {QStringLiteral("[StdDocs]"), QStringLiteral("[Group]"),
                         QStringLiteral("Document                 ,Group,"),
                         QStringLiteral("Failed to create item.  Server application not found.")},
                        parent)
{
    SetHelpId(kHelpContext);
}

void CStandardDocsView::OnInitialUpdate()
{
    CStandardDocsBase::OnInitialUpdate();
    WriteEmployeeMergeFile(1, true);
}

bool CStandardDocsView::AskName(QString* name, QString* group)
{
    // The name dialog does not accept an empty group, so with none in use it is not opened.
    if (CStdDocNameDlg::GroupsInUse().isEmpty()) {
        AfxMessageBox(
            QStringLiteral("You must define at least one document group before you can add a document."),
            MB_OK);
        return false;
    }
    // The caller's values seed the dialog and are replaced only on OK; a cancel leaves both as
    // they were.
    CStdDocNameDlg dialog(this);
    dialog.m_strName = *name;
    dialog.m_strType = *group;
    if (dialog.DoModal() != IDOK)
        return false;
    *name = dialog.m_strName;
    *group = dialog.m_strType;
    return true;
}

bool CStandardDocsView::GoOnInUse(const QString& doing, const QString& holder)
{
    // Whatever is neither "edit" nor "copy" is worded as deleted.
    const QString verb = doing == QLatin1String("edit")   ? QStringLiteral("opened")
                         : doing == QLatin1String("copy") ? QStringLiteral("copied")
                                                          : QStringLiteral("deleted");
    AfxMessageBox(QStringLiteral("Document is in use and cannot be ") + verb + CDocumentMark::HeldBy(holder), MB_OK);
    return false;
}
