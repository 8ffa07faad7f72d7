#pragma once

#include "Dialog.h"

#include <functional>

// "Drag/Drop Options": a new employee document's description, notes and whether it is
// linked or embedded ("ADD"), or an existing one's description and notes ("UPDATE", the
// choice shown but fixed). The caller writes the row.
class CDocOptionsDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CDocOptionsDlg(const QString& mode, QWidget* parent = nullptr);

    enum : int
    {
        IDD = 250,
        IDC_DESCRIPTION = 1200,
        IDC_NOTES = 1084,
        IDC_LINKED = 1233,
        IDC_EMBEDDED = 1234,
        IDC_ADVANCED = 1236,
    };

    QString m_strDescription;
    QString m_strNotes;
    bool m_bLinked = false;
    bool m_bLinkAllowed = true;
    bool m_bEmbedAllowed = true;
    // Whether another document of the employee already has the name.
    std::function<bool(const QString&)> m_descriptionTaken;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QString m_mode;
};
