#pragma once

#include "EmpDetailPage.h"

#include <QString>

// The employee's employment: start date and length of service, fixed-term end date,
// employment type, holiday days, extension, company e-mail, manager, department, location
// and security level, and, read-only, the current post, shift, hours, band and pay. Saving
// keeps the department and location within the user's own access and the security level
// at least the user's own, and carries a changed fixed-term end date into the newest job
// and pay rows.
class CEmpPage4 : public CEmpDetailPage
{
public:
    explicit CEmpPage4(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 147,
        IDC_DATE_EMPLOYED = 1055,
        IDC_DATE_CAL = 1213,
        IDC_SERVICE = 1477,
        IDC_FIXED_TERM = 1539,
        IDC_END_DATE = 1542,
        IDC_END_CAL = 1540,
        IDC_EMPLOY_TYPE = 1034,
        IDC_SHIFT = 1425,
        IDC_SHIFT_LABEL = 1426,
        IDC_HOURS = 1478,
        IDC_HOURS_LABEL = 1479,
        IDC_HOLIDAYS = 1057,
        IDC_EXTENSION = 1014,
        IDC_EMAIL = 1015,
        IDC_REPORTS_TO = 1355,
        IDC_REPORTS_PICK = 1353,
        IDC_DEPT = 1199,
        IDC_LOC = 1203,
        IDC_SEC_LEVEL = 1060,
        IDC_SEC_SPIN = 1071,
        IDC_POST = 1117,
        IDC_POST_LABEL = 1179,
        IDC_PAY = 1106,
        IDC_PAY_LABEL = 1180,
        IDC_PERIOD = 1119,
        IDC_BAND = 1498,
        IDC_BAND_LABEL = 1507,
        IDS_REPORTS_TO_LEAVER = 1534,
    };

    QString m_strCoEmail;
    QString m_strDateEmployed;
    QString m_strEmployType;
    double m_dHolidays = 0;
    QString m_strIntExt;
    QString m_strDeptCode;
    QString m_strLocCode;
    int m_nSecLevel = 0;
    long m_nReportsTo = 0;
    bool m_bFixedTerm = false;
    QString m_strFixedTermEndDate;
    // Shown only: the current job's and pay's.
    QString m_strPost;
    QString m_strPay;
    QString m_strPeriod;
    QString m_strShift;
    QString m_strBand;
    double m_dHours = 0;

    QString m_strDateLoaded; // the start date at the last load of the controls
    bool m_bDateTyped = false;
    bool m_bReportsToTyped = false;
    bool m_bWentBack = false;
    bool m_bEndDateTyped = false;
    QString m_strManagerName;
    // The manager the page last found not to be a leaver, the user not asked about him as
    // one since: made a leaver by another user afterwards, he is asked about before the save
    // and refused under its hold. 0 for none.
    long m_nManagerFoundActive = 0;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    void PageToRecord() override;
    // The leaver question about a manager given on the page who was made a leaver since
    // the page found him.
    bool AskBeforeSave() override;
    // The employee he reports to, found again under a hold that keeps his delete and his
    // leaving waiting.
    QString RefusalUnderHold(CDatabase& db, long empid) override;
    void RecordToPage(CDocument* document) override;
    void CopyFromApplicant(const CVRApplicant& applicant, const CVRVacancy& vacancy) override;
    QVariant EmpValueOf(EmpValue value) const override;
    void ReloadAfterDesign() override { ApplyPageRestrictions(); }

    // Hides the current job's and pay's displays by mode and the user's rights.
    void ApplyPageRestrictions();
    // "3 years 1 month": from the start date as typed to the leaving date of a leaver, else
    // to today.
    QString LengthOfService() const;
    // "Surname, Firstname" of an employee; empty for 0 or an id nobody has.
    static QString ManagerName(long empid);

protected:
    void Exchange(CDataExchange* pDX) override;

private:
    void RefreshService();
    void OnFixedTermClicked();
    void OnReportsToChanged();
    void OnPickManager();
    void FillCodeLists();
    void EnableEndDate(bool fixedTerm);
    void SaveChecks(CDataExchange* pDX);
    // Whether the manager is one the save checks: given on the page, not kept as stored.
    bool ManagerGiven() const;
};
