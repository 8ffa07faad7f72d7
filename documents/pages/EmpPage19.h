#pragma once

#include "EmpWindowHooks.h"

#include "BasePage.h"
#include "EmpPageServices.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class CDatabase;
class CDocOptionsDlg;
class CDocumentEditor;
class CDocumentRow;
class CTypedListCtrl;
struct COleItem;

// "Documents" of the employee record window: the employee's stored documents, a copy of a
// standard document opened with the employee's merge data, a file or new document inserted
// (linked or embedded), opened, renamed, deleted, and the file manager on the folder the
// documents are edited in. At most one document is open; every command, the page's next
// activation and its end close it first (storing its last save and clearing its flag).
class CEmpPage19 : public CBasePage, public CEmpPageServices
{
public:
    CEmpPage19();
    ~CEmpPage19() override;

    enum : int
    {
        IDD = 268,
        IDC_LIST = 1170,
        IDC_STD_DOC = 1397,
        IDC_INSERT = 1396,
        IDC_EXPLORER = 1003,
        IDC_PROPERTIES = 1001,
        IDC_ACTIVATE = 1064,
    };

    CTypedListCtrl* List() const;
    CDocumentEditor* OpenDocument() const { return m_editor.get(); }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void SetDesignMode(bool design) override;
    void UpdateButtons(CTypedListCtrl* list) override;
    void CloseDocument() override;

    void OnStdDoc();
    void OnInsert();
    void OnActivate();
    void OnProperties();
    void OnDelete();
    void OnRunExplorer();

    // A file or data dropped on the window: the options dialog, offering what the drop
    // allows, then the file stored (or linked) as a new document of the employee. False when
    // nothing was stored.
    bool DropDocument(const DroppedDocument& dropped);

    // Whether another window holds the employee's document open; no such row is not in use.
    static bool IsEmployeeDocumentInUse(const QString& description, long empid);

private:
    long EmpId() const;
    bool DocumentsReadOnly() const;
    void Fill();
    void SetRow(int row, const QString& description, const QString& type, const QString& location);
    QString SelectedDescription(int* row) const;
    // Closes the open document and gives the selected document's description when the user
    // may change it and nobody has it open; otherwise *row is -1 (what stopped it was said).
    QString BeginRowCommand(int* row);
    QList<QPair<QString, QVariant>> Owner() const;
    bool DescriptionTaken(const QString& description, const QString& except) const;
    CDocumentRow Row(const QString& description) const;
    // Runs one write of the employee's document rows in a transaction that holds him first
    // (ExecuteDocumentStatement's check of the stored row included): false, said after the
    // rollback, when it was refused or another user deleted him meanwhile.
    bool SaveRow(const QString& sql, const std::vector<QVariant>& params,
                 const CDocumentRow* stored = nullptr, const QByteArray& document = {});
    // Adds the row with its document in one statement; false (said) when it was refused.
    bool AddDocument(const COleItem& item, const QString& description, const QString& notes);
    enum class Stored
    {
        Yes,
        Refused, // said; what was typed may be given again
        Failed,  // said; asking again would not help
    };
    // Copies the standard document into a new document of the employee and opens it.
    Stored CopyStandardDocument(const QString& stdDoc, const QString& newName);
    // Puts the document's options up (set up by setUp) until store takes what was typed or the
    // user cancels: a refused save puts them up again as typed. False when nothing was stored.
    bool OptionsUntilStored(const QString& mode, const std::function<void(CDocOptionsDlg&)>& setUp,
                            const std::function<Stored(const CDocOptionsDlg&)>& store);

    std::unique_ptr<CDocumentEditor> m_editor;
};

// The employee documents' database.
CDatabase* EmployeeDocumentsDatabase();
