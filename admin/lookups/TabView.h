#pragma once

#include "Dialog.h"
#include "RecordView.h"

#include <memory>

class CTabSet;
class QListWidget;

// The editor of the sixteen tables that hold nothing but a list of codes ([keyfield]):
// titles, religions, periods, note categories ... The Tables command names the table; the
// window lists its codes in alphabetical order, adds a code and deletes one that nothing
// uses. Table names are compared without regard to case.
class CTabView : public CRecordView
{
    Q_OBJECT
public:
    explicit CTabView(QWidget* parent = nullptr);
    ~CTabView() override;

    enum : int
    {
        IDD = 101,
        IDC_LIST = 1000,
        IDC_ADD = 1001,
        IDC_DELETE = 1002,
        IDC_CLOSE = 1003,
    };

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    CRecordset* OnGetRecordset() override;

    void OnAdd();
    void OnDelete();

    QListWidget* GetListBox() const;
    QString GetTable() const { return m_strTable; }

private:
    // The table's values read from the set's current row on, sorted, the first selected.
    void FillListBox();
    void EnableDelete();
    // Stores the value typed and lists it; false, after saying why, when it is refused.
    bool AddValue(const QString& value);
    // False (after saying why) when a row elsewhere uses the code, or a check cannot run.
    bool IsCodeFree(const QString& code);
    // The tables the value's uses are counted in.
    QStringList UseTables() const;

    QString m_strTable;
    QString m_strCaption;
    CTabSet* m_pSet = nullptr; // the document's, or m_ownSet without a document
    std::unique_ptr<CTabSet> m_ownSet;
};

// "Enter Details": one value of up to 50 characters, kept as typed.
class CEnterValueDlg : public CDialog
{
public:
    explicit CEnterValueDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 130,
        IDC_VALUE = 1004,
    };

    QString m_strValue;
    QString m_strCaption; // the table window's caption; empty keeps the template's

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
