#pragma once

#include "FormView.h"
#include "VRVacancy.h"

#include <vector>

class CPropertySheetEX;
class CVRBaseVacancyPage;
class CVRVacancyDoc;

// The vacancy window: a sheet of vacancy pages over a working copy of the document's
// vacancy. A new vacancy is entered on the Main page alone, as a wizard.
class CVRVacancyView : public CFormView
{
    Q_OBJECT
public:
    CVRVacancyView();
    ~CVRVacancyView() override;

    enum : int
    {
        IDD = 425,
        kRecruitmentChanged = 100,
        kStatusChanged = 101,
    };

    CVRVacancyDoc* GetDocument() const;
    CPropertySheetEX* GetSheet() const { return m_pSheet; }
    // The sheet's page of that class, if the sheet holds one.
    template <class Page> Page* GetPage() const
    {
        for (CVRBaseVacancyPage* page : m_pages)
            if (auto* found = dynamic_cast<Page*>(page))
                return found;
        return nullptr;
    }
    const CVRVacancy& WorkingVacancy() const { return m_vacancy; }

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    QSize sizeHint() const override;

    // The document's vacancy into the working record and the pages built so far.
    void RefreshPages();
    // The active page validates (or, for a delete, which stores none of its fields, only
    // reads them back), then the working record goes to the document.
    bool CommitPages(bool validate = true);
    void UpdateTitle();

private:
    CPropertySheetEX* m_pSheet = nullptr;
    std::vector<CVRBaseVacancyPage*> m_pages;
    CVRVacancy m_vacancy;
};
