#pragma once

#include <QStringList>
#include <functional>

class CDatabase;

// Answers every message box while it lives, instead of the real box, and keeps the texts
// shown, their type flags and titles, in order. The answer can be changed between boxes,
// or queued for a run of boxes.
class MessageBoxRecorder
{
public:
    explicit MessageBoxRecorder(int answer = 1 /* IDOK */);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    QStringList messages;
    QList<unsigned> flags;
    QStringList titles;
    int answer;
    // Answers for the next boxes in turn, before falling back to answer.
    QList<int> answers;
    // Run with each text while its box stands, before it is answered: what another user does
    // while the user reads it.
    std::function<void(const QString& text)> whileShown;

    // From then on every message box, recorded or not, fails the running test when a
    // transaction of the program's opened on the box's thread is open: the user would keep
    // every other user's save waiting while he reads. Installed by the tests' main.
    static void FailBoxesInsideTransactions();
    // A connection that stands for another user (a test's lock held meanwhile): his open
    // transaction is none of the program's.
    static void SetAnotherUsersConnection(const CDatabase* db, bool anotherUsers);
    static bool IsAnotherUsersConnection(const CDatabase* db);
};
