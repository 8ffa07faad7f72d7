#include "PrintToFile.h"

#include "SavedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// Whether the bytes are a PDF the engine wrote to its end: its cross-reference table where
// its last startxref says, then the end-of-file mark. A write that failed on the way cuts or
// shifts them.
bool isWholePdf(const QByteArray& bytes)
{
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
        return false;
    const qsizetype start = bytes.lastIndexOf("startxref");
    if (start < 0)
        return false;
    bool number = false;
    const qsizetype offset =
        bytes.mid(start + 9, bytes.size()).trimmed().split('\n').value(0).trimmed().toLongLong(&number);
    return number && offset > 0 && offset < start && bytes.mid(offset, 4) == "xref";
}

} // namespace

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
    if (m_printer.printerState() == QPrinter::Error || !isWholePdf(bytes))
        return fail(QStringLiteral("%1: the pages could not be written there in full")
                        .arg(QDir::toNativeSeparators(drawn)));
    QString reason;
    if (!CSavedFile::WriteWhole(m_name, bytes, &reason))
        return fail(reason);
    return true;
}
