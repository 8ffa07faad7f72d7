/*
 * Lists the titles of the windows it was given and remembers the one picked, list row n standing
 * for m_windows[n]. The windows are held by QPointer, so one destroyed while the dialog is open
 * reads as null.
 */
#include "SelectWindowDlg.h"

#include <QListWidget>
#include <QMdiSubWindow>

CSelectWindowDlg::CSelectWindowDlg(QList<QMdiSubWindow*> windows, QMdiSubWindow* active, QWidget* parent)
    : CDialog(IDD, parent), m_active(active)
{
    for (QMdiSubWindow* window : windows)
        m_windows << window;
}

bool CSelectWindowDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* list = GetDlgItem<QListWidget>(IDC_WINDOWS);
    if (!list)
        return true;
    for (const QPointer<QMdiSubWindow>& window : m_windows) {
        // A window already gone still gets an empty row, to keep rows and m_windows in step.
        list->addItem(window ? window->windowTitle() : QString());
        if (window && window == m_active)
            list->setCurrentRow(list->count() - 1);
    }
    if (list->currentRow() < 0 && list->count() > 0)
        list->setCurrentRow(0);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { RouteCommand(IDOK); });
    list->setFocus();
    return false;
}

void CSelectWindowDlg::OnOK()
{
    auto* list = GetDlgItem<QListWidget>(IDC_WINDOWS);
    const int row = list ? list->currentRow() : -1;
    if (row >= 0 && row < m_windows.size())
        m_chosen = m_windows[row];
    EndDialog(IDOK);
}
