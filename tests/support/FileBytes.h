#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A test's own small files, read and written whole.
namespace FileBytes {

// The file's bytes; "(unread)" when it cannot be read, which no test writes.
inline QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unread)");
}

inline bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace FileBytes
