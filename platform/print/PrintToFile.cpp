#include "PrintToFile.h"

#include "PdfFile.h"
#include "SavedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

CPrintToFile::CPrintToFile(QPrinter& printer) : m_printer(printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    m_name = printer.outputFileName();
    // Named for the running program, as its other temporary files: what a killed program
    // left is removed at the next start, what it has at its end.
    m_parent = QDir::tempPath();
    m_folder = std::make_unique<QTemporaryDir>(QDir(m_parent).filePath(
        QStringLiteral("VPM-%1-print-XXXXXX").arg(QCoreApplication::applicationPid())));
    if (m_folder->isValid())
        printer.setOutputFileName(m_folder->filePath(QStringLiteral("pages.pdf")));
}

CPrintToFile::~CPrintToFile()
{
    if (!m_name.isEmpty())
        m_printer.setOutputFileName(m_name);
}

QString CPrintToFile::message(const QString& reason) const
{
    return CSavedFile::Message(QStringLiteral("The pages could not be printed to %1; it was left as it was.")
                                   .arg(QDir::toNativeSeparators(m_name)),
                               reason);
}

bool CPrintToFile::ready(QString* failure) const
{
    if (m_name.isEmpty() || m_folder->isValid())
        return true;
    // A folder that was not made has no path of its own: the folder it was to be made in is
    // the one to name.
    if (failure)
        *failure = message(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_parent), m_folder->errorString()));
    return false;
}

bool CPrintToFile::Begin(QPainter& painter, QString* failure)
{
    if (!ready(failure))
        return false;
    if (painter.begin(&m_printer))
        return true;
    Commit(failure);
    return false;
}

bool CPrintToFile::Commit(QString* failure)
{
    return Commit(failure, [](const std::function<bool()>& work) { return work(); });
}

bool CPrintToFile::Commit(QString* failure, const std::function<bool(const std::function<bool()>&)>& run)
{
    if (m_name.isEmpty())
        return true;
    if (!ready(failure))
        return false;
    auto fail = [&](const QString& reason) {
        if (failure)
            *failure = message(reason);
        return false;
    };
    const QString drawn = m_printer.outputFileName();
    if (m_printer.printerState() == QPrinter::Error)
        return fail(cut(drawn));
    // Only files are touched from here on, so the run may take it off the window's thread.
    QString reason;
    if (run([&] { return putInPlace(drawn, &reason); }))
        return true;
    return fail(reason);
}

QString CPrintToFile::cut(const QString& drawn)
{
    return QStringLiteral("%1: the pages could not be written there in full")
        .arg(QDir::toNativeSeparators(drawn));
}

bool CPrintToFile::putInPlace(const QString& drawn, QString* reason) const
{
    QFile file(drawn);
    auto unread = [&] {
        *reason = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(drawn), file.errorString());
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return unread();
    if (!PdfFile::IsWhole(file)) {
        *reason = cut(drawn);
        return false;
    }
    if (!file.seek(0))
        return unread();
    // Copied a piece at a time: a print of many thousand pages is a file of hundreds of MB.
    constexpr qint64 kPiece = 1 << 20;
    CSavedFile saved(m_name);
    if (!saved.Open()) {
        *reason = saved.Reason();
        return false;
    }
    while (!file.atEnd()) {
        const QByteArray piece = file.read(kPiece);
        if (piece.isEmpty()) {
            saved.Cancel();
            return unread();
        }
        if (!saved.Write(piece))
            break;
    }
    if (saved.Commit())
        return true;
    *reason = saved.Reason();
    return false;
}
