/*
 * Puts the tests in the place of the program's message boxes through two hooks: a recorder's hook
 * notes each box and answers it, and a guard fails the test when a box meets an open transaction.
 * The guard passes over connections registered as another user's, kept in one set that is only
 * touched under its mutex.
 */
#include "MessageBoxRecorder.h"

#include "Database.h"
#include "MessageBox.h"

#include <QSet>
#include <QTest>
#include <mutex>

namespace {

std::mutex& anotherUsersMutex()
{
    static std::mutex mutex;
    return mutex;
}

QSet<const CDatabase*>& anotherUsers()
{
    static QSet<const CDatabase*> connections;
    return connections;
}

} // namespace

MessageBoxRecorder::MessageBoxRecorder(int answer) : answer(answer)
{
    SetMessageBoxHook([this](const QString& text, unsigned type) {
        messages << text;
        flags << type;
        titles << MessageBoxTitle();
        if (whileShown)
            whileShown(text);
        // Inside the lambda, plain answer would name the constructor's parameter; this->answer
        // reads the member at each box, so a later change counts.
        return answers.isEmpty() ? this->answer : answers.takeFirst();
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    // The hook captured this, so it must not outlive the recorder.
    SetMessageBoxHook({});
}

void MessageBoxRecorder::FailBoxesInsideTransactions()
{
    SetMessageBoxGuard([](const QString& text) {
        QList<const CDatabase*> open = CDatabase::OpenTransactions();
        {
            const std::lock_guard lock(anotherUsersMutex());
            open.removeIf([](const CDatabase* db) { return anotherUsers().contains(db); });
        }
        if (!open.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("A message box inside an open transaction: ") + text), __FILE__,
                         __LINE__);
    });
}

void MessageBoxRecorder::SetAnotherUsersConnection(const CDatabase* db, bool another)
{
    const std::lock_guard lock(anotherUsersMutex());
    if (another)
        anotherUsers().insert(db);
    else
        anotherUsers().remove(db);
}

bool MessageBoxRecorder::IsAnotherUsersConnection(const CDatabase* db)
{
    const std::lock_guard lock(anotherUsersMutex());
    return anotherUsers().contains(db);
}
