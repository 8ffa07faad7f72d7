#pragma once

#include "FieldExchange.h"

#include <QString>

class CLongBinary;
class CRecordset;

// A date column exchanged as its stored text ("yyyy-mm-dd hh:mm:ss"): the empty date of the
// database (30/12/1899) reads as an empty text, and an empty text is written as NULL.
void RFX_DateText(CFieldExchange* pFX, const char* name, QString& value);

// Keeps a memo column, bound as a long binary, in step with a text member: the column's
// bytes become the text after a fetch, and the text's bytes become the column's before a
// write (NULL when the text is empty).
void RFX_MemoText(CFieldExchange* pFX, CLongBinary& column, QString& text, CRecordset* recordset);
