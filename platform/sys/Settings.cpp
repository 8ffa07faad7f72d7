#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// The file holds the connection's password: it and its folder are the user's alone,
// whatever the umask (also when an older version left them readable).
void makePrivate(const QSettings& settings)
{
    const QFileInfo file(settings.fileName());
    QDir().mkpath(file.absolutePath());
    QFile::setPermissions(file.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (file.exists())
        QFile::setPermissions(file.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner);
}

QSettings& store()
{
    static QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("personnel"),
                              QStringLiteral("personnel"));
    static const bool madePrivate = (makePrivate(settings), true);
    Q_UNUSED(madePrivate);
    return settings;
}

} // namespace

QVariant Settings::value(const QString& key, const QVariant& defaultValue)
{
    return store().value(key, defaultValue);
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    QSettings& settings = store();
    settings.setValue(key, value);
    // Written now, so that the new file gets its permissions before anything else happens.
    settings.sync();
    makePrivate(settings);
}

QString Settings::fileName()
{
    return store().fileName();
}

QString Settings::databaseUser()
{
    return value(QStringLiteral("Database/User"), QStringLiteral("Personnel")).toString();
}

QString Settings::databasePassword()
{
    return value(QStringLiteral("Database/Password"), QStringLiteral("PARSNIPS")).toString();
}
