#pragma once

#include "MaintPage.h"
#include "MaintSheet.h"
#include "VRAction.h"

#include <QList>
#include <QStringList>

class CDatabase;
class CTypedListCtrl;
class CVRActionMaintSheet;

// The Action page: name, in use, type, the immediate follow-on and the document.
class CVRActionMainMaintPage : public CMaintPage
{
public:
    CVRActionMainMaintPage();

    enum : int
    {
        IDD = 430,
        IDC_ACTION = 155,
        IDC_INUSE = 1202,
        IDC_TYPE_RR = 1571,
        IDC_TYPE_NRR = 1576,
        IDC_TYPE_RA = 1577,
        IDC_TYPE_AA = 1565,
        IDC_TRIGGER = 1574,
        IDC_FOLLOWON = 1563,
        IDC_OWNER = 1567,
        IDC_DOCUMENT = 1568,
        IDC_TEMPLATE = 1578,
    };

    CVRActionMaintSheet* m_pSheet = nullptr;
    CVRAction m_action;
    int m_nType = 0;        // 0-3 for "RR", "NRR", "RA", "AA"; -1 none
    int m_nTypeInForce = 0; // the type before the last radio click
    bool m_bLoaded = false;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;
    void OnRecordLoaded() override;

    static QString TypeCode(int index);
    static int TypeIndex(const QString& code);

private:
    void OnTypeClicked(int id);
    void EnableControls();
};

// The Responses page: the response times and the responses. Add, Update and Delete change
// only the rows shown and a journal of the changes; the sheet's OK writes the journal in
// its order, inside the sheet's transaction.
class CVRActionResponsesMaintPage : public CMaintPage
{
public:
    CVRActionResponsesMaintPage();

    enum : int
    {
        IDD = 432,
        IDC_CHANGE_TIME = 1563,
        IDC_DEFAULT = 1580,
        IDC_MAXIMUM = 1581,
        IDC_LIST = 1584,
        IDC_ADD = 1001,
        IDC_UPDATE = 1064,
        IDC_DELETE = 1002,
    };

    CVRActionMaintSheet* m_pSheet = nullptr;
    QString m_strAction;
    bool m_bChangeDefaultTime = true;
    long m_nDefaultActionTime = 0;
    long m_nMaximumActionTime = 0;
    QList<CVRActionResponse> m_rows;
    QStringList m_journalWords; // "ADD", "UPDATE", "DELETE"
    QList<CVRActionResponse> m_journalRows;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;

    void OnAdd();
    void OnUpdate();
    void OnDelete();
    // Drops every response entered so far (a new action no longer waiting for one).
    void DiscardResponses();
    bool HasInUseResponse() const;

private:
    void ShowRows();
    void EnableControls();
    int SelectedRow() const;
    bool WriteJournal(CDatabase* database) const;

    CTypedListCtrl* m_pList = nullptr;
};

// "Action Maintenance": a standard action and its responses, saved in one transaction.
class CVRActionMaintSheet : public CMaintSheet
{
    Q_OBJECT
public:
    explicit CVRActionMaintSheet(QWidget* parent = nullptr);

    CVRActionMainMaintPage m_mainPage;
    CVRActionResponsesMaintPage m_responsesPage;
};
