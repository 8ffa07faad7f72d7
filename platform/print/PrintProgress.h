#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include <functional>
#include <memory>

class QObject;
class QProgressDialog;
class QWidget;

// The progress of a print, with Cancel, over the window that prints. The pages are drawn on
// the window's thread (the view draws them), so between pages the program's events are
// handled, often enough that no window waits long; the dialog, shown once the print has
// taken a moment, is modal, so that meanwhile the user can do nothing but wait or cancel;
// before it shows, the user's clicks and keys are dropped as the modal dialog drops them.
class CPrintProgress
{
public:
    explicit CPrintProgress(QWidget* parent);
    ~CPrintProgress();
    CPrintProgress(const CPrintProgress&) = delete;
    CPrintProgress& operator=(const CPrintProgress&) = delete;

    // After a page is drawn (last: the job's last page, or 0xFFFF while it is not known).
    // False once the user has cancelled.
    bool Printed(unsigned page, unsigned last);
    // Once the last page is drawn, before the print is put in place: the window's events are
    // looked at once more, so that a Cancel pressed while the last pages were drawn is taken.
    // False once the user has cancelled.
    bool Ended();
    // Once the pages are drawn: the work (the printed file checked and put under its name)
    // runs on a thread of its own while the dialog says so and the window's events are
    // handled, the user's input still held; returns what the work returned. The dialog offers
    // no Cancel meanwhile: every page is drawn and the print was not cancelled, and the file
    // takes its name whole at the work's very end, so a Cancel could not stand for certain.
    bool Saving(const std::function<bool()>& work);

private:
    QPointer<QProgressDialog> m_dialog;
    std::unique_ptr<QObject> m_inputHeld;
    QElapsedTimer m_started;
    QElapsedTimer m_sinceEvents;
};
