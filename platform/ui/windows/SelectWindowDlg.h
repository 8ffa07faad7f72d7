#pragma once

#include "Dialog.h"

#include <QList>
#include <QPointer>

class QMdiSubWindow;

// "More Windows...": every open child frame by its title, the active one selected; OK or a
// double-click on a title gives the window chosen.
class CSelectWindowDlg : public CDialog
{
    Q_OBJECT
public:
    enum
    {
        IDD = 9401,
        IDC_WINDOWS = 1000
    };
    CSelectWindowDlg(QList<QMdiSubWindow*> windows, QMdiSubWindow* active, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    // The window chosen; null after Cancel or when it closed meanwhile.
    QMdiSubWindow* Chosen() const { return m_chosen; }

private:
    QList<QPointer<QMdiSubWindow>> m_windows;
    QPointer<QMdiSubWindow> m_active;
    QPointer<QMdiSubWindow> m_chosen;
};
