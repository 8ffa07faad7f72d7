#pragma once

#include "BaseList.h"

#include <memory>

class CHolProfileYearSet;
class CTypedListCtrl;

// "Holiday Years Maintenance": the company holiday years of every profile, the profiles in
// order and each profile's years newest first. Years are added through CHolProfileYearDlg and
// deleted while no holiday is booked in them; they are never edited.
class CHolProfileYearList : public CBaseList
{
    Q_OBJECT
public:
    explicit CHolProfileYearList(QWidget* parent = nullptr);
    ~CHolProfileYearList() override;

    enum : int
    {
        HELP_ID = 217,
    };

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    CRecordset* OnGetRecordset() override;
    void ReadAgain(CTypedListCtrl* list) override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

    // Empty sql: every year, by profile or else newest first.
    bool FillYearList(const QString& sql, CHolProfileYearSet* set, CTypedListCtrl* list, bool orderByProfile);
    // Where a new year of profile belongs: in its profile's block (profiles in order, case
    // ignored, as the list is filled), above the years whose names sort lower.
    static int FindInsertRow(CTypedListCtrl* list, const QString& profile, const QString& year);

    void OnAdd();
    void OnDelete();

private:
    // Whether holidays are booked in the year, said to the user when they are.
    static bool YearInUse(const QString& profile, const QString& year);

    CTypedListCtrl* m_pList = nullptr;
    std::unique_ptr<CHolProfileYearSet> m_pSet;
};
