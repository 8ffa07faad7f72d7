#pragma once

#include "DataExchange.h"
#include "MessageBox.h"

#include <QString>

// A refusal of a training window's rules: a plain box, then the focus on the field, whose
// text stays as typed.
[[noreturn]] inline void Refuse(CDataExchange* pDX, int field, const QString& text)
{
    AfxMessageBox(text, MB_OK);
    pDX->PrepareEditCtrl(field);
    pDX->Fail();
}
