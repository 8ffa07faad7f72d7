#pragma once

#include "FormView.h"

class CPropertySheetEX;
class CVRSearchPage;

// The window of a recruitment search: an empty form hosting a sheet that holds the one
// search page, the window fitted round it.
class CVRSearchView : public CFormView
{
public:
    void OnInitialUpdate() override;
    // Hint 100 (recruitment data changed elsewhere): the results are read again.
    void OnUpdate(CView* sender, long hint, QObject* extra) override;
    QSize sizeHint() const override;
    CVRSearchPage* GetPage() const { return m_pPage; }

protected:
    CVRSearchView(int templateId, CVRSearchPage* page);

private:
    CPropertySheetEX* m_pSheet;
    CVRSearchPage* m_pPage;
};
