#pragma once

#include <QString>
#include <functional>

class QColor;
class QFileDialog;
class QPrinter;
class QWidget;

// The common dialogs, one function each. Each returns IDOK or IDCANCEL (or the chosen file
// name, empty when cancelled) and has a hook that tests set to record the call and answer it
// without opening a modal window. An empty hook restores the real dialog.

struct FileDialogRequest {
    bool open = true;          // open (true) or save as (false)
    QString title;             // empty: the toolkit's default title
    QString defaultExtension;  // without the dot, added when the typed name has none
    QString fileName;          // initial file name or path; a name without a folder, or
                               // none, is put in FileDialogStartFolder()
    QString filter;            // "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||" or Qt form
    bool overwritePrompt = true;
};
// A file of the open database (OwnDatabaseFiles.h) is refused with a message, as if cancelled.
// The hook is given the request with its start folder filled in.
QString FileDialog(const FileDialogRequest& request, QWidget* parent = nullptr);
// Where a file dialog starts: the folder of the file last chosen in any of the program's file
// dialogs, else the user's documents folder (the home folder when there is none), never the
// working folder the program happened to be started in.
QString FileDialogStartFolder();
// The folder of a file chosen in a file dialog, for the next one to start in.
void RememberFileDialogFolder(const QString& chosenFile);
// Tests: no folder chosen yet, as when the program starts.
void ForgetFileDialogFolder();
// A filter written "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||" in Qt's form, for file
// dialogs built by hand; a filter already in Qt's form is returned as it is.
QString QtFileDialogFilter(const QString& filter);
using FileDialogHook = std::function<QString(const FileDialogRequest& request)>;
void SetFileDialogHook(FileDialogHook hook);
// A file dialog's accept, reading the typed name first: a name with "*" or "?" is a filter,
// never a file's name (the dialog lists the files it matches and stays open); a name of an
// existing file that is not a plain file (a device, a pipe) is taken as it stands, without the
// default extension. Any other name goes to accept, Qt's own.
void AcceptTypedName(QFileDialog& dialog, const std::function<void()>& accept);

// Print and page set-up dialogs on the application's printer; on IDOK the printer holds
// the user's choices. An output file of the open database is refused when Print is pressed,
// before anything opens it, and the dialog stays open for another name (a hook's answer of
// one is refused as if cancelled).
int PrintDialog(QPrinter& printer, QWidget* parent = nullptr);
int PageSetupDialog(QPrinter& printer, QWidget* parent = nullptr);
using PrinterDialogHook = std::function<int(QPrinter& printer)>;
void SetPrintDialogHook(PrinterDialogHook hook);
void SetPageSetupDialogHook(PrinterDialogHook hook);

// The colour dialog, starting at the colour; on IDOK the colour is the user's choice.
int ColourDialog(QColor& colour, QWidget* parent = nullptr);
using ColourDialogHook = std::function<int(QColor& colour)>;
void SetColourDialogHook(ColourDialogHook hook);
