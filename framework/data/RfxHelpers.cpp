#include "RfxHelpers.h"

#include "DateFunctions.h"
#include "LongBinary.h"

void RFX_DateText(CFieldExchange* pFX, const char* name, QString& value)
{
    RFX_Text(pFX, name, value, 255, SQL_VARCHAR, 0);
    if (pFX->m_nOperation == CFieldExchange::Fixup && value == kEmptyStoredDate)
        value.clear();
}

void RFX_MemoText(CFieldExchange* pFX, CLongBinary& column, QString& text, CRecordset* /*recordset*/)
{
    switch (pFX->m_nOperation) {
    case CFieldExchange::Fixup: text = QString::fromUtf8(column.m_hData); break;
    case CFieldExchange::MarkForUpdate:
        column.m_hData = text.toUtf8();
        // An empty column is written as NULL and an unchanged one not at all: the recordset
        // compares the bytes with those it read.
        column.m_dwDataLength = column.m_hData.size();
        break;
    default: break;
    }
}
