#pragma once

#include "BasePage.h"

#include <QString>

class CTypedListCtrl;
class QComboBox;

// "Holiday Profiles": the employee's holiday years of one profile at a time, the newest year
// name first; the combo offers the profiles he has years of and his current one. Years are
// added and changed through the holiday-year dialog; a year goes only once it is closed and
// nothing is booked in it.
class CEmpPage24 : public CBasePage
{
public:
    CEmpPage24();

    enum : int
    {
        IDD = 346,
        IDC_LIST = 1147,
        IDC_PROFILE = 1513,
    };

    // The profile whose years the list shows; empty until the page is first shown and after
    // the holiday-year dialog has run.
    QString m_strProfile;

    CTypedListCtrl* List() const;
    QComboBox* Profiles() const;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

    // Shows the years of the profile the combo has chosen, when it is not the one shown.
    void OnProfileChange();
    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void OnDesigner();
    long HeldEmployee() const override { return EmpId(); }

private:
    long EmpId() const;
    // The employee's years of one profile, the profile the statement's value.
    QString ListSql() const;
    // After the holiday-year dialog: the combo and list follow the employee's profile.
    void RefreshAfterDialog();
    void RefillProfiles();
};
