#pragma once

#include <QDir>
#include <QWidget>

// A picture of a window for a person to look at, in build/screenshots, when the build folder
// is given (scripts/screenshots runs the looks tests on a real X display to keep them).
inline void KeepPicture(QWidget* window, const QString& name)
{
    const QString build = qEnvironmentVariable("PERSONNEL_BUILD_DIR");
    if (build.isEmpty())
        return;
    const QString dir = build + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    window->grab().save(dir + QLatin1Char('/') + name);
}
