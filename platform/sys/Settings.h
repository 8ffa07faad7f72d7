#pragma once

#include <QString>
#include <QVariant>

// The program's installation settings (INI file in the user's config folder): what the
// original kept in the registry or built in, such as the connection's user and password,
// program commands and export folders. Each key has the system's own default.
namespace Settings {

QVariant value(const QString& key, const QVariant& defaultValue);
// Writes the file at once; it and its folder are private to the user (0600 in 0700).
void setValue(const QString& key, const QVariant& value);
// The settings file.
QString fileName();

// The user and password the program connects to the data source with.
QString databaseUser();
QString databasePassword();

} // namespace Settings
