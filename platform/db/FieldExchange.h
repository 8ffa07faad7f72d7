#pragma once

#include <QByteArray>
#include <sql.h>

class CRecordset;

// The kinds of value a recordset member can hold; each RFX function names one.
enum class RfxKind { Text, Long, Int, Byte, Bool, Single, Double, Date, Timestamp, Binary, LongBinary };

// Passed to DoFieldExchange. The recordset runs the exchange for several operations; each
// RFX function hands its member to the recordset, which does what the operation needs.
// Helpers written on top of the RFX functions (memo text, date text) read m_nOperation to
// act after a fetch (Fixup) or before a write (MarkForUpdate).
class CFieldExchange
{
public:
    enum Operation {
        Describe,      // collect the bound fields and their members
        Fixup,         // the current row's values go into the members
        Store,         // the members go into the row buffer (after a write)
        MarkForAddNew, // members of a new record take their "not set" values
        MarkForUpdate, // the members are about to be compared and written
    };
    enum FieldType { noFieldType = -1, outputColumn = 0, param = 1 };

    CFieldExchange(Operation operation, CRecordset* recordset) : m_nOperation(operation), m_prs(recordset) {}

    void SetFieldType(int fieldType) { m_nFieldType = fieldType; }

    // Called by the RFX functions: the next bound column.
    void exchange(const char* name, RfxKind kind, void* value, int maxLength);
    // Passes over the next result column: it is not bound to any member.
    void SkipColumn() { ++m_nColumn; }

    const Operation m_nOperation;
    CRecordset* const m_prs;
    int m_nFieldType = noFieldType;
    int m_nField = 0;  // index of the next field, counted from 0
    int m_nColumn = 1; // result column of the next field, counted from 1
};

class CLongBinary;
class QDateTime;
class QString;

// Record field exchange: one call per bound column, in column order, with the column name
// in brackets. Text is exchanged up to nMaxLength characters.
void RFX_Text(CFieldExchange* pFX, const char* name, QString& value, int nMaxLength = 255,
              int nColumnType = SQL_VARCHAR, short nScale = 0);
void RFX_Long(CFieldExchange* pFX, const char* name, long& value);
void RFX_Int(CFieldExchange* pFX, const char* name, int& value);
void RFX_Byte(CFieldExchange* pFX, const char* name, unsigned char& value);
void RFX_Bool(CFieldExchange* pFX, const char* name, bool& value);
void RFX_Single(CFieldExchange* pFX, const char* name, float& value);
void RFX_Double(CFieldExchange* pFX, const char* name, double& value);
// Dates are written as the text "yyyy-mm-dd hh:mm:ss"; an invalid QDateTime is NULL.
void RFX_Date(CFieldExchange* pFX, const char* name, QDateTime& value);
void RFX_Date(CFieldExchange* pFX, const char* name, TIMESTAMP_STRUCT& value);
void RFX_Binary(CFieldExchange* pFX, const char* name, QByteArray& value, int nMaxLength = 255);
void RFX_LongBinary(CFieldExchange* pFX, const char* name, CLongBinary& value);
