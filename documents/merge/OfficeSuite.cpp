#include "OfficeSuite.h"

#include "PdfFile.h"
#include "TemporaryFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <sys/prctl.h>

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

namespace {

constexpr int kRestart = 81;

// The office program itself rather than its launcher, which starts it as a process of its
// own: only a direct child can be made to end with the program.
QString converter(const QString& program)
{
    const QFileInfo launcher(QFileInfo(program).canonicalFilePath());
    const QString office = launcher.dir().filePath(launcher.fileName() + QStringLiteral(".bin"));
    return QFileInfo(office).isExecutable() ? office : program;
}

} // namespace

QString ConvertToPdf(const QString& document, const QString& outputFolder, QString& error, int leastPages,
                     const Stop& stop)
{
    const QString program = Program();
    if (program.isEmpty()) {
        error = QStringLiteral("The letters cannot be printed directly: no office suite was found. Install "
                               "LibreOffice Writer (the package libreoffice-writer-nogui is enough).");
        return QString();
    }
    QTemporaryDir profile(TemporaryFiles::Template(QStringLiteral("office-XXXXXX")));
    if (!profile.isValid()) {
        error = QStringLiteral("The letters cannot be printed: no temporary folder can be made.");
        return QString();
    }
    // The office program's own temporary files (it keeps some after a kill) go into the
    // profile folder, and with it.
    const QString ownTemp = QDir(profile.path()).filePath(QStringLiteral("tmp"));
    QDir().mkdir(ownTemp);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), ownTemp);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A conversion of personal letters does not outlive the program, however it ends.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    bool finished = false;
    bool stopped = false;
    // The office program asks to be started again once it has made a new profile (what its
    // launcher does for it).
    for (int attempt = 0; attempt < 2; ++attempt) {
        process.start(converter(program),
                      {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                       QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                       QStringLiteral("pdf"), QStringLiteral("--outdir"), outputFolder, document});
        // No clock cuts it short: its end, or the caller's stop.
        while (!(finished = process.waitForFinished(100)) && process.state() != QProcess::NotRunning)
            if (stop && stop()) {
                stopped = true;
                break;
            }
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != kRestart)
            break;
    }
    const QString pdf = QDir(outputFolder).filePath(QFileInfo(document).completeBaseName() + QStringLiteral(".pdf"));
    if (stopped) {
        process.kill();
        process.waitForFinished();
        QFile::remove(pdf);
        error.clear();
        return QString();
    }
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !QFileInfo::exists(pdf)) {
        if (!finished)
            process.kill();
        // Its first line says what went wrong; what follows (a stack trace) is for the log.
        const QStringList said = QString::fromLocal8Bit(process.readAll()).trimmed().split(QLatin1Char('\n'));
        if (said.size() > 1)
            qWarning("The office suite, converting %s: %s", qPrintable(document),
                     qPrintable(said.join(QLatin1Char('\n'))));
        error = QStringLiteral("The office suite could not convert %1 for printing.").arg(document) +
                (said.first().trimmed().isEmpty() ? QString() : QStringLiteral("\n\n") + said.first().trimmed());
        QFile::remove(pdf);
        return QString();
    }
    // The office suite's PDF goes to the printer only whole, every letter in it.
    QFile file(pdf);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const int pages = PdfFile::PageCount(bytes);
    if (!PdfFile::IsWhole(bytes) || pages < leastPages) {
        error = QStringLiteral("The office suite's PDF of %1 is not whole, so nothing was printed.\n\n%2: %3")
                    .arg(document, QDir::toNativeSeparators(pdf),
                         file.error() != QFileDevice::NoError
                             ? file.errorString()
                             : !PdfFile::IsWhole(bytes)
                                   ? QStringLiteral("it was not written to its end")
                                   : QStringLiteral("%1 %2 of at least %3")
                                         .arg(pages)
                                         .arg(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages"))
                                         .arg(leastPages));
        file.close();
        QFile::remove(pdf);
        return QString();
    }
    QFile::setPermissions(pdf, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return pdf;
}

QString ConvertToPdfShowingProgress(QWidget* parent, const QString& document, const QString& outputFolder,
                                    QString& error, int leastPages)
{
    QProgressDialog progress(QStringLiteral("Converting the letters for printing. A long document may take some "
                                            "minutes; Cancel stops it, and nothing is printed."),
                             QStringLiteral("Cancel"), 0, 0, parent);
    progress.setWindowTitle(QStringLiteral("Printing Letters"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.show();
    // The Cancel is to be pressed: no wait cursor over it.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const QString pdf = ConvertToPdf(document, outputFolder, error, leastPages, [&progress] {
        QApplication::processEvents();
        return progress.wasCanceled();
    });
    QApplication::restoreOverrideCursor();
    return pdf;
}

} // namespace OfficeSuite
