#pragma once

#include "Dialog.h"
#include "OleContainer.h"

#include <optional>

// "Insert Object": a new document of a kind the program can create empty, or a file, kept
// in the database (embedded) or, where the caller allows it, only linked by its path.
class CInsertObjectDlg : public CDialog
{
    Q_OBJECT
public:
    enum Flags : unsigned
    {
        SelectCreateFromFile = 1, // start on the file choice instead of a new document
        DisableLink = 2,
    };
    explicit CInsertObjectDlg(unsigned flags = 0, QWidget* parent = nullptr);

    enum : int
    {
        IDD = 9400,
        IDC_CREATE_NEW = 2001,
        IDC_CREATE_FROM_FILE = 2002,
        IDC_TYPES = 2003,
        IDC_FILE = 2004,
        IDC_BROWSE = 2005,
        IDC_LINK = 2006,
    };

    bool m_bCreateNew = true;
    QString m_strType; // the chosen kind of new document
    QString m_strFile;
    bool m_bLink = false;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The item the choice makes: a new empty document, the file's bytes, or a link to it;
    // none when the file cannot be read (the caller says the item could not be made).
    std::optional<COleItem> CreateItem() const;
    // The item a file makes: linked by its path, or its bytes (a package when the desktop
    // does not know its kind); none when it cannot be read.
    static std::optional<COleItem> ItemFromFile(const QString& path, bool link);

private:
    void UpdateChoice();
    void OnBrowse();

    unsigned m_flags;
};
