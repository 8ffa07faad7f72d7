#include "OfficeSuite.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace OfficeSuite {

QString Program()
{
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString ConvertToPdf(const QString& document, const QString& outputFolder, QString& error)
{
    const QString program = Program();
    if (program.isEmpty()) {
        error = QStringLiteral("The letters cannot be printed directly: no office suite was found. Install "
                               "LibreOffice Writer (the package libreoffice-writer-nogui is enough).");
        return QString();
    }
    QTemporaryDir profile;
    if (!profile.isValid()) {
        error = QStringLiteral("The letters cannot be printed: no temporary folder can be made.");
        return QString();
    }
    QProcess process;
    process.start(program, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                            QStringLiteral("pdf"), QStringLiteral("--outdir"), outputFolder, document});
    const bool finished = process.waitForFinished(180000);
    const QString pdf = QDir(outputFolder).filePath(QFileInfo(document).completeBaseName() + QStringLiteral(".pdf"));
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !QFileInfo::exists(pdf)) {
        if (!finished)
            process.kill();
        error = QStringLiteral("The office suite could not convert %1 for printing.").arg(document);
        return QString();
    }
    return pdf;
}

} // namespace OfficeSuite
