#pragma once

#include "Dialog.h"

// "Standard Document": the name of a new personnel standard document, unique among them,
// and its document group (the groups in use). Given a name and group, it shows them.
class CStdDocNameDlg : public CDialog
{
public:
    explicit CStdDocNameDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 316,
        IDC_NAME = 1162,
        IDC_TYPE = 1399,
    };

    QString m_strName;
    QString m_strType;

    // The groups a document may be given; none means no document can be named yet.
    static QStringList GroupsInUse();

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
