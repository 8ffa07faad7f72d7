#include "Event.h"

#include <chrono>

CEvent::CEvent(Reset reset, bool initiallySet) : m_reset(reset), m_set(initiallySet) {}

void CEvent::SetEvent()
{
    {
        std::lock_guard lock(m_mutex);
        m_set = true;
    }
    if (m_reset == ManualReset)
        m_changed.notify_all();
    else
        m_changed.notify_one();
}

void CEvent::ResetEvent()
{
    std::lock_guard lock(m_mutex);
    m_set = false;
}

bool CEvent::IsSet() const
{
    std::lock_guard lock(m_mutex);
    return m_set;
}

bool CEvent::Wait(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    const auto isSet = [this] { return m_set; };
    // A poll must not wait: a timed wait of zero still sleeps in the kernel, which made a
    // worker that polls its stop events on every row many times slower than its reading.
    if (timeoutMs == 0) {
        if (!m_set)
            return false;
    } else if (timeoutMs < 0)
        m_changed.wait(lock, isSet);
    else if (!m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet))
        return false;
    if (m_reset == AutoReset)
        m_set = false;
    return true;
}
