#pragma once

#include "ChartFixture.h"
#include "CommonDialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// The small company with its posts and jobs, and the export's save dialog answered with a
// file in a private folder.
struct OrgChartFixture : ChartFixture
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("export.txt"));
    QStringList dialogTitles;
    // The name each save dialog starts with, and its filter.
    QStringList dialogNames;

    OrgChartFixture()
    {
        // Siblings are written in the order the database keeps them: inserted in key order.
        for (const char* row : {"('Director', ' ', 1, 1)", "('Driver', 'Director', 0, 1)", "('Manager', 'Director', 2, 1)",
                                "('Clerk', 'Manager', 1, 2)", "('Mate', 'Driver', 1, 1)"})
            exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [ReportsTo], [number], [shares]) VALUES %1")
                     .arg(QLatin1String(row)));
        // Bob's job ends on the empty date; Dan's job has ended; Ian's starts later.
        for (const char* row : {"(1, #2010-01-01#, NULL, 'Director')", "(2, #2015-03-01#, #1899-12-30#, 'Manager')",
                                "(3, #2020-01-01#, #2099-12-31#, 'Clerk')", "(4, #2012-01-01#, #2020-01-01#, 'Manager')",
                                "(8, #2024-06-30#, NULL, 'Mate')", "(9, #2099-01-01#, NULL, 'Clerk')",
                                "(6, #2011-01-01#, NULL, 'Manager')"})
            exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position]) VALUES %1")
                     .arg(QLatin1String(row)));
        SetFileDialogHook([this](const FileDialogRequest& request) {
            dialogTitles << request.title;
            // The name the dialog starts on; its folder is the shared start folder's.
            dialogNames << QFileInfo(request.fileName).fileName() + QLatin1Char('|') + request.filter;
            return path;
        });
    }
    ~OrgChartFixture() { SetFileDialogHook({}); }

    QByteArray written() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray expected(const QString& name)
    {
        QFile file(QStringLiteral("%1/tests/charts/org-charts/expected/%2")
                       .arg(qEnvironmentVariable("PERSONNEL_SOURCE_DIR"), name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing " + name.toUtf8());
    }
};
