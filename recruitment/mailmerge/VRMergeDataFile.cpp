/*
 * Builds the merge file field by field: WriteField puts the separator before each value, going by
 * flags that Open resets and EndRecord moves on, and Close commits the result.
 */
#include "VRMergeDataFile.h"

bool CVRMergeDataFile::Open(const QString& path)
{
    // Working files of the program's own naming ("VRMerge.txt" beside a shared database): never
    // written through a link planted at the name.
    m_file.emplace(path, CSavedFile::Fixed);
    m_bHeaderMode = true;
    m_bFirstRecord = true;
    m_bRecordStart = true;
    m_nFieldCount = 0;
    return m_file->Open();
}

bool CVRMergeDataFile::Close()
{
    // Needs an earlier Open, before which m_file is empty.
    return m_file->Commit();
}

QString CVRMergeDataFile::Quote(const QString& text)
{
    QString quoted = text;
    // The value a"b is written as "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void CVRMergeDataFile::WriteField(const QString& name, const QString& text, Kind kind)
{
    if (m_bRecordStart) {
        if (!m_bFirstRecord)
            m_file->Write(QByteArray("\r\n"));
        m_nFieldCount = 1;
    } else {
        m_file->Write(QByteArray(","));
        ++m_nFieldCount;
    }
    const QString value = m_bHeaderMode ? name : (kind == Date ? text.left(10) : text);
    m_file->Write(Quote(value));
    m_bRecordStart = false;
}

void CVRMergeDataFile::WriteNumber(const QString& name, long number, Kind kind)
{
    WriteField(name, m_bHeaderMode ? QString() : QString::number(number), kind);
}

void CVRMergeDataFile::EndRecord()
{
    // Nothing is written here: the line break waits for the next record's first field.
    m_bFirstRecord = false;
    m_bRecordStart = true;
}
