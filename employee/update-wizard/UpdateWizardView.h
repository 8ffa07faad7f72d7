#pragma once

#include "BaseView.h"

class CEmpNameSet;
class CEmpSelectSheet;

// The view of the update wizards and of the employee selector: it holds the picker sheet
// (in a wizard: instructions, search, the list of employees to update, then the wizard's
// own pages) and prints what the sheet's report mode asks for: the wizard's own audit
// report, the employees to be updated, or the search results.
class CUpdateWizardView : public CBaseView
{
public:
    explicit CUpdateWizardView(int templateId);
    ~CUpdateWizardView() override;

    enum : int
    {
        kReportAudit = 0,
        kReportEmployeeList = 1,
        kReportSearchResults = 2,
        kReportNothing = 3
    };

    CEmpSelectSheet* GetSheet() const { return m_pSheet; }
    CRecordset* OnGetRecordset() override;
    void OnInitialUpdate() override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    QSize sizeHint() const override;

    // The wizard's own report (report mode 0); the base writes nothing.
    virtual void WriteAuditReport(CDC* pDC, CPrintInfo* pInfo);
    void WriteEmployeeListReport();
    void WriteSearchResultsReport();

protected:
    // A wizard's own pages, added after the common three before the sheet is shown; the
    // employee selector has none.
    virtual void AddWizardPages() {}
    // Shows the sheet in the view and fits the window round it.
    bool CreateSheet();
    // A larger window gives the sheet, and so the lists of its pages, the room.
    void resizeEvent(QResizeEvent* event) override;
    CEmpSelectSheet* m_pSheet;

private:
    void WriteEmployeeRows(const QString& title, const QStringList& criteria, const QList<QStringList>& rows);

    CEmpNameSet* m_pNameSet = nullptr;
};
