#pragma once

#include "EmpDetailPage.h"

// The Next Of Kin page: two next of kin, each with name, relationship, three address lines
// and two telephones. Typing the first address line offers the other next of kin's or the
// employee's own; Enter on a line that is one of those fills in the two lines below.
class CEmpPage3 : public CEmpDetailPage
{

public:
    enum : int
    {
        IDD = 134,
        IDC_NOK1_NAME = 1049,
        IDC_NOK1_REL = 1050,
        IDC_NOK1_ADDRESS1 = 1051,
        IDC_NOK1_ADDRESS2 = 1017,
        IDC_NOK1_ADDRESS3 = 1052,
        IDC_NOK1_HOME_PHONE = 1011,
        IDC_NOK1_WORK_PHONE = 1012,
        IDC_NOK2_NAME = 1074,
        IDC_NOK2_REL = 1035,
        IDC_NOK2_ADDRESS1 = 1016,
        IDC_NOK2_ADDRESS2 = 1020,
        IDC_NOK2_ADDRESS3 = 1018,
        IDC_NOK2_HOME_PHONE = 1013,
        IDC_NOK2_WORK_PHONE = 1014,
    };

    explicit CEmpPage3(QWidget* parent = nullptr);

    struct Kin
    {
        QString name;
        QString relation;
        QString address[3];
        QString homePhone;
        QString workPhone;
    };
    Kin m_kin[2];
    // Set by Backspace or Delete in a first address line, so that what was deleted is not
    // offered again at once.
    bool m_bJustDeleted = false;

    bool OnInitDialog() override;
    void PageToRecord() override;
    void RecordToPage(CDocument* document) override;

protected:
    void Exchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TypeAhead(int block);
    // Enter in a first address line; true when it was taken.
    bool OnEnter(int block);
};
