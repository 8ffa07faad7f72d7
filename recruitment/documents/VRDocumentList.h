#pragma once

#include <functional>

#include "DocumentEditor.h"

#include <QObject>
#include <QPair>
#include <QVariant>
#include <memory>

class CTemplateWnd;
class CInsertObjectDlg;
class CTypedListCtrl;
class QWidget;

// The documents of one applicant or one vacancy on its window's Documents page: the list,
// and Insert, Properties, Activate and Delete. The page names the table and the owner's
// columns; at most one document is open at a time, and every command of the page, and the
// page's end, closes it first (storing its last save and clearing its flag).
class CVRDocumentList : public QObject
{
public:
    using Columns = QList<QPair<QString, QVariant>>;

    enum : int
    {
        IDC_LIST = 1746,
        IDC_INSERT = 1395,
        IDC_PROPERTIES = 1003,
        IDC_ACTIVATE = 1005,
        IDC_DELETE = 1002,
        IDC_EDIT = 1064,
    };

    // owner: the columns every document of the page carries and is found by;
    // insertOnly: further columns written when a document is inserted.
    CVRDocumentList(CTemplateWnd* page, QWidget* window, QString table, QObject* parent = nullptr);
    ~CVRDocumentList() override;

    void SetOwner(Columns owner, Columns insertOnly = {});
    // After the page's controls exist: the columns of the list and the buttons' commands.
    void Attach();
    void Fill();
    void UpdateButtons();
    void CloseDocument();

    void OnInsert();
    void OnActivate();
    void OnDelete();
    void OnProperties();

    CTypedListCtrl* List() const { return m_pList; }
    CDocumentEditor* OpenDocument() const { return m_editor.get(); }

private:
    CDocumentRow Row(const QString& description) const;
    QString SelectedDescription(int* row) const;
    bool DescriptionTaken(const QString& description, const QString& except) const;
    // Writes the owner's document rows in one transaction that holds the owner (the
    // applicant, else the vacancy) first: one another user deleted refuses in words.
    // *ownerGone, when given, is set when the owner was deleted meanwhile.
    bool WriteHeld(const std::function<bool()>& write, bool* ownerGone = nullptr) const;
    // The words for an owner another user deleted since the list was read; empty while he is
    // there.
    QString OwnerGone() const;
    enum class Stored
    {
        Yes,
        Refused, // said; what was typed may be given again
        Failed,  // said; asking again would not help
    };
    // Stores a new document made by insert under the description and notes typed, lists it and,
    // when new, opens it.
    Stored InsertDocument(const CInsertObjectDlg& insert, const QString& description, const QString& notes);
    bool WarnInUse(const QString& description, const QString& doing) const;
    // The question doing asks of a document the holder named has open: true on Yes.
    static bool AskGoOnInUse(const QString& doing, const QString& holder);
    void SetRow(int row, const QString& description, const QString& type, const QString& location);

    CTemplateWnd* m_page;
    QWidget* m_window;
    QString m_table;
    Columns m_owner;
    Columns m_insertOnly;
    CTypedListCtrl* m_pList = nullptr;
    std::unique_ptr<CDocumentEditor> m_editor;
};
