/*
 * Shows how far a long run has got and notes a press of Cancel in m_bCancel. The flag stops
 * nothing by itself: the run has to call PumpMessages, which lets the press be handled, and then
 * read the flag.
 */
#include "VRGenerateProgressDlg.h"

#include <QCoreApplication>
#include <QProgressBar>

CVRGenerateProgressDlg::CVRGenerateProgressDlg(QWidget* parent) : CDialog(IDD, parent)
{
    OnCommand(IDC_CANCEL, [this] { m_bCancel = true; });
}

bool CVRGenerateProgressDlg::OnInitDialog()
{
    m_bCancel = false;
    CDialog::OnInitDialog();
    // The run processes messages between applicants, so its Cancel can be pressed.
    ShowDlgItem(IDC_CANCEL, true);
    return true;
}

void CVRGenerateProgressDlg::SetRange(int count)
{
    if (auto* bar = GetDlgItem<QProgressBar>(IDC_PROGRESS)) {
        bar->setRange(0, count);
        bar->setValue(0);
    }
}

void CVRGenerateProgressDlg::StepIt()
{
    if (auto* bar = GetDlgItem<QProgressBar>(IDC_PROGRESS))
        bar->setValue(bar->value() + 1);
}

void CVRGenerateProgressDlg::SetText(const QString& text)
{
    SetDlgItemText(IDC_TEXT, text);
    // Painted now, as the run may start its next long step before events are processed again.
    if (QWidget* line = GetDlgItem(IDC_TEXT))
        line->repaint();
}

void CVRGenerateProgressDlg::PumpMessages()
{
    QCoreApplication::processEvents();
}
