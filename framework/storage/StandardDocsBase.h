#pragma once

#include "DocumentEditor.h"
#include "FormView.h"

#include <memory>

class CTypedListCtrl;

// The window of a family of standard documents (the personnel department's, recruitment's):
// a list of names, Add, Edit, Copy, Delete and Close. One document is open at a time; each
// command of the window, and its closing, stores it and clears its flag first.
class CStandardDocsBase : public CFormView
{
public:
    enum : int
    {
        IDC_LIST = 1170,
        IDC_ADD = 1001,
        IDC_EDIT = 1064,
        IDC_COPY = 1043,
        IDC_DELETE = 1002,
        IDC_CLOSE = 1044,
    };

    ~CStandardDocsBase() override;

    void OnInitialUpdate() override;
    void FillList();
    void CloseDocument();
    void OnAdd();
    void OnEdit();
    void OnCopy();
    void OnDelete();

    CTypedListCtrl* List() const { return m_pList; }
    CDocumentEditor* OpenDocument() const { return m_editor.get(); }

protected:
    struct Family
    {
        QString table;       // "[StdDocs]"
        QString groupColumn; // the group's column, shown after the name; empty for none
        QString headings;
        QString noServer; // the object could not be made
        // The refusal of a delete while a column of the code list names the document (a
        // recruitment action's letter); empty for a family no column names.
        QString inUse = {};
    };
    CStandardDocsBase(int templateId, Family family, QWidget* parent = nullptr);

    // The name, and the group where the family has groups, of a new document; false when
    // the user cancelled. Asked again after a refused write, the dialog shows what was typed
    // (name and group as given).
    virtual bool AskName(QString* name, QString* group) = 0;
    // Whether a command may go on with a document someone holds open (doing: "edit",
    // "copy", "delete"); asked only when the document is in use.
    virtual bool GoOnInUse(const QString& doing, const QString& holder) = 0;
    // Run when the window opens, after the list is filled.
    virtual void OnOpened() {}

private:
    enum class CopyResult
    {
        Copied,
        Refused,    // said; the name may be given again
        SourceGone, // said; nothing is left to copy
    };
    CopyResult Copy(const QString& source, const QString& name, const QString& group);
    QString SelectedName(int* row) const;
    bool MayGoOn(const QString& name, const QString& doing);
    bool InUse(const QString& name) const;
    void AppendRow(const QString& name, const QString& group);
    CDocumentRow Row(const QString& name) const;

    Family m_family;
    CTypedListCtrl* m_pList = nullptr;
    std::unique_ptr<CDocumentEditor> m_editor;
};

// Delete, Edit and Copy of a standard documents window need a row; Add never does.
void EnableDocumentButtons(CFormView* view, bool hasRows);
