#pragma once

#include "BasePage.h"
#include "DataExchange.h"
#include "EmpDoc.h"
#include "EmpPageServices.h"
#include "EmpPageTable.h"
#include "MessageBox.h"
#include "Resources.h"
#include "VRApplicant.h"
#include "VRVacancy.h"

#include <functional>

// A page standing in for the employee's record pages in tests: it carries the surname (and
// a new employee's id) between the record and the window as a record page does, answers the
// document's accessors for them, and refuses its data while told to.
class CTestEmpPage : public CBasePage, public CEmpPageServices
{
public:
    explicit CTestEmpPage(EmpPage page) : CBasePage(274), m_page(page)
    {
        if (const int caption = EmpPageTable::Row(page).captionId)
            SetCaption(LoadResString(caption));
    }

    EmpPage m_page;
    QString m_surname;
    long m_typedId = 0;
    bool m_refuse = false;
    bool m_showsSurname = true;
    // Writes further columns of the document's rows as the page's record is taken.
    std::function<void(CEmpDoc&)> m_alsoWrite;

    void DoDataExchange(CDataExchange* pDX) override
    {
        if (pDX->m_bSaveAndValidate && m_refuse) {
            AfxMessageBox(QStringLiteral("Refused."));
            pDX->Fail();
        }
    }
    void PageToRecord() override
    {
        if (m_page != EmpPage::Main)
            return;
        EmpDocOf(this)->m_empSet.m_Surname = m_surname;
        if (m_alsoWrite)
            m_alsoWrite(*EmpDocOf(this));
    }
    void RecordToPage(CDocument* document) override
    {
        if (m_page == EmpPage::Main)
            m_surname = static_cast<CEmpDoc*>(document)->m_empSet.m_Surname;
    }
    QVariant EmpValueOf(EmpValue value) const override
    {
        if (m_page != EmpPage::Main)
            return {};
        if (value == EmpValue::Surname && m_showsSurname)
            return m_surname;
        if (value == EmpValue::EmployeeId)
            return qlonglong(m_typedId);
        return {};
    }
    void SetEmployeeId(long empid) override { m_typedId = empid; }
    void CopyFromApplicant(const CVRApplicant& applicant, const CVRVacancy& vacancy) override
    {
        if (m_page == EmpPage::Main)
            m_surname = applicant.Surname + QLatin1Char('/') + vacancy.Post;
    }
};
