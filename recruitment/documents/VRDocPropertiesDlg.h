#pragma once

#include "Dialog.h"

#include <functional>

// "Document Properties": a recruitment document's description and notes, and (shown only
// for a stored document, never changed) whether it is linked or embedded.
class CVRDocPropertiesDlg : public CDialog
{
public:
    explicit CVRDocPropertiesDlg(const QString& mode, QWidget* parent = nullptr);

    enum : int
    {
        IDD = 454,
        IDC_DESCRIPTION = 1200,
        IDC_LINKED = 1233,
        IDC_EMBEDDED = 1234,
        IDC_NOTES = 1084,
        IDC_ADVANCED = 1236,
    };

    QString m_strDescription;
    QString m_strNotes;
    bool m_bLinked = false;
    // Whether the description names another document of the same owner; asked on OK.
    std::function<bool(const QString&)> m_descriptionTaken;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool IsChanged() const { return m_bChanged; }

private:
    QString m_mode;
    bool m_bChanged = false;
};
