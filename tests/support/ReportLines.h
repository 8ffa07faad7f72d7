#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

// Whether a report's text holds the given lines, each whole: the lines between two "..."
// entries follow one another in the text, and each such run comes after the one before it.
// On a miss `missing` names the line not found and where the search stood.
bool HasLines(const QString& text, const QStringList& lines, QString& missing);
#define VERIFY_REPORT_LINES(text, ...)                                                                       \
    do {                                                                                                     \
        QString missing_;                                                                                    \
        QVERIFY2(HasLines((text), QStringList(__VA_ARGS__), missing_), qPrintable(missing_));               \
    } while (false)
