/*
 * Edits a document's description and notes, and shows whether it is linked or embedded without
 * letting the user change that. The fields are exchanged with the controls, and m_bChanged records
 * whether anything was edited.
 */
#include "VRDocPropertiesDlg.h"

#include "DataExchange.h"
#include "DocumentDescription.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "StandardExchange.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

CVRDocPropertiesDlg::CVRDocPropertiesDlg(const QString& mode, QWidget* parent)
    : CDialog(IDD, parent), m_mode(mode)
{
}

bool CVRDocPropertiesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const bool adding = m_mode == QLatin1String("ADD");
    ShowDlgItem(IDC_LINKED, !adding);
    ShowDlgItem(IDC_EMBEDDED, !adding);
    EnableDlgItem(IDC_LINKED, false);
    EnableDlgItem(IDC_EMBEDDED, false);
    ShowDlgItem(IDC_ADVANCED, false);
    const auto changed = [this] { m_bChanged = true; };
    if (auto* edit = GetDlgItem<QLineEdit>(IDC_DESCRIPTION))
        connect(edit, &QLineEdit::textEdited, this, changed);
    // Qt sends textChanged for changes made by code as well, so it is connected after the base
    // call has filled the controls. The notes control may be either of two editor types.
    if (auto* notes = GetDlgItem<QPlainTextEdit>(IDC_NOTES))
        connect(notes, &QPlainTextEdit::textChanged, this, changed);
    else if (auto* text = GetDlgItem<QTextEdit>(IDC_NOTES))
        connect(text, &QTextEdit::textChanged, this, changed);
    return true;
}

void CVRDocPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDV_DocumentDescription(pDX, IDC_DESCRIPTION, m_strDescription, m_descriptionTaken,
                            QStringLiteral("A document already exists with the specified name."));
    DDX_RadioPair(pDX, IDC_LINKED, IDC_EMBEDDED, m_bLinked);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    // Checked only when saving, so longer stored notes can still be displayed.
    if (pDX->m_bSaveAndValidate)
        DDV_MaxChars(pDX, m_strNotes, 255);
}
