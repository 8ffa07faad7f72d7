#pragma once

// Shows the wait cursor for as long as it lives, on every path out of the scope.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Shows it again after a message box took it away.
    void Restore();

private:
    bool m_shown;
};
