#pragma once

#include <condition_variable>
#include <mutex>

// An unnamed event through which threads report their state: set or clear, waited on with
// a time-out. A manual-reset event stays set until it is reset; an auto-reset event lets
// exactly one wait through and clears itself. Safe to use from any thread.
class CEvent
{
public:
    enum Reset
    {
        ManualReset,
        AutoReset
    };

    CEvent(Reset reset, bool initiallySet);
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    void SetEvent();
    void ResetEvent();

    // Whether it is set, without taking it: an auto-reset event stays set.
    bool IsSet() const;

    // Waits up to timeoutMs milliseconds (negative: for ever) for the event; true when it
    // was set in time. An auto-reset event is cleared by the wait that takes it.
    bool Wait(int timeoutMs = -1);

private:
    const Reset m_reset;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set;
};
