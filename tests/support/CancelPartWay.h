#pragma once

#include "ReportWork.h"
#include "TestWait.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <functional>

// The user's Cancel part way through a report written off the window's thread: the writing
// is held at its progress `at` until the user has cancelled, and meanwhile Cancel is pressed
// in the progress the window shows. Whether it was pressed tells that the window answered
// and showed the progress while the report was written.
class CancelPartWay
{
public:
    explicit CancelPartWay(int at)
    {
        CReportWork::SetProgressHook([this, at](int done) {
            if (done != at)
                return;
            m_held = true;
            m_released = TestWait::Until([] { return CReportWork::CancelRequested(); });
        });
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QProgressDialog* progress = Shown();
            if (!progress || !m_held || m_pressed)
                return;
            if (auto* button = progress->findChild<QPushButton*>()) {
                QTest::mouseClick(button, Qt::LeftButton);
                m_pressed = true;
            }
        });
        m_timer.start(10);
    }
    ~CancelPartWay() { CReportWork::SetProgressHook({}); }

    // On the writing's thread, at a point of the test's choosing (no progress is counted
    // there): held until the user's Cancel, pressed meanwhile, has been taken by the window
    // (pressed says when the window took the click, whether or not the writing may still
    // be cancelled).
    void Hold(const std::function<bool()>& taken = [] { return CReportWork::CancelRequested(); })
    {
        m_held = true;
        m_released = TestWait::Until(taken);
    }
    CancelPartWay(const CancelPartWay&) = delete;
    CancelPartWay& operator=(const CancelPartWay&) = delete;

    bool Pressed() const { return m_pressed; }
    // The writing went on after the Cancel.
    bool Released() const { return m_released; }

    // The progress the window shows now; none.
    static QProgressDialog* Shown()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(window); progress && progress->isVisible())
                return progress;
        return nullptr;
    }

private:
    QTimer m_timer;
    std::atomic<bool> m_held{false};
    std::atomic<bool> m_released{false};
    std::atomic<bool> m_pressed{false};
};
