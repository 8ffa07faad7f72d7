#pragma once

#include "Dialog.h"

// "Progress...": shown modeless while random applicants are made; Cancel stops the run
// before the next applicant.
class CVRGenerateProgressDlg : public CDialog
{
public:
    explicit CVRGenerateProgressDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 459,
        IDC_PROGRESS = 1761,
        IDC_TEXT = 1767,
        IDC_CANCEL = 1238,
    };

    bool OnInitDialog() override;
    void SetRange(int count);
    void StepIt();
    // Shows the text at once.
    void SetText(const QString& text);
    // Lets the window paint and its Cancel be pressed.
    void PumpMessages();

    bool m_bCancel = false;
};
