/*
 * Declares a page that holds bank and account details as plain strings between the employee record
 * and the dialog's controls.
 */
#pragma once

#include "EmpDetailPage.h"

// The Bank page: the bank the employee's pay goes to and the account details.
class CEmpPage16 : public CEmpDetailPage
{

public:
    enum : int
    {
        IDD = 164,
        IDC_NAME = 1075,
        IDC_ADDRESS1 = 1076,
        // The address ids do not run on (1076, 1053, 1077), so the lines cannot be reached as
        // first id plus index.
        IDC_ADDRESS2 = 1053,
        IDC_ADDRESS3 = 1077,
        IDC_POSTCODE = 1078,
        IDC_SORT_CODE = 1079,
        IDC_ACCOUNT = 1080,
        IDC_ACCOUNT_NAME = 1437,
    };

    explicit CEmpPage16(QWidget* parent = nullptr);

    // These are copies: an edit reaches the record only through PageToRecord.
    QString m_strName;
    QString m_strAddress1;
    QString m_strAddress2;
    QString m_strAddress3;
    QString m_strPostcode;
    QString m_strSortCode;
    QString m_strAccount;
    QString m_strAccountName;

    bool OnInitDialog() override;
    void PageToRecord() override;
    void RecordToPage(CDocument* document) override;

protected:
    void Exchange(CDataExchange* pDX) override;
};
