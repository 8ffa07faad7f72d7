#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Letters merged from a template made in an ordinary office suite: an OpenDocument text
// (.odt) whose database fields, or an Office Open XML document (.docx) whose MERGEFIELD
// fields, name columns of a merge data file. The result holds one copy of the template's
// body per record, a page break between copies, in the template's own format. A field that
// names no column of the data stays as it was, visible, rather than vanishing.
class CMergeDocument
{
public:
    // The header and the records of a merge data file as the program writes them: comma
    // separated, quoted values with doubled quotes, line breaks allowed inside quotes.
    // False when the file cannot be read.
    static bool ReadDataFile(const QString& path, QStringList& names, QList<QStringList>& records);

    // Merges into outputPath; an empty answer on success, else what went wrong, for the user.
    static QString Merge(const QString& templatePath, const QStringList& names, const QList<QStringList>& records,
                         const QString& outputPath);

    // Whether the bytes are a letter template the merge can read, an "odt" or "docx" file by
    // its suffix.
    static bool IsLetterTemplate(const QByteArray& letter, const QString& suffix, QString* refusal = nullptr);
    // The same for a template held in memory, an "odt" or "docx" file by its suffix: the
    // merged document's bytes in merged.
    static QString MergeBytes(const QByteArray& letter, const QString& suffix, const QStringList& names,
                              const QList<QStringList>& records, QByteArray& merged);
};
