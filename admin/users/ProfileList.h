#pragma once

#include "BaseList.h"

#include <memory>

class CProfileSet;
class CTypedListCtrl;

// The access profiles' list window (Tables, Security, Access Profile Maintenance). An edit
// that is saved reloads the logged-in user's rights at once.
class CProfileList : public CBaseList
{
    Q_OBJECT
public:
    explicit CProfileList(QWidget* parent = nullptr);
    ~CProfileList() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    CRecordset* OnGetRecordset() override;
    void ReadAgain(CTypedListCtrl* list) override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

    void OnAdd();
    void OnEdit();
    // Refuses a profile that users have; the profile's note restrictions stay.
    void OnDelete();

private:
    // Whether a user has the profile, or the count could not run; the refusal is shown.
    bool ProfileInUse(const QString& profile) const;

    CTypedListCtrl* m_pList = nullptr;
    std::unique_ptr<CProfileSet> m_pSet;
};
