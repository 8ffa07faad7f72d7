#pragma once

#include "BaseView.h"

#include <memory>

class CDocument;
class CEmpNameSet;
class CKybDoc;
class CLookupCombo;
class CTypedListCtrl;

// "Holiday Card": one employee's holiday account for a year of one of his holiday profiles
// (entitlement, days carried forward, taken, remaining and the bookings), printed by
// PrintHolidayCard on one page, or on more where the paper is short. At most one window per employee (OpenHolidayCard).
class CRepHol : public CBaseView
{
    Q_OBJECT
public:
    explicit CRepHol(QWidget* parent = nullptr) : CRepHol(IDD, parent) {}
    ~CRepHol() override;

    enum : int
    {
        IDD = 224,
        IDC_LIST = 1160,
        IDC_YEAR = 1146,
        IDC_EMPLOYEE = 1162,
        IDC_ENTITLEMENT = 1163,
        IDC_CARRIED_FORWARD = 1164,
        IDC_TAKEN = 1127,
        IDC_REMAINING = 1165,
        IDC_PROFILE = 1147,
        IDC_FROM = 1087,
        IDC_TO = 1088,
        IDC_PRINT = 1,
    };

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    void DoDataExchange(CDataExchange* pDX) override;
    CRecordset* OnGetRecordset() override;

    // The card of the chosen year: the figures and the bookings, oldest first. False when
    // the employee has no such year (all figures 0); true, the form unchanged, without a
    // chosen year.
    bool FillHolidayCard();
    void ShowHolidayYearDates();
    virtual void OnSelchangeHolidayProfile();
    virtual void OnSelchangeHolidayYear();
    // Coming back to the window reads the bookings again: they may have changed elsewhere.
    virtual void OnActivateView();

    bool OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    // Draws the card of the view's employee, profile and year on the page.
    virtual void PrintHolidayCard(CDC* pDC, CPrintInfo* pInfo);
    // The card's title across the top of the page; on a page that goes on with a card, with
    // the name of whose it is.
    void PrintCardTitle(CDC* pDC, CPrintInfo* pInfo, const QString& continued = QString());
    // How many pages the card of the view's employee, profile and year takes on a page of
    // this drawing rectangle.
    int CardPartCount(const CRect& rectDraw);
    // Whether the card's type is legible on a page of this drawing rectangle, upright or turned.
    static bool CardLegibleOn(const CRect& rectDraw);

    long EmployeeId() const;
    QString SelectedProfile() const { return m_strProfile; }
    QString SelectedYear() const { return m_strYear; }
    double Entitlement() const { return m_dEntitlement; }
    double CarriedForward() const { return m_dCarriedForward; }
    double Taken() const { return m_dTaken; }
    double Remaining() const { return m_dRemaining; }

protected:
    CRepHol(int templateId, QWidget* parent);
    CKybDoc* GetKybDoc() const;
    // The employee set on one employee; null when the statement could not run.
    CEmpNameSet* OpenEmployeeSet(const QString& sql, const std::vector<QVariant>& values = {});
    void SetFrameAndDocumentTitle(const QString& title);
    // The year's first and last day ([e-holyear] for a personal profile, else [v-holyear]);
    // false when there is no such year.
    bool ReadYearDates(QString& start, QString& end) const;
    // The employee's row of the card's year ([e-holyear]) and its bookings ([e-hols]) by
    // start date, for the set, which takes the profile and year as its values.
    QString CardYearSql(CRecordset& set) const;
    QString CardBookingsSql(CRecordset& set, bool newestFirst) const;
    // The number of bookings the card prints.
    int CardBookingCount();

    std::unique_ptr<CEmpNameSet> m_pEmpSet;
    QString m_strEmployee;
    double m_dEntitlement = 0;
    double m_dCarriedForward = 0;
    double m_dTaken = 0;
    double m_dRemaining = 0;
    QString m_strProfile;
    QString m_strYear;
    // The print state: the page being printed and whether there is an employee to print
    // (the report found some).
    int m_nPrintedPage = 0;
    // The page of the card PrintHolidayCard draws (from 0), and how many its last drawing
    // found it takes.
    int m_nCardPart = 0;
    int m_nCardParts = 1;
    // The least height of type legible on the page being drawn, in the card's units.
    int m_nLeastCardFont = 10;
    bool m_bEmployeesPresent = true;
    // The employee whose card this window is (the map's key).
    long m_nCardEmpId = 0;
    bool m_bInCardMap = false;

    CLookupCombo* m_pYearCombo = nullptr;
    CLookupCombo* m_pProfileCombo = nullptr;

private:
    CTypedListCtrl* m_pList = nullptr;
};

// The one window per employee: activates the employee's card or opens one.
void OpenHolidayCard(long empid);
// The card's window closed.
void ForgetHolidayCard(long empid);
// The document of the employee's open card; null when none is open.
CDocument* FindHolidayCard(long empid);
