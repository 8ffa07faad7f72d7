#pragma once

#include "BasePage.h"
#include "EmpPageServices.h"

#include <QString>

// A new employee's first post, pay, period, salary grade and band, shift, hours and notes.
// Checked against the post's head count and the band's limits; saving the new employee
// adds his first job and pay rows, both from his start date, in the same transaction.
class CEmpPageInitialJob : public CBasePage, public CEmpPageServices
{
public:
    explicit CEmpPageInitialJob(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 286,
        IDC_POST = 1117,
        IDC_PAY = 1106,
        IDC_PERIOD = 1105,
        IDC_GRADE = 1493,
        IDC_BAND = 1583,
        IDC_SHIFT = 1425,
        IDC_HOURS = 1480,
        IDC_NOTES = 1084,
    };

    QString m_strPost;
    double m_dPay = 0;
    double m_dGradePay = 0;
    QString m_strPeriod;
    QString m_strGrade;
    QString m_strBand;
    QString m_strShift;
    double m_dHours = 0;
    QString m_strNotes;
    bool m_bGoingBack = false;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    void PageToRecord() override;
    // The post held, its holders counted again; a masked grade's salary read again; the pay
    // checked against the band as stored.
    QString RefusalUnderHold(CDatabase& db, long empid) override;
    void CopyFromApplicant(const CVRApplicant& applicant, const CVRVacancy& vacancy) override;

    enum class BandTest
    {
        Passed,
        Refused,   // outside the band, or a pay hidden from him that is not checked against it
        Unreadable // the band could not be read (the error has been shown)
    };
    // The pay as the pay field shows it against the chosen band's limits; message takes the
    // refusal of a pay outside them, or of a grade's salary hidden from him (never compared).
    BandTest PayWithinBand(QString& message) const;
    // A grade chosen by a user whose profile hides pay: its salary is the pay, shown as the
    // mask, held here as read for the band's check and read again by the save.
    bool GradePayMasked() const;
    double PayNow() const;
    // An amount as a vacancy's specific salary gives it ("22,000", "18500.50"): its leading
    // number, thousands separators read; 0 when it has none.
    static double ReadSalaryText(const QString& text);

private:
    void OnGradeChosen();
    void OnBandChosen();
    QString ChosenCode(int combo) const;
    // Selects the first entry beginning with code, the first entry when none does.
    void Reselect(int combo, const QString& code);
    void LockPay(bool locked);

    bool m_bReverting = false;
};
