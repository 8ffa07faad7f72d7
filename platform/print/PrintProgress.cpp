#include "PrintProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <climits>

namespace {
// A print shorter than this shows no dialog; the window's events wait no longer than the
// other between two turns of the event loop (and a page, which is drawn whole).
constexpr qint64 kShowAfterMs = 300;
constexpr qint64 kEventsEveryMs = 20;
constexpr unsigned kUnknownLast = 0xFFFF;
} // namespace

CPrintProgress::CPrintProgress(QWidget* parent)
    : m_dialog(new QProgressDialog(parent ? parent->window() : nullptr))
{
    m_dialog->setWindowTitle(QStringLiteral("Printing"));
    m_dialog->setLabelText(QStringLiteral("Printing..."));
    m_dialog->setCancelButtonText(QStringLiteral("Cancel"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    // Shown by Printed, not by the dialog's own timer.
    m_dialog->setMinimumDuration(INT_MAX);
    m_dialog->reset();
    m_started.start();
    m_sinceEvents.start();
}

CPrintProgress::~CPrintProgress()
{
    delete m_dialog.data();
}

bool CPrintProgress::Printed(unsigned page, unsigned last)
{
    if (!m_dialog)
        return true;
    if (m_sinceEvents.elapsed() < kEventsEveryMs)
        return !m_dialog->wasCanceled();
    if (last == kUnknownLast) {
        m_dialog->setRange(0, 0);
        m_dialog->setLabelText(QStringLiteral("Printing page %1").arg(page));
    } else {
        m_dialog->setRange(0, int(last));
        m_dialog->setValue(int(qMin(page, last)));
        m_dialog->setLabelText(QStringLiteral("Printing page %1 of %2").arg(page).arg(last));
    }
    if (!m_dialog->isVisible() && m_started.elapsed() >= kShowAfterMs)
        m_dialog->show();
    QCoreApplication::processEvents();
    m_sinceEvents.restart();
    return m_dialog && !m_dialog->wasCanceled();
}

bool CPrintProgress::Ended()
{
    if (!m_dialog)
        return true;
    // Only a progress shown can have been cancelled: a short print handles no events here.
    if (m_dialog->isVisible())
        QCoreApplication::processEvents();
    return m_dialog && !m_dialog->wasCanceled();
}
