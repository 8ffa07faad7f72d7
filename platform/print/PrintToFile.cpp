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
    QFile file(drawn);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(drawn), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (m_printer.printerState() == QPrinter::Error || !PdfFile::IsWhole(bytes))
        return fail(QStringLiteral("%1: the pages could not be written there in full")
                        .arg(QDir::toNativeSeparators(drawn)));
    QString reason;
    if (!CSavedFile::WriteWhole(m_name, bytes, &reason))
        return fail(reason);
    return true;
}
