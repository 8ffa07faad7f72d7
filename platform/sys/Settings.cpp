#include "Settings.h"

#include <QSettings>

namespace {

QSettings& store()
{
    static QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("personnel"),
                              QStringLiteral("personnel"));
    return settings;
}

} // namespace

QVariant Settings::value(const QString& key, const QVariant& defaultValue)
{
    return store().value(key, defaultValue);
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    store().setValue(key, value);
}

QString Settings::databaseUser()
{
    return value(QStringLiteral("Database/User"), QStringLiteral("Personnel")).toString();
}

QString Settings::databasePassword()
{
    return value(QStringLiteral("Database/Password"), QStringLiteral("PARSNIPS")).toString();
}
