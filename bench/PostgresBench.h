#pragma once

#include "DataSource.h"
#include "Database.h"
#include "Settings.h"

#include <QCoreApplication>
#include <functional>

namespace PostgresBench {

// While scripts/pg-up runs (PERSONNEL_PG_PORT set): a database of the bench's own on that
// cluster, its connect string given to run, dropped afterwards (also when the run throws).
// Nothing otherwise.
inline void Run(const QString& bench, const std::function<void(const QString& connect)>& run)
{
    const int port = qEnvironmentVariableIntValue("PERSONNEL_PG_PORT");
    if (port == 0)
        return;
    const QString name = QStringLiteral("%1_%2").arg(bench).arg(QCoreApplication::applicationPid());
    // The password scripts/pg-up made for the cluster's run, else the setting's.
    const QString runPassword = qEnvironmentVariable("PERSONNEL_PG_PASSWORD");
    const QString password = runPassword.isEmpty() ? Settings::databasePassword() : runPassword;
    const auto pg = [port, password](const QString& database) {
        return DataSource::connectString(DataSource::postgresOptions(QStringLiteral("127.0.0.1"), port, database),
                                         Settings::databaseUser(), password);
    };
    const auto admin = [&](const QString& sql) {
        CDatabase server;
        server.OpenEx(pg(QStringLiteral("postgres")));
        server.ExecuteSQL(sql);
    };
    admin(QStringLiteral("CREATE DATABASE %1").arg(name));
    // The database goes whether or not the run measured.
    try {
        run(pg(name));
    } catch (...) {
        admin(QStringLiteral("DROP DATABASE %1").arg(name));
        throw;
    }
    admin(QStringLiteral("DROP DATABASE %1").arg(name));
}

} // namespace PostgresBench
