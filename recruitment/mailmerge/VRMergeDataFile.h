#pragma once

#include "SavedFile.h"

#include <QString>

#include <optional>

// Writes the recruitment letters' merge data: one record a line, CR LF before every record
// but the first and none after the last; every field in double quotes with its inner quotes
// doubled, so that no comma, quote or line break in a value moves the fields after it. The
// header is written through the same calls as the values, in header mode.
class CVRMergeDataFile
{
public:
    enum Kind
    {
        Text = 0,
        Date = 1
    };

    // Starts the file; false when it cannot be written.
    bool Open(const QString& path);
    // Puts the file in its place, written whole; false when a write failed.
    bool Close();
    // The file and the system's reason for a failure.
    QString Reason() const { return m_file ? m_file->Reason() : QString(); }

    void SetHeaderMode(bool header) { m_bHeaderMode = header; }
    long GetFieldCount() const { return m_nFieldCount; }

    // The name in header mode, else the value; a date keeps its first ten characters.
    void WriteField(const QString& name, const QString& text, Kind kind = Text);
    void WriteNumber(const QString& name, long number, Kind kind = Text);
    void EndRecord();

    static QString Quote(const QString& text);

private:
    std::optional<CSavedFile> m_file;
    bool m_bHeaderMode = true;
    bool m_bFirstRecord = true;
    bool m_bRecordStart = true;
    long m_nFieldCount = 0;
};
