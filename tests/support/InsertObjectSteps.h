#pragma once

#include "InsertObjectDlg.h"
#include "ModalScript.h"

#include <QTest>

// The insert-object dialog on a file, embedded or linked, or on a new document of the first
// kind the program can make.
inline ModalScript::Step insertFile(const QString& path, bool link = false)
{
    return [path, link](CDialog* dialog) {
        QVERIFY(qobject_cast<CInsertObjectDlg*>(dialog));
        dialog->CheckRadioButton(CInsertObjectDlg::IDC_CREATE_NEW, CInsertObjectDlg::IDC_CREATE_FROM_FILE,
                                 CInsertObjectDlg::IDC_CREATE_FROM_FILE);
        dialog->SetDlgItemText(CInsertObjectDlg::IDC_FILE, path);
        dialog->CheckDlgButton(CInsertObjectDlg::IDC_LINK, link ? 1 : 0);
        pressOk(dialog);
    };
}

inline ModalScript::Step insertNew()
{
    return [](CDialog* dialog) {
        QVERIFY(qobject_cast<CInsertObjectDlg*>(dialog));
        dialog->CheckRadioButton(CInsertObjectDlg::IDC_CREATE_NEW, CInsertObjectDlg::IDC_CREATE_FROM_FILE,
                                 CInsertObjectDlg::IDC_CREATE_NEW);
        pressOk(dialog);
    };
}
