#pragma once

#include "MaintPage.h"
#include "MaintSheet.h"

// Main: the organisation's name, shown and never written, and the contacts.
class CCompanyDetailsMainMaintPage : public CMaintPage
{
public:
    explicit CCompanyDetailsMainMaintPage(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 417,
        IDC_NAME = 1416,
        IDC_TELEPHONE = 1421,
        IDC_FAX = 1422,
        IDC_EMAIL = 1423,
        IDC_WWW = 1425,
    };

    QString m_strName;
    QString m_strTelephone;
    QString m_strFax;
    QString m_strEMail;
    QString m_strWWW;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;
};

// Address: five lines and the postcode.
class CCompanyDetailsAddressMaintPage : public CMaintPage
{
public:
    explicit CCompanyDetailsAddressMaintPage(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 418,
        IDC_POSTCODE = 1420,
    };
    static constexpr int kLines[] = {1417, 1414, 1415, 1418, 1419};

    QString m_strLines[5];
    QString m_strPostcode;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;
};

class CCompanyDetailsMaintSheet : public CMaintSheet
{
    Q_OBJECT
public:
    explicit CCompanyDetailsMaintSheet(QWidget* parent = nullptr);

    enum : int
    {
        IDS_CAPTION = 298
    };

    CCompanyDetailsMainMaintPage* m_pMain;
    CCompanyDetailsAddressMaintPage* m_pAddress;

protected:
    bool HoldForSave() override;
};

// Tables, Company Details: edits the row, adding it to an empty table.
void EditCompanyDetails();
