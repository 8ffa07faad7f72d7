#pragma once

#include "BasePage.h"

class CDocument;
class CPropertySheet;
class CView;

// The base of the pages of the recruitment record windows (applicant, vacancy). The pages
// read and write their view's working record; their required checks run only while
// validating, so that the wizard's Back leaves a page without them; once a page has filled
// its controls, a change of any of them marks the document modified.
class CVRRecordPage : public CBasePage
{
public:
    explicit CVRRecordPage(int templateId);

    // WM_USER+105: re-read what the page shows from the database.
    static constexpr int kRefresh = 105;

    bool IsValidating() const { return m_bValidate; }
    void SkipValidation() { m_bValidate = false; }
    void EnableChangeTracking() { m_bTrackChanges = true; }
    void MarkModified();

    void DoDataExchange(CDataExchange* pDX) override;
    // Remembers the sheet, the view holding it and the view's document.
    bool OnInitDialog() override;
    // The window's Cancel closes it after its own question; the sheet never cancels itself.
    bool OnQueryCancel() override;
    int OnWizardBack() override;
    // The record windows save themselves; the pages copy nothing into other records.
    void SetDesignMode(bool) override {}

protected:
    CPropertySheet* Sheet() const { return m_pSheet; }
    CView* RecordView() const { return m_pRecordView; }
    CDocument* RecordDocument() const { return m_pRecordDoc; }
    // True while this page is the sheet's last one (a wizard's Finish).
    bool IsLastPage() const;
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

private:
    bool m_bValidate = true;
    bool m_bTrackChanges = false;
    CPropertySheet* m_pSheet = nullptr;
    CView* m_pRecordView = nullptr;
    CDocument* m_pRecordDoc = nullptr;
};
