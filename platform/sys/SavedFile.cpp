#include "SavedFile.h"

#include <QDir>
#include <QFileInfo>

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

QFileDevice& CSavedFile::Device()
{
    return m_direct ? static_cast<QFileDevice&>(m_file) : m_save;
}

bool CSavedFile::Open(QFileDevice::Permissions permissions)
{
    m_error.clear();
    m_pending.clear();
    m_size = 0;
    const QFileInfo target(m_path);
    // Renaming a written copy over a device would put a plain file in its place.
    m_direct = m_placement == InPlace || (target.exists() && !target.isFile() && !target.isDir());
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
            if (!m_direct)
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

bool CSavedFile::Commit()
{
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
