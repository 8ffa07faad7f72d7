/*
 * Gives the shared standard documents view its recruitment settings: the table, the messages, the
 * name dialog and the question asked about a document in use. The work on the documents is left to
 * CStandardDocsBase, which this class adjusts through AskName and GoOnInUse. When the view first
 * opens it also writes the merge file that templates take their fields from.
 */
#include "VRStandardDocsView.h"

#include "DocumentMark.h"
#include "MessageBox.h"
#include "SavedFile.h"
#include "VRMailMergeOperationDoc.h"
#include "VRStdDocNameDlg.h"

CVRStandardDocsView::CVRStandardDocsView(QWidget* parent)
    : CStandardDocsBase(IDD,
                        {QStringLiteral("[VRStdDoc]"), QString(), QStringLiteral("Document,"),
                         QStringLiteral("Failed to create item. Server application not found."),
                         QStringLiteral("This document is used by recruitment actions and cannot be deleted.")},
                        parent)
{
    SetHelpId(kHelpContext);
}

void CVRStandardDocsView::OnInitialUpdate()
{
    CStandardDocsBase::OnInitialUpdate();
    // The office suite links a template being edited to this file's fields: one it cannot
    // read whole is said at once, with the file and the reason.
    QString reason;
    // An empty path skips the write without a message. A failed write is reported, but the view
    // stays open.
    if (const QString path = GetRecruitmentMergeFilePath(); !path.isEmpty() && !WriteRecruitmentTemplateMergeFile(path, &reason))
        AfxMessageBox(CSavedFile::Message(QStringLiteral("Cannot create the merge file."), reason),
                      MB_OK | MB_ICONEXCLAMATION);
}

// The group argument is left untouched, and *name changes only on OK, so a cancelled dialog leaves
// the caller's name as it was.
bool CVRStandardDocsView::AskName(QString* name, QString*)
{
    CVRStdDocNameDlg dialog(this);
    dialog.m_strName = *name;
    if (dialog.DoModal() != IDOK)
        return false;
    *name = dialog.m_strName;
    return true;
}

// doing is a verb put in both places marked %1: "delete" gives "try to delete it" and "Attempt to
// delete the document anyway?". The holder is added after that, so a percent sign in his name is
// not taken for a marker.
bool CVRStandardDocsView::GoOnInUse(const QString& doing, const QString& holder)
{
    return AfxMessageBox(CDocumentMark::WithHolder(QStringLiteral("It appears that this document is currently being edited by another "
                                                   "user. \nWe recommend that you do not try to %1 it until they have "
                                                   "finished.\n\nAttempt to %1 the document anyway?")
                                        .arg(doing),
                                    holder),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
