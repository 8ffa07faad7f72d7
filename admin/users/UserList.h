#pragma once

#include "BaseList.h"

#include <memory>

class CTypedListCtrl;
class CUserSet;

// The users' list window (Tables, Security, User Maintenance): add, edit and delete users.
class CUserList : public CBaseList
{
    Q_OBJECT
public:
    explicit CUserList(QWidget* parent = nullptr);
    ~CUserList() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    CRecordset* OnGetRecordset() override;
    void ReadAgain(CTypedListCtrl* list) override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

    void OnAdd();
    void OnEdit();
    // Refuses ADMIN, the logged-in user and a user with personnel diary actions; deletes
    // the user and the rows that belong to the user all or nothing.
    void OnDelete();

private:
    CTypedListCtrl* m_pList = nullptr;
    std::unique_ptr<CUserSet> m_pSet;
};
