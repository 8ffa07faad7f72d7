/*
 * Answers file, print and page setup requests through replaceable hooks, one for each kind of
 * dialog. With no hook set, the caller gets what a cancelled dialog would give: an empty name or
 * IDCANCEL. The parent widget is not used.
 */
#include "CommonDialogs.h"

#include "MessageBox.h"

// The real dialogs are added with the screen platform; until then the hooks answer.
namespace {
FileDialogHook& fileHook() { static FileDialogHook h; return h; }
PrinterDialogHook& printHook() { static PrinterDialogHook h; return h; }
PrinterDialogHook& pageHook() { static PrinterDialogHook h; return h; }
} // namespace

// An empty hook brings back the cancelled answer.
void SetFileDialogHook(FileDialogHook hook) { fileHook() = std::move(hook); }
void SetPrintDialogHook(PrinterDialogHook hook) { printHook() = std::move(hook); }
void SetPageSetupDialogHook(PrinterDialogHook hook) { pageHook() = std::move(hook); }

QString FileDialog(const FileDialogRequest& request, QWidget*)
{
    return fileHook() ? fileHook()(request) : QString();
}

int PrintDialog(QPrinter& printer, QWidget*)
{
    return printHook() ? printHook()(printer) : IDCANCEL;
}

int PageSetupDialog(QPrinter& printer, QWidget*)
{
    return pageHook() ? pageHook()(printer) : IDCANCEL;
}
