#pragma once

#include "Dialog.h"

class CDatabase;
class QTreeWidget;

// "Please Select A Document": the standard documents by document group, a preview of the
// chosen one and the name of the employee's new document. On IDOK the chosen standard
// document and the new name (trimmed) are in the members.
class CSelectDocumentDlg : public CDialog
{
    Q_OBJECT
public:
    CSelectDocumentDlg(CDatabase* db, long empid, QWidget* parent = nullptr);

    enum : int
    {
        IDD = 319,
        IDC_TREE = 1400,
        IDC_NEW_NAME = 1403,
        IDC_PREVIEW_FRAME = 1410,
        IDC_PREVIEW = 1411,
    };

    QString m_strStdDoc;
    QString m_strNewName;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    QTreeWidget* Tree() const;
    // Whether the preview frame shows a picture (false: "No Preview Available").
    bool HasPreviewPicture() const;
    void Preview();

private:
    void FillTree();
    // The selected standard document; empty for a group or no selection.
    QString SelectedDocument() const;

    CDatabase* m_db;
    long m_empid;
};
