#pragma once

#include "PropertyPage.h"
#include "PropertySheetEX.h"
#include "VRApplicantCost.h"
#include "VRVacancyCost.h"

// The fields that a vacancy's and an applicant's cost share, as the cost sheet's pages edit
// them in whichever record they are given.
struct CVRCostFields
{
    QString* Date = nullptr;
    double* Cost = nullptr;
    QString* Description = nullptr;
    QString* CostType = nullptr;
    QString* AnalysisCode1 = nullptr;
    QString* AnalysisCode2 = nullptr;
    QString* Notes = nullptr;

    template <class Record> static CVRCostFields Of(Record& r)
    {
        return {&r.Date, &r.Cost, &r.Description, &r.CostType, &r.AnalysisCode1, &r.AnalysisCode2, &r.Notes};
    }
};

// The cost's Main page: date, amount, description, cost type and the two analysis codes,
// which the system parameters may make mandatory.
class CVRCostMainMaintPage : public CPropertyPage
{
public:
    CVRCostMainMaintPage();

    enum : int
    {
        IDD = 451,
        IDC_DATE = 1095,
        IDC_DATE_PICK = 1654,
        IDC_COST = 1103,
        IDC_DESCRIPTION = 1497,
        IDC_COST_TYPE = 1477,
        IDC_ANALYSIS_CODE1 = 1659,
        IDC_ANALYSIS_CODE2 = 1660,
    };

    void SetCost(CVRVacancyCost* cost)
    {
        m_fields = CVRCostFields::Of(*cost);
        m_strTable = QStringLiteral("Vacancy_Cost");
    }
    void SetCost(CVRApplicantCost* cost)
    {
        m_fields = CVRCostFields::Of(*cost);
        m_strTable = QStringLiteral("Applicant_Cost");
    }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CVRVacancyCost m_own;
    CVRCostFields m_fields = CVRCostFields::Of(m_own);
    QString m_strTable; // where the cost is stored
    bool m_bCode1Mandatory = false;
    bool m_bCode2Mandatory = false;
};

// The cost's Notes page.
class CVRCostNotesMaintPage : public CPropertyPage
{
public:
    CVRCostNotesMaintPage();

    enum : int
    {
        IDD = 452,
        IDC_NOTES = 1084,
    };

    void SetCost(CVRVacancyCost* cost) { m_pNotes = &cost->Notes; }
    void SetCost(CVRApplicantCost* cost) { m_pNotes = &cost->Notes; }

    void DoDataExchange(CDataExchange* pDX) override;

private:
    QString m_own;
    QString* m_pNotes = &m_own;
};

// "Cost Details": the Main and Notes pages over the sheet's own cost record, which the
// twin sheets below hold. Nothing is written to the database here.
class CVRCostMaintSheet : public CPropertySheetEX
{
public:
    explicit CVRCostMaintSheet(QWidget* parent = nullptr);

    enum : int
    {
        IDS_CAPTION = 1521,
    };

    CVRCostMainMaintPage m_mainPage;
    CVRCostNotesMaintPage m_notesPage;
};

class CVRVacancyCostMaintSheet : public CVRCostMaintSheet
{
    Q_OBJECT
public:
    explicit CVRVacancyCostMaintSheet(QWidget* parent = nullptr);

    void SetCost(const CVRVacancyCost& cost) { m_cost = cost; }
    CVRVacancyCost GetCost() const { return m_cost; }

private:
    CVRVacancyCost m_cost;
};

class CVRApplicantCostMaintSheet : public CVRCostMaintSheet
{
    Q_OBJECT
public:
    explicit CVRApplicantCostMaintSheet(QWidget* parent = nullptr);

    void SetCost(const CVRApplicantCost& cost) { m_cost = cost; }
    CVRApplicantCost GetCost() const { return m_cost; }

private:
    CVRApplicantCost m_cost;
};
