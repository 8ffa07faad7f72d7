#pragma once

#include "FormView.h"
#include "VRApplicant.h"
#include "VRFirstAction.h"

#include <array>

class CPropertySheetEX;
class CVRApplicantDoc;
class CVRBaseApplicantPage;

// The applicant window: a sheet of applicant pages over working copies of the document's
// applicant and first action. A new applicant is entered through a wizard of four pages.
class CVRApplicantView : public CFormView
{
    Q_OBJECT
public:
    CVRApplicantView();
    ~CVRApplicantView() override;

    enum : int
    {
        IDD = 416,
        ID_NEW_EMPLOYEE = 32788,
        kRecruitmentChanged = 100,
    };
    // The pages, in the order of the stored applicant's sheet; FirstAction only in the wizard.
    enum Slot
    {
        Main,
        Address,
        Personal,
        Notes,
        Costs,
        Events1And2,
        Events3And4,
        Reference1,
        Reference2,
        Documents,
        Actions,
        MailMerge,
        FirstAction,
        SlotCount
    };

    CVRApplicantDoc* GetDocument() const;
    CPropertySheetEX* GetSheet() const { return m_pSheet; }
    CVRBaseApplicantPage* GetPage(Slot slot) const { return m_pages[size_t(slot)]; }
    const CVRApplicant& WorkingApplicant() const { return m_applicant; }

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    QSize sizeHint() const override;

    bool LoadFromDocument();
    // The active page validates, then the working records go to the document.
    bool SaveToDocument();
    void UpdateTitle(const QString& statusText);
    // Whether the stored applicant is rejected. A reason an action stored since the window
    // last read it is the later decision: the working record takes it over one chosen
    // before, whichever page is shown, and the Notes page shows it.
    bool TakeStoredRejectionReason();
    void SetOfferBlankEmployee(bool offer) { m_bOfferBlankEmployee = offer; }
    // The user's access profile withholds New Employee (Convert is hidden then too).
    static bool IsNewEmployeeDenied();

private:
    // Ctrl+N: the applicant, saved first, becomes a new employee (once only); declined, a
    // blank New Employee window opens unless the Actions page asked.
    void OnConvertToEmployee();
    static bool IsNewEmployeeWindowOpen();

    CPropertySheetEX* m_pSheet = nullptr;
    std::array<CVRBaseApplicantPage*, SlotCount> m_pages{};
    CVRApplicant m_applicant;
    CVRFirstAction m_firstAction;
    bool m_bOfferBlankEmployee = true;
};
