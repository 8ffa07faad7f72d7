#pragma once

#include "EmpDetailPage.h"

class QPainter;

// The Main page: the employee's number and names, title, date of birth and age, sex, NI
// number, marital status, dependants, nationality, ethnic origin, religion and disability.
// For an employee the user may not see in full it shows the number and names alone.
class CEmpPage1 : public CEmpDetailPage
{

public:
    enum : int
    {
        IDD = 132,
        IDC_LEFT_GROUP = 1272,
        IDC_RIGHT_GROUP = 1221,
        IDC_EMPID = 1142,
        IDC_SURNAME = 1010,
        IDC_FORENAME = 1038,
        IDC_OTHER_NAMES = 1039,
        IDC_KNOWN_AS = 1412,
        IDC_TITLE = 1015,
        IDC_DOB = 1013,
        IDC_DOB_CAL = 1212,
        IDC_AGE = 1436,
        IDC_MALE = 1031,
        IDC_FEMALE = 1032,
        IDC_NINO = 1040,
        IDC_MARITAL = 1041,
        IDC_DEPENDANTS = 1034,
        IDC_DEPENDANTS_SPIN = 1066,
        IDC_NATIONALITY = 1016,
        IDC_ETHNIC = 1019,
        IDC_RELIGION = 1022,
        IDC_DISABLED = 1020,
        IDC_REGDISNO = 1035,
    };

    explicit CEmpPage1(QWidget* parent = nullptr);

    long m_nEmpID = 0;
    QString m_strSurname;
    QString m_strFirstname;
    QString m_strMiddleNames;
    QString m_strKnownAs;
    QString m_strTitle;
    QString m_strDob;   // stored date text
    bool m_bSex = true; // true: male
    QString m_strNIno;
    QString m_strStatus;
    int m_nNochild = 0;
    QString m_strNationality;
    QString m_strEthnic;
    QString m_strReligion;
    bool m_bDisabled = false;
    QString m_strRegDisNo;
    // The forename as last copied from a record or typed: Known As follows it until the
    // user gives Known As a text of its own.
    QString m_strRememberedForename;
    // The under-16 warning is given once in the page's life.
    bool m_bUnder16Warned = false;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void PageToRecord() override;
    void RecordToPage(CDocument* document) override;
    void CopyFromApplicant(const CVRApplicant& applicant, const CVRVacancy& vacancy) override;
    QVariant EmpValueOf(EmpValue value) const override;
    void SetEmployeeId(long empid) override;

    // Hides all but the number and names (read-only) for a restricted employee; otherwise
    // shows the full page with the designed controls as designed.
    void ApplyPageRestrictions();
    bool IsRestrictedLayout() const;
    // "34 years 2 months" from the date of birth as typed.
    static QString AgeText(const QString& dob);

protected:
    void Exchange(CDataExchange* pDX) override;
    void MarkChanged() override;
    void ReloadAfterDesign() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshAge();
    void LoadControls();
    void OnForenameChanged(const QString& forename);
    void OnTitleChanged();
    void OnDisabledClicked();
    void FollowDisabled();
};

// While the screen is designed, a designed control is shown disabled; nothing happens
// outside design mode. The painter is not used.
void ShowForDesignMode(QWidget* control, QPainter* painter, bool designMode);
