#pragma once

#include "BasePage.h"

class QComboBox;
class CTypedListCtrl;

// "Holidays": the employee's holidays in one holiday year of one of his profiles, newest
// first, with the year's entitlement (its own days and those brought forward) and the days
// taken. Holidays are added, changed and deleted through the holiday dialog; a closed year
// takes no new holiday and no change. Saving a holiday that takes the days taken past the
// entitlement warns without stopping anything.
class CEmpPage17 : public CBasePage
{
public:
    CEmpPage17();

    enum : int
    {
        IDD = 218,
        IDC_PROFILE = 1513,
        IDC_YEAR = 1510,
        IDC_LIST = 1147,
        IDC_TOTAL = 1163,
        IDC_TAKEN = 1127,
    };

    // What the list shows.
    QString m_strProfile;
    QString m_strYear;
    double m_dTaken = 0;
    double m_dTotal = 0;

    CTypedListCtrl* List() const;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void SetDesignMode(bool design) override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void OnDesigner();
    void OnSelchangeProfile();
    void OnSelchangeYear();
    // Reads the year's entitlement and days taken again; with warn, says when the days
    // taken are beyond the entitlement (or below none).
    void UpdateTotals(bool warn);
    void UpdateHolidayButtons();
    long HeldEmployee() const override { return EmpId(); }

private:
    long EmpId() const;
    bool FillYear(const QString& profile, const QString& year);
    QComboBox* ProfileCombo() const;
    QComboBox* YearCombo() const;
};
