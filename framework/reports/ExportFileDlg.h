#pragma once

#include "TemplateWnd.h"

#include <QFileDialog>
#include <functional>

// Flags of the file dialog, with the values of the platform the screens were designed on.
enum : unsigned
{
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_ENABLETEMPLATE = 0x40
};

// The save dialog of a report export: the file dialog with the check boxes of template 271
// below its own controls. A box's click is read into its member at once, because pressing
// Save runs no data exchange. The extension added to a name typed without one is that of
// the chosen file type; a device or a pipe is taken by its own name, and a name with a
// wildcard filters the list.
class CExportFileDlg : public QFileDialog, public CTemplateWnd
{
    Q_OBJECT
public:
    CExportFileDlg(bool open, const QString& defaultExtension, const QString& fileName, unsigned flags,
                   const QString& filter, QWidget* parent = nullptr);

    int m_bIncludeColumnTitles = 0;      // check box 1264
    int m_bIncludeSelectionCriteria = 1; // check box 1265

    void SetTitle(const QString& title) { setWindowTitle(title); }
    // IDOK when the user saves, else IDCANCEL; a file of the open database is refused with a
    // message. The chosen folder is where the next file dialog starts.
    int DoModal();
    QString GetPathName() const { return m_strPathName; }
    // The chosen file type, 1 for the filter's first.
    int GetFilterIndex() const { return m_nFilterIndex; }

    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnIncludeColumnTitles();
    virtual void OnIncludeSelectionCriteria();

    // Tests answer the dialog in place of the user: they may click its boxes, choose a
    // file and a type, and return IDOK or IDCANCEL. An empty hook restores the dialog.
    using Hook = std::function<int(CExportFileDlg& dialog)>;
    static void SetHook(Hook hook);
    void SetPathName(const QString& path) { m_strPathName = path; }
    void SetFilterIndex(int index);

protected:
    void accept() override;

private:
    QString m_strPathName;
    int m_nFilterIndex = 1;
};
