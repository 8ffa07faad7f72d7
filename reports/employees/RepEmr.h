#pragma once

#include "ReportView.h"

// "Emergency Contact List": for each current employee the user may see, a block of up to
// six lines in four columns: home address and telephone, the two next of kin, the doctor.
class CRepEmr : public CReportView
{
    Q_OBJECT
public:
    explicit CRepEmr(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 221
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WriteContacts(CDC* pDC, CPrintInfo* pInfo);
};
