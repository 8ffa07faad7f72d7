/*
 * Asks for the name and group of a new standard document. The groups are loaded into the combo
 * before the base class initialises the dialog; on save the name and group are read back, checked
 * for form, and the name is then looked up among the stored documents.
 */
#include "StdDocNameDlg.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TabSet.h"

#include <QComboBox>

CStdDocNameDlg::CStdDocNameDlg(QWidget* parent) : CDialog(IDD, parent) {}

QStringList CStdDocNameDlg::GroupsInUse()
{
    // The first entry of the list returned is not taken as a group; mid(1) passes over it, and
    // gives an empty list when nothing follows.
    return ListFromQuery(QStringLiteral(
                             "SELECT [DocCat] AS [keyfield] FROM [v-doccat] WHERE [v-doccat].[InUse] = TRUE"))
        .mid(1);
}

bool CStdDocNameDlg::OnInitDialog()
{
    // A group no longer offered makes findText return -1, which clears the combo; the save then
    // meets an empty group and asks for one.
    if (auto* types = GetDlgItem<QComboBox>(IDC_TYPE)) {
        QStringList groups = GroupsInUse();
        groups.sort(Qt::CaseInsensitive);
        types->addItems(groups);
        // The first group for a new name; the group given before (a refused save's) while it
        // is still offered, else none: another group is the user's to choose, not the list's.
        types->setCurrentIndex(m_strType.isEmpty() ? 0 : types->findText(m_strType));
        // The group chosen is the new document's.
        NoteCodeList(types, QStringLiteral("v-doccat"));
        BindCodeColumn(types, QStringLiteral("StdDocs"), QStringLiteral("Group"));
    }
    return CDialog::OnInitDialog();
}

void CStdDocNameDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_NAME, m_strName);
    // On a load only the name is exchanged, as OnInitDialog has already selected the group.
    if (!pDX->m_bSaveAndValidate)
        return;
    DDV_MaxChars(pDX, m_strName, 50);
    if (auto* types = GetDlgItem<QComboBox>(IDC_TYPE))
        m_strType = types->currentText();
    DDV_Required(pDX, IDC_NAME, QStringLiteral("You must specify a name for this document"));
    DDV_NoInvalidChars(pDX, IDC_NAME, m_strName, 187);
    if (m_strType.isEmpty()) {
        AfxMessageBox(QStringLiteral("You must select a document type."), MB_OK | MB_ICONEXCLAMATION);
        pDX->PrepareCtrl(IDC_TYPE);
        pDX->Fail();
    }
    // The name goes in as a parameter, so a quote in it needs no escaping.
    const QStringList found = ListFromQuery(
        QStringLiteral("SELECT [Description] AS [keyfield] FROM [StdDocs] WHERE [StdDocs].[Description] = ?"),
        {m_strName});
    if (!found.mid(1).isEmpty()) {
        AfxMessageBox(QStringLiteral("A document already exists with the specified name"), MB_OK);
        pDX->PrepareEditCtrl(IDC_NAME);
        pDX->Fail();
    }
}
