#pragma once

#include <QAbstractFileIconProvider>

// Icons and type names of the files a file dialog or a file-name completer lists, told from
// their names alone: no file is ever opened. Qt's own provider reads a file's first bytes to
// tell its type, and closing any descriptor of a file ends every POSIX lock the process holds
// on it: listing the folder of an open SQLite database would drop the program's locks on the
// database and its shared-memory file while its connections stay open.
class CQuietFileIconProvider : public QAbstractFileIconProvider
{
public:
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // The program's one provider.
    static CQuietFileIconProvider* instance();
};

// Gives every file-system model of every window the program shows (file dialogs, the print
// dialog's output-file completer) the quiet provider before the window lists anything: once,
// at application start.
void InstallQuietFileIcons();
