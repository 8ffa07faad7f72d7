#pragma once

#include "ReportView.h"

// "Internal Phone List": the current employees with their extension, mobile, department
// and location, of one department and location or all, by employee id or by name.
class CRepPhone : public CReportView
{
    Q_OBJECT
public:
    explicit CRepPhone(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 177,
        IDC_WITHOUT_EXTENSION = 1149,
        IDC_SORT_BY_ID = 1270,
        IDC_SORT_BY_NAME = 1271
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    void InitCriteria() override;

private:
    void WritePhoneList(CDC* pDC, CPrintInfo* pInfo);
};
