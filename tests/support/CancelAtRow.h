#pragma once

#include "GlobalChangeWorker.h"
#include "TestWait.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <functional>

// The user's Cancel of a long run on a form (the holiday year close, the payroll export or
// import), pressed while the run is held at a moment of it: at its row `at` (1 is before its
// first row), or with kAfterTheEnd once the run has ended, its work stored, before the window
// hears of it; kNever presses nothing. The run waits at that moment until the window has taken
// the Cancel.
class CancelAtRow
{
public:
    static constexpr int kAfterTheEnd = 0;
    static constexpr int kNever = -1;

    CancelAtRow(int at, std::function<bool()> cancelRequested)
    {
        const auto hold = [this, cancelRequested] {
            m_held = true;
            TestWait::Until(cancelRequested);
        };
        if (at > 0)
            CGlobalChangeWorker::SetRowHook([at, hold](int row) {
                if (row == at)
                    hold();
            });
        else if (at == kAfterTheEnd)
            CGlobalChangeWorker::SetEndHook(hold);
    }
    ~CancelAtRow()
    {
        CGlobalChangeWorker::SetRowHook({});
        CGlobalChangeWorker::SetEndHook({});
    }
    CancelAtRow(const CancelAtRow&) = delete;
    CancelAtRow& operator=(const CancelAtRow&) = delete;

    // Sends the run's command to the form and, once the run is held, presses the form's Cancel
    // (which must be shown and enabled); waits for the run's end (finished). False when the run
    // ended without being held where it was to be, or the Cancel could not be pressed.
    template <class View, class Form>
    bool Run(View* view, int button, int cancelButton, void (Form::*finished)())
    {
        QSignalSpy ended(view, finished);
        view->OnCmdMsg(button, nullptr);
        if (!QTest::qWaitFor([&] { return m_held || !ended.isEmpty(); }, TestWait::kBoundMs))
            return false;
        bool pressed = true;
        if (m_held) {
            auto* cancel = view->template GetDlgItem<QPushButton>(cancelButton);
            pressed = cancel && cancel->isVisible() && cancel->isEnabled();
            // The run waits for a Cancel: one not pressable is sent, and fails below.
            if (pressed)
                cancel->click();
            else
                view->OnCmdMsg(cancelButton, nullptr);
        }
        return (ended.size() == 1 || ended.wait(TestWait::kBoundMs)) && pressed;
    }

    // The run stood at the moment asked.
    bool Held() const { return m_held; }

private:
    std::atomic<bool> m_held{false};
};
