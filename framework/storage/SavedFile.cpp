/*
 * Each writing goes one of two ways, chosen in Open: through a QSaveFile that replaces the name at
 * Commit, or straight into a device. Open comes first, then Write as often as needed, then Commit
 * or Cancel. The steps share m_error, where a non-empty text stops further writes and makes Commit
 * return false.
 */
#include "SavedFile.h"

#include <QDir>
#include <QFileInfo>

CSavedFile::CSavedFile(const QString& path) : m_path(path), m_save(path), m_file(path) {}

bool CSavedFile::Fail(const QFileDevice& device)
{
    // Later errors often only follow from the first, so they don't overwrite it.
    if (m_error.isEmpty())
        m_error = device.errorString();
    return false;
}

bool CSavedFile::Open(QFileDevice::Permissions permissions)
{
    m_error.clear();
    const QFileInfo target(m_path);
    // Renaming a written copy over a device would put a plain file in its place.
    m_direct = target.exists() && !target.isFile() && !target.isDir();
    if (m_direct)
        return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate) || Fail(m_file);
    if (!m_save.open(QIODevice::WriteOnly))
        return Fail(m_save);
    // Set before any byte is written, so the contents never lie under wider permissions.
    if (permissions && !m_save.setPermissions(permissions)) {
        Fail(m_save);
        m_save.cancelWriting();
        return false;
    }
    return true;
}

bool CSavedFile::Write(const QByteArray& bytes)
{
    if (!m_error.isEmpty())
        return false;
    QFileDevice& device = m_direct ? static_cast<QFileDevice&>(m_file) : m_save;
    // A short count is a failure too, not just -1.
    if (device.write(bytes) != bytes.size()) {
        Fail(device);
        if (!m_direct)
            m_save.cancelWriting();
        return false;
    }
    return true;
}

bool CSavedFile::Commit()
{
    if (m_direct) {
        // Write may only have filled a buffer, so a full device can show up first here.
        const bool flushed = m_error.isEmpty() && (m_file.flush() || Fail(m_file));
        m_file.close();
        return flushed && (m_file.error() == QFileDevice::NoError || Fail(m_file));
    }
    if (!m_error.isEmpty()) {
        // After cancelWriting, commit discards the temporary file and closes it.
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
    // Bytes a device has already taken can't be withdrawn.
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
