#pragma once

#include "OdbcStatement.h"
#include "WriteCheck.h"

#include <QMutex>
#include <QRegularExpression>
#include <QStringList>

// What the program sends to the database while one lives: every statement of every
// connection of this process but the release of its own document marks, which the end of
// a session lets through. For the deleted user's tests: once his login is found gone, his
// program sends nothing more, so all it may send is the one read of his login that finds him
// gone. The write check comes back when it goes.
class SentStatements
{
public:
    SentStatements()
    {
        sent().clear();
        OdbcStatement::SetObserver([](CDatabase&, const QString& sql, const std::vector<QVariant>&) {
            // A report's worker sends its statements from a thread of its own.
            const QMutexLocker lock(&mutex());
            if (!sql.contains(QLatin1String("DocumentMarks"), Qt::CaseInsensitive))
                sent() << sql;
        });
    }
    ~SentStatements() { WriteCheck::Install(); }
    SentStatements(const SentStatements&) = delete;
    SentStatements& operator=(const SentStatements&) = delete;

    static bool IsLoginRead(const QString& sql)
    {
        static const QRegularExpression login(QStringLiteral("FROM\\W+Users\\W+WHERE\\W+Users\\W+\\.\\W*Initials"),
                                              QRegularExpression::CaseInsensitiveOption);
        return login.match(sql).hasMatch();
    }
    static bool IsLoginLock(const QString& sql)
    {
        return sql.contains(QLatin1String("UPDATE [Users] SET [Initials] = [Initials] WHERE 1 = 0"));
    }
    // The statements sent after the first read of the login: a fault each. Those before it,
    // when it was not the first, are faults too.
    static QStringList AfterTheLoginRead()
    {
        QStringList all;
        {
            const QMutexLocker lock(&mutex());
            all = sent();
        }
        // On SQLite the ask made inside a transaction takes the write lock first (a write of
        // no row): that and its read are the one ask.
        if (all.size() > 1 && IsLoginLock(all.first()) && IsLoginRead(all.at(1)))
            all.removeFirst();
        if (!all.isEmpty() && IsLoginRead(all.first()))
            all.removeFirst();
        return all;
    }

    // Every statement sent so far.
    static QStringList All()
    {
        const QMutexLocker lock(&mutex());
        return sent();
    }

    // The statements sent after the first read of the login, whatever came before it: what a
    // program sends once it has found its user gone. Empty when it never read the login.
    static QStringList AfterTheFirstLoginRead()
    {
        const QStringList all = sent();
        for (qsizetype i = 0; i < all.size(); ++i)
            if (IsLoginRead(all.at(i)))
                return all.mid(i + 1);
        return {};
    }

private:
    static QMutex& mutex()
    {
        static QMutex statements;
        return statements;
    }
    static QStringList& sent()
    {
        static QStringList statements;
        return statements;
    }
};
