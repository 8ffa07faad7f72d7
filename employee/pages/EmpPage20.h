#pragma once

#include "EmpDetailPage.h"

// The Medical Details page: the employee's doctor, surgery address and telephones, and free
// medical notes.
class CEmpPage20 : public CEmpDetailPage
{

public:
    enum : int
    {
        IDD = 327,
        IDC_DOCTOR = 1449,
        IDC_PHONE1 = 1450,
        IDC_PHONE2 = 1444,
        IDC_ADDRESS1 = 1442,
        IDC_ADDRESS2 = 1443,
        IDC_ADDRESS3 = 1451,
        IDC_POSTCODE = 1453,
        IDC_NOTES = 1084,
    };

    explicit CEmpPage20(QWidget* parent = nullptr);

    QString m_strDoctor;
    QString m_strPhone1;
    QString m_strPhone2;
    QString m_strAddress1;
    QString m_strAddress2;
    QString m_strAddress3; // [Employee2]
    QString m_strPostcode; // [Employee2]
    QString m_strNotes;    // [Employee2]

    bool OnInitDialog() override;
    void PageToRecord() override;
    void RecordToPage(CDocument* document) override;

protected:
    void Exchange(CDataExchange* pDX) override;
};
