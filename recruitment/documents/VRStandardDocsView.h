#pragma once

#include "DocumentEditor.h"
#include "FormView.h"

#include <memory>

class CTypedListCtrl;

// "Recruitment Standard Documents": the letter templates of recruitment's mail merge. One
// document is open at a time; each command of the window, and its closing, stores it and
// clears its flag first.
class CVRStandardDocsView : public CFormView
{
    Q_OBJECT
public:
    explicit CVRStandardDocsView(QWidget* parent = nullptr);
    ~CVRStandardDocsView() override;

    enum : int
    {
        IDD = 468,
        IDC_LIST = 1170,
        IDC_ADD = 1001,
        IDC_EDIT = 1064,
        IDC_COPY = 1043,
        IDC_DELETE = 1002,
        IDC_CLOSE = 1044,
        kHelpContext = 131540,
    };

    void OnInitialUpdate() override;
    void FillList();
    void CloseDocument();
    void OnAdd();
    void OnEdit();
    void OnCopy();
    void OnDelete();

    CTypedListCtrl* List() const { return m_pList; }
    CDocumentEditor* OpenDocument() const { return m_editor.get(); }

private:
    QString SelectedName(int* row) const;
    bool WarnInUse(const QString& name, const QString& doing) const;
    void AppendRow(const QString& name);

    CTypedListCtrl* m_pList = nullptr;
    std::unique_ptr<CDocumentEditor> m_editor;
};

// Delete, Edit and Copy of a standard documents window need a row; Add never does.
void EnableDocumentButtons(CFormView* view, bool hasRows);
