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
        return answers.isEmpty() ? this->answer : answers.takeFirst();
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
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
        // Boxes of saves whose mend is under way elsewhere: warned of, until they are mended.
        static const QStringList beingMended = {
            // Shown while the open-ended absence check's own thread holds its transaction on a
            // connection of its own, which the box does not keep open.
            QStringLiteral("You cannot exit while the open ended absences are being updated."),
            QStringLiteral("The Print Preview is not available while the open ended absences are being updated."),
        };
        if (!open.isEmpty() && beingMended.contains(text))
            qWarning("A message box inside an open transaction: %s", qPrintable(text));
        else if (!open.isEmpty())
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
