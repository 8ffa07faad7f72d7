#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>

// A file written for the user under the name he chose (a report export, an organisation
// chart, a payroll file): whole or not at all. It is written beside its name and takes the
// name only when every byte is down, so that a failed write leaves whatever the name held
// before; a device or a pipe the user names is written as it stands, never replaced. The
// first failure ends the writing and keeps the system's reason.
class CSavedFile
{
public:
    explicit CSavedFile(const QString& path);

    // Opens the file for writing; permissions, when given, are the new file's (a file of
    // personal data made for its owner alone).
    bool Open(QFileDevice::Permissions permissions = {});
    // False once a write has failed; later writes do nothing.
    bool Write(const QByteArray& bytes);
    bool Write(const QString& text) { return Write(text.toUtf8()); }
    // Puts the file in its name; false when a step failed, nothing then written under it.
    bool Commit();
    // Drops what was written; the name keeps what it held.
    void Cancel();

    // Writes bytes as the whole file in one go; false with the file and the system's reason
    // in *reason.
    static bool WriteWhole(const QString& path, const QByteArray& bytes, QString* reason,
                           QFileDevice::Permissions permissions = {});

    // The file and the system's reason for the failure.
    QString Reason() const;
    // A failure's message: what failed, then the file and the reason.
    static QString Message(const QString& lead, const QString& reason) { return lead + QStringLiteral("\n\n") + reason; }
    QString Failure(const QString& lead) const { return Message(lead, Reason()); }

private:
    bool Fail(const QFileDevice& device);

    QString m_path;
    bool m_direct = false;
    QSaveFile m_save;
    QFile m_file;
    QString m_error;
};
