#include "WaitCursor.h"

#include <QApplication>
#include <QCursor>
#include <QThread>

namespace {

// The cursor is the window's: work off its thread (a report written by a worker) shows its
// progress otherwise.
bool onWindowThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

CWaitCursor::CWaitCursor() : m_shown(onWindowThread())
{
    if (m_shown)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor()
{
    if (m_shown)
        QApplication::restoreOverrideCursor();
}

void CWaitCursor::Restore()
{
    if (m_shown)
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
}
