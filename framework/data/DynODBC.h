#pragma once

#include "BaseSet.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// One result column of a CDynODBC set. The storage kind numbers are fixed: callers read the
// storage pointer by kind.
//  1 bool (SQL_BIT)            2 unsigned char (SQL_TINYINT)   3 int (SQL_SMALLINT)
//  4 long (SQL_INTEGER)        6 float (SQL_REAL)              7 double (SQL_FLOAT, SQL_DOUBLE)
//  9 QByteArray (binary, at most 255 bytes)
// 10 QString (char, varchar, numeric, decimal: numbers of those types are held as text)
// 11 CLongBinary (long text and long binary)
// 15 TIMESTAMP_STRUCT (date, time, timestamp)
//  0 no storage: the column is not exchanged (SQL_BIGINT among others)
struct CDynColumnInfo {
    QString m_strName; // "[" + name + "]"
    short m_nSQLType = 0;
    unsigned int m_nColumnSize = 0;
    short m_nDecimalDigits = 0;
    short m_nNullable = 0;
    void* m_pStorage = nullptr;
    int m_nStorageKind = 0;
    int m_nColumn = 0;

    QByteArray m_name; // the bracketed name as the exchange passes it
};

// A recordset whose columns are found when it opens: the screen designer's fields, the
// payroll export and reports whose columns only the database fixes. Values are read and
// written as text by column number, between an open and the next close.
class CDynODBC : public CBaseSet
{
public:
    explicit CDynODBC(CDatabase* database = nullptr);
    ~CDynODBC() override;

    void SetSQL(const QString& sql) { m_strSQL = sql; }
    void SetConnect(const QString& connect) { m_strConnect = connect; }
    int GetColumnCount() const { return m_nColumns; }
    CDynColumnInfo* GetColumn(int column);

    // allowLongBinary lets a long column be read (or written) as text. A text that is not a
    // value of the column's type is refused with the reason, and the column keeps its value.
    bool GetFieldText(int column, QString& text, bool allowLongBinary);
    bool SetFieldText(int column, const QString& text, QString* reason, bool allowLongBinary);

    // Whether a text is a number a column of the SQL type holds whole (an empty text holds
    // none), or for a yes/no column yes or no (TRUE, Yes, Y, 1 or FALSE, No, N, 0, in any
    // case), or for a date column a date as SetFieldText reads it (ReadDateTimeText; never a
    // blank text); a column of another type takes any text here. False with the reason when not.
    static bool CheckNumberText(short sqlType, const QString& text, QString* reason);
    // Whether the text is one of a yes/no column's words, and which answer; none for any other.
    static std::optional<bool> YesNoText(const QString& text);

    void Close() override;
    QString GetDefaultConnect() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

protected:
    void PreBindFields() override;

private:
    void freeColumns();

    int m_nColumns = 0;
    std::vector<CDynColumnInfo> m_columns;
    QString m_strSQL;
    QString m_strConnect;
};
