#include "SavedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// What is held back before it goes to the system in one write.
constexpr qsizetype kChunk = 64 * 1024;

} // namespace

CSavedFile::CSavedFile(const QString& path, Placement placement)
    : m_path(path), m_placement(placement), m_save(path), m_file(path)
{
}

bool CSavedFile::Fail(const QFileDevice& device)
{
    if (m_error.isEmpty())
        m_error = device.errorString();
    return false;
}

CSavedFile::~CSavedFile()
{
    // A staged copy neither put under its name nor left for the user goes with the writer.
    if (m_staged)
        Cancel();
}

QFileDevice& CSavedFile::Device()
{
    return m_direct || m_placement == Staged ? static_cast<QFileDevice&>(m_file) : m_save;
}

QFileInfoList CSavedFile::LeftStages(const QString& path)
{
    const QFileInfo target(path);
    const QFileInfo real(target.exists() ? target.canonicalFilePath() : target.absoluteFilePath());
    const QString stem = QLatin1Char('.') + real.fileName() + QLatin1Char('-');
    static const QRegularExpression random(QStringLiteral("^[0-9a-z]+$"));
    QFileInfoList left;
    for (const QFileInfo& file : real.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Time))
        if (file.fileName().startsWith(stem) && random.match(file.fileName().mid(stem.size())).hasMatch())
            left << file;
    return left;
}

bool CSavedFile::OpenStage(const QFileInfo& target, QFileDevice::Permissions permissions)
{
    // The name's own file (a link's target), replaced in one rename from beside it.
    m_target = target.exists() ? target.canonicalFilePath() : target.absoluteFilePath();
    const QFileInfo real(m_target);
    const QString stem = real.dir().filePath(QLatin1Char('.') + real.fileName() + QLatin1Char('-'));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = stem + QString::number(QRandomGenerator::global()->generate(), 36);
        if (QFile::exists(name))
            continue;
        m_file.setFileName(name);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return Fail(m_file);
        m_stage = name;
        m_staged = true;
        const QFileDevice::Permissions kept = real.exists() ? real.permissions() : permissions;
        if (kept && !m_file.setPermissions(kept)) {
            Fail(m_file);
            Cancel();
            return false;
        }
        return true;
    }
    m_error = QStringLiteral("No name beside it was free for the new file.");
    return false;
}

bool CSavedFile::Open(QFileDevice::Permissions permissions)
{
    m_error.clear();
    m_pending.clear();
    m_size = 0;
    const QFileInfo target(m_path);
    // Renaming a written copy over a device would put a plain file in its place.
    m_direct = m_placement == InPlace || (target.exists() && !target.isFile() && !target.isDir());
    m_stage.clear();
    m_staged = false;
    if (m_placement == Staged && !m_direct)
        return OpenStage(target, permissions);
    // Unbuffered: Qt's own buffer, flushed at the end, would lose the system's reason for a
    // failed write (and QSaveFile would still rename the short copy over the user's file);
    // this class keeps its own and writes it whole, checking every write.
    if (m_direct) {
        const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered;
        return (permissions ? m_file.open(mode, permissions) : m_file.open(mode)) || Fail(m_file);
    }
    if (!m_save.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(m_save);
    if (permissions && !m_save.setPermissions(permissions)) {
        Fail(m_save);
        m_save.cancelWriting();
        return false;
    }
    return true;
}

bool CSavedFile::Drain()
{
    QFileDevice& device = Device();
    // A write the system takes only in part (a disk that fills, a file-size limit) is given
    // the rest again: the write that then fails tells why.
    for (qsizetype done = 0; done < m_pending.size();) {
        const qint64 written = device.write(m_pending.constData() + done, m_pending.size() - done);
        if (written <= 0) {
            m_pending.clear();
            Fail(device);
            if (!m_direct && m_placement != Staged)
                m_save.cancelWriting();
            return false;
        }
        done += written;
    }
    m_pending.clear();
    return true;
}

bool CSavedFile::Write(const QByteArray& bytes)
{
    if (!m_error.isEmpty())
        return false;
    m_pending += bytes;
    m_size += bytes.size();
    return m_pending.size() < kChunk || Drain();
}

bool CSavedFile::Stage()
{
    bool written = m_error.isEmpty() && Drain() && (m_file.flush() || Fail(m_file));
    // On the disk before the database records it: a crash after that commit finds it whole.
    if (written && !m_direct && ::fsync(m_file.handle()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        written = false;
    }
    m_file.close();
    written = written && (m_file.error() == QFileDevice::NoError || Fail(m_file));
    if (!written && !m_direct)
        Cancel();
    return written;
}

bool CSavedFile::Commit()
{
    if (m_placement == Staged) {
        if (!m_direct && !m_staged)
            return false;
        if (m_file.isOpen() && !Stage())
            return false;
        if (m_direct)
            return true;
        m_staged = false;
        if (std::rename(QFile::encodeName(m_stage).constData(), QFile::encodeName(m_target).constData()) != 0) {
            // The whole file stays where it was written, for the caller to name.
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        return true;
    }
    const bool written = m_error.isEmpty() && Drain() && (Device().flush() || Fail(Device()));
    if (m_direct) {
        m_file.close();
        return written && (m_file.error() == QFileDevice::NoError || Fail(m_file));
    }
    if (!written) {
        m_save.cancelWriting();
        m_save.commit();
        return false;
    }
    return m_save.commit() || Fail(m_save);
}

bool CSavedFile::WriteWhole(const QString& path, const QByteArray& bytes, QString* reason,
                            QFileDevice::Permissions permissions)
{
    CSavedFile file(path);
    if (file.Open(permissions) && file.Write(bytes) && file.Commit())
        return true;
    if (reason)
        *reason = file.Reason();
    return false;
}

void CSavedFile::Cancel()
{
    m_pending.clear();
    if (m_placement == Staged && !m_direct) {
        m_file.close();
        if (m_staged)
            QFile::remove(m_stage);
        m_staged = false;
        return;
    }
    if (m_direct) {
        m_file.close();
        return;
    }
    m_save.cancelWriting();
    m_save.commit();
}

QString CSavedFile::Reason() const
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_path), m_error);
}
