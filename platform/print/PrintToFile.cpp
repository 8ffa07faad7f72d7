#include "PrintToFile.h"

#include "PdfFile.h"
#include "SavedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

CPrintToFile::CPrintToFile(QPrinter& printer) : m_printer(printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    m_name = printer.outputFileName();
    // Named for the running program, as its other temporary files: what a killed program
    // left is removed at the next start, what it has at its end.
    m_folder = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(
        QStringLiteral("VPM-%1-print-XXXXXX").arg(QCoreApplication::applicationPid())));
    printer.setOutputFileName(m_folder->isValid() ? m_folder->filePath(QStringLiteral("pages.pdf")) : QString());
}

CPrintToFile::~CPrintToFile()
{
    if (!m_name.isEmpty())
        m_printer.setOutputFileName(m_name);
}

bool CPrintToFile::Commit(QString* failure)
{
    if (m_name.isEmpty())
        return true;
    const QString lead = QStringLiteral("The pages could not be printed to %1; it was left as it was.")
                             .arg(QDir::toNativeSeparators(m_name));
    auto fail = [&](const QString& reason) {
        if (failure)
            *failure = CSavedFile::Message(lead, reason);
        return false;
    };
    if (!m_folder->isValid())
        return fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_folder->path()), m_folder->errorString()));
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
