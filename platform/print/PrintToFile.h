#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QTemporaryDir;

// A print to a PDF file, whole or not at all. Qt's PDF engine cuts the file when the first
// page starts and takes no notice of a write that fails, so the pages are drawn into a
// private file instead; once every page is drawn, that file is checked whole and written
// under the chosen name by the shared writer, so that a job that ends early, a full disk or
// a file-size limit leaves whatever the name held. A print on a printer is left as it is.
class CPrintToFile
{
public:
    // Points the printer at the private file when it prints to a file.
    explicit CPrintToFile(QPrinter& printer);
    // Gives the printer its file name again; a drawn file not yet put under it goes.
    ~CPrintToFile();
    CPrintToFile(const CPrintToFile&) = delete;
    CPrintToFile& operator=(const CPrintToFile&) = delete;

    // Begins the painter on the printer. False when the pages cannot be drawn, with the
    // message that says why (the file or the private folder that could not be made, and the
    // reason) when there is one; a private folder not made leaves the printer naming the
    // chosen file, never a printer, and nothing is drawn.
    bool Begin(QPainter& painter, QString* failure);

    // After the painter ended, every page drawn: puts the pages under the chosen name.
    // False, with the message that says why (the file and the reason), when they cannot be.
    bool Commit(QString* failure);
    // The same, with the checking and writing of the files handed to run, which does it (on
    // another thread, say) and returns what it returned; nothing but files is touched there.
    bool Commit(QString* failure, const std::function<bool(const std::function<bool()>&)>& run);

private:
    bool ready(QString* failure) const;
    QString message(const QString& reason) const;
    static QString cut(const QString& drawn);
    // Checks the drawn file whole and writes it under the chosen name; false with the reason.
    bool putInPlace(const QString& drawn, QString* reason) const;

    QPrinter& m_printer;
    QString m_name;
    QString m_parent; // where the private folder is made
    std::unique_ptr<QTemporaryDir> m_folder;
};
