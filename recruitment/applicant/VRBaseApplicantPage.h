#pragma once

#include "BasePage.h"

class CPropertySheet;
class CVRApplicant;
class CVRApplicantDoc;
class CVRApplicantView;

// The base of every page of the applicant window. The pages read and write the view's
// working applicant; their required checks run only while validating, so that the wizard's
// Back leaves a page without them; once a page has filled its controls, a change of any of
// them marks the document modified.
class CVRBaseApplicantPage : public CBasePage
{
    Q_OBJECT
public:
    explicit CVRBaseApplicantPage(int templateId);

    // WM_USER+105: re-read what the page shows from the database.
    static constexpr int kRefresh = 105;

    void SetApplicant(CVRApplicant* applicant) { m_pApplicant = applicant; }
    CVRApplicant* Applicant() const { return m_pApplicant; }

    bool IsValidating() const { return m_bValidate; }
    void SkipValidation() { m_bValidate = false; }
    void EnableChangeTracking() { m_bTrackChanges = true; }
    void MarkModified();

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    // The window's Cancel closes it after its own question; the sheet never cancels itself.
    bool OnQueryCancel() override;
    int OnWizardBack() override;
    // The applicant window saves itself; the sheet's pages copy nothing into other records.
    void SetDesignMode(bool) override {}

    CVRApplicantDoc* Document() const { return m_pDoc; }
    CVRApplicantView* View() const { return m_pView; }

protected:
    // Sends every content change of the page's edits, combos, check boxes and radio
    // buttons to MarkModified.
    void RouteChangesToMarkModified();
    // A masked date field: mask of the system's date, "..." opening the calendar on it.
    void SetUpDateField(int editId, int pickId);
    // A combo filled from a one-column query, with a value not in the list added to it.
    void FillLookupCombo(int comboId, const QString& sql, bool addBlank, const QString& value);
    bool event(QEvent* e) override;
    // WM_USER+105: nothing by default.
    virtual void OnRefresh() {}

    CVRApplicant* m_pApplicant = nullptr;

private:
    bool m_bValidate = true;
    bool m_bTrackChanges = false;
    CPropertySheet* m_pSheet = nullptr;
    CVRApplicantDoc* m_pDoc = nullptr;
    CVRApplicantView* m_pView = nullptr;
};
