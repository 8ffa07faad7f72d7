#pragma once

#include <QString>
#include <functional>

// Message box type flags and answers, with the values of the platform the system was
// designed on, so that calls name their flags exactly as the screens are specified.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONHAND = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONASTERISK = 0x40,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_APPLMODAL = 0x0000,
    MB_SYSTEMMODAL = 0x1000,
    MB_TASKMODAL = 0x2000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Shows a message box and returns the button pressed (IDOK, IDYES ...).
int AfxMessageBox(const QString& text, unsigned type = MB_OK, unsigned helpId = 0);

// Once the program's end is asked, answers every box standing, Qt's own among them, with the
// button that goes no further (No, Cancel, Abort; OK where it only tells). Ended unanswered, a
// box returns no button, and Qt's dialogs take that for the go-ahead of their own questions
// ("Are you sure you want to delete ...?", "... already exists. Do you want to overwrite it?").
void AnswerStandingBoxes();

// A save's span (its transaction and the checks made under its hold): while one lives on the
// thread, a box that only tells (MB_OK) waits, answered IDOK, until the outermost one ends,
// after the save's commit or rollback, so that the user reading a refusal never keeps
// other users' saves waiting. A question cannot wait: a save asks before it holds anything.
class CMessagesAfterSave
{
public:
    CMessagesAfterSave();
    ~CMessagesAfterSave();
    CMessagesAfterSave(const CMessagesAfterSave&) = delete;
    CMessagesAfterSave& operator=(const CMessagesAfterSave&) = delete;
};
// Watches the boxes of one command: Seen() once one of them named another user (their words
// for a record changed or deleted by another user, "Another user has ..."), so that the window
// whose command was refused over another user's change reads again what it shows, not only the
// row it tried.
class CAnotherUserNamedWatch
{
public:
    CAnotherUserNamedWatch();
    bool Seen() const;

private:
    unsigned long long m_named;
};
// The title every message box carries: the application's name (AfxGetAppName).
QString MessageBoxTitle();

// Tests replace the real box: the hook receives the text and flags and returns the answer
// (the title is MessageBoxTitle() at the time of the call).
// No test opens a real modal box. Pass an empty function to restore the real one.
using MessageBoxHook = std::function<int(const QString& text, unsigned type)>;
void SetMessageBoxHook(MessageBoxHook hook);
// Tests also watch every box, hooked or real, before it is shown (a box shown while the
// program holds what other users wait for fails the test).
using MessageBoxGuard = std::function<void(const QString& text)>;
void SetMessageBoxGuard(MessageBoxGuard guard);
