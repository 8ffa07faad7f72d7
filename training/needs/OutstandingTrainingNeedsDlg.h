#pragma once

#include "Dialog.h"
#include "RowsAsRead.h"

#include <QStringList>

class CEmployeeTrainingNeedSet;

// "Outstanding Training Needs": the outstanding needs of a profile being taken from an
// employee, each ticked; the user unticks those the employee keeps. The dialog only
// chooses: the caller removes the ticked needs together with the profile.
class COutstandingTrainingNeedsDlg : public CDialog
{
    Q_OBJECT
public:
    explicit COutstandingTrainingNeedsDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 406,
        IDC_NEEDS = 1610,
    };

    QStringList m_ticked; // after OK: the needs to remove
    RowTexts m_listed;    // the records listed, as read (CEmployeeTrainingNeedSet::Texts)

    // One entry per record of the set from its current record on; true when closed with OK.
    bool RunWithSet(CEmployeeTrainingNeedSet* set);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    CEmployeeTrainingNeedSet* m_pSet = nullptr;
};
