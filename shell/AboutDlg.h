#pragma once

#include "Dialog.h"

class CKybApp;

// The About box: the program's version with the database's version and build, the platform
// it runs on, and where the database is.
class CAboutDlg : public CDialog
{
public:
    explicit CAboutDlg(CKybApp& app, QWidget* parent = nullptr);
    bool OnInitDialog() override;

private:
    CKybApp& m_app;
};
