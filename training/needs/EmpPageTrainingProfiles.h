#pragma once

#include "BasePage.h"

class CTypedListCtrl;

// "Training Profiles": the TNA profiles given to the employee, each with how many needs it
// has, how many of them the employee has completed and the share completed. Adding a profile
// gives the employee its needs not held yet; removing one may take its outstanding needs.
class CEmpPageTrainingProfiles : public CBasePage
{
public:
    CEmpPageTrainingProfiles();

    enum : int
    {
        IDD = 393,
        IDC_LIST = 1170,
    };

    CTypedListCtrl* List() const;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;
    void UpdateButtons(CTypedListCtrl* list) override;

    // Writes the row of the profile at index (inserting it when insert), counted now.
    void AddProfileRow(int index, const QString& profile, bool insert);
    void OnAddProfile();
    void OnDeleteProfile();

private:
    enum class Given
    {
        Yes,
        Refused, // said; another choice may be made
        Stopped, // the user said no, or a check could not run
    };
    long EmpId() const;
    // Gives the profile chosen, after the questions it needs.
    Given AddProfile(const QString& profile);
    // Gives the employee the profile and its members not held yet, all or nothing; false
    // (the database's reason shown) when nothing was given.
    bool GiveProfile(const QString& profile);
};
