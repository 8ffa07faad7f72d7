#pragma once

#include "ColumnKind.h"
#include "FieldExchange.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

class CDatabase;
class OdbcStatement;

// A set of rows of one query with one bound member per column, exchanged by the derived
// class's DoFieldExchange. Rows are read through a forward-only cursor; dynasets and
// snapshots keep the rows they have read so that they can move back. Updates go to the
// table named after FROM: an UPDATE of the changed columns (a DELETE) whose WHERE names the
// row's key and the values it had when it was read, so that a row another user changed or
// deleted meanwhile is reported, never overwritten. After AddNew and Update the new row is
// the current one.
class CRecordset
{
public:
    enum OpenType { dynaset = 0, snapshot = 3, forwardOnly = 4, useDefaultType = 0xFFFFFFFF };
    enum OpenOptions : unsigned {
        none = 0,
        readOnly = 0x0004,
        appendOnly = 0x0008,
        skipDeletedRecords = 0x0010,
    };
    enum EditMode { noMode, edit, addnew };

    explicit CRecordset(CDatabase* database = nullptr);
    virtual ~CRecordset();
    CRecordset(const CRecordset&) = delete;
    CRecordset& operator=(const CRecordset&) = delete;

    // sql: empty for GetDefaultSQL; a statement beginning with SELECT; or a table name with
    // an optional where/order clause, expanded to a SELECT of the bound columns. Throws
    // CDBException.
    virtual bool Open(unsigned openType = useDefaultType, const QString& sql = QString(), unsigned options = none);
    virtual void Close();
    bool IsOpen() const;
    // A condition that names the current row's key, for a set that reads only some columns of
    // a row (the designed fields): its writes then reach that row alone, not every row whose
    // columns hold the same values. Kept across Close and Open; the system's SQL, values: those
    // of its ? markers.
    void SetRowCondition(const QString& condition, const std::vector<QVariant>& values = {})
    {
        m_rowCondition = condition;
        m_rowConditionValues = values;
    }

    virtual QString GetDefaultConnect();
    virtual QString GetDefaultSQL();
    virtual void DoFieldExchange(CFieldExchange* pFX);

    bool IsBOF() const { return m_bBOF; }
    bool IsEOF() const { return m_bEOF; }
    bool IsDeleted() const;
    void MoveNext();
    void MovePrev();
    void MoveFirst();
    void MoveLast();
    // Rows read so far (all rows once the end has been reached).
    long GetRecordCount() const;
    bool Requery();

    bool CanUpdate() const;
    bool CanAppend() const;
    void AddNew();
    void Edit();
    // Writes the record; false when nothing had changed. Throws CDBException and stays in
    // its edit mode, with the members as they were, when the database refuses.
    bool Update();
    // Update for a save whose record stands for its rows too: an edited row with no changed
    // column is still found as read and held until the transaction ends, so that a save that
    // writes only the record's rows refuses a record another user changed or deleted
    // meanwhile (thrown as a changed row is). Still false when no column changed.
    bool UpdateAsRead();
    // An edited row, before any member is changed, found still holding every value as read and
    // held until the transaction ends, as UpdateAsRead finds it; one another user changed or
    // deleted meanwhile throws as a changed row does. It stays in its edit mode.
    void HoldEditedRowAsRead();
    void Delete();
    void CancelUpdate();
    // The transaction that held the last Update of an edited row was rolled back: the current
    // row is again the row as read before that write, so that a save tried again writes the
    // change again and finds the row by what it still holds. Nothing once another AddNew or
    // Edit has begun.
    void UndoUpdate();
    EditMode GetEditMode() const { return m_editMode; }

    // pv is a bound member, or nullptr for every field.
    bool IsFieldNull(const void* pv) const;
    void SetFieldNull(const void* pv, bool isNull = true);
    bool IsFieldDirty(const void* pv) const;
    void SetFieldDirty(const void* pv, bool isDirty = true);

    QString GetSQL() const { return m_strSQL; }
    QString GetTableName() const { return m_tableName; }

    // The members the open set binds, in column order: each column as the set names it
    // ("[Notes]", "[DiariedCourse].[Notes]"), the kind of its member and the member itself.
    struct BoundField {
        QString column;
        RfxKind kind;
        void* member;
    };
    std::vector<BoundField> GetBoundFields() const;

    CDatabase* m_pDatabase = nullptr;
    QString m_strFilter;
    QString m_strSort;
    // The values of the statement's ? markers (in the statement given to Open, then in the
    // filter), bound when it runs: typed text is given here, never put in the statement's text.
    // Kept across Close and Open.
    std::vector<QVariant> m_params;
    int m_nFields = 0;
    unsigned m_nDefaultType = snapshot;

protected:
    // Runs after the query executes and before the members are bound; CDynODBC discovers
    // its columns here.
    virtual void PreBindFields() {}
    // The executing statement, for column discovery.
    OdbcStatement* statement() const { return m_stmt.get(); }
    // Forgets the fields so that the next open binds anew.
    void resetFields();
    // Runs inside Update before a row is inserted (every column set) or updated (the columns
    // that change), with the columns as the statement names them and their values; throws
    // CDBException to refuse the write, which is then not sent.
    virtual void CheckWrite(const QStringList& columns, const std::vector<QVariant>& values)
    {
        Q_UNUSED(columns);
        Q_UNUSED(values);
    }

private:
    friend class CFieldExchange;
    struct Field;
    struct Row;

    void describeFields();
    void describeTextColumns();
    QString buildSql(const QString& sql) const;
    void execute();
    void bindColumns();
    bool fetchRow();
    void readUnbound(OdbcStatement& st);
    void fixup();
    void storeMembers();
    void settleAfterWrite();
    void encodeRow(QByteArray& out) const;
    void decodeRow(const QByteArray& in);
    void moveToCached(qsizetype index);
    bool fetchIntoCache();
    void requireUpdatable() const;
    Field* fieldFor(const void* pv);
    const Field* fieldFor(const void* pv) const;
    QVariant writeValue(const Field& f) const;
    QVariant bufferValue(const Field& f) const;
    void captureOriginals();
    QString whereOriginal(std::vector<QVariant>& params);
    bool write(bool evenUnchanged);
    void holdAsRead();
    void executeWrite(const QString& sql, const std::vector<QVariant>& params, bool expectRow);
    void handleField(CFieldExchange* pFX, const char* name, RfxKind kind, void* value, int maxLength);
    QString columnName(const Field& f) const;
    void checkRange(const Field& f, const QVariant& value) const;
    void detectAutoColumns();

    std::unique_ptr<CDatabase> m_ownDatabase;
    std::unique_ptr<OdbcStatement> m_stmt;
    std::map<QString, std::unique_ptr<OdbcStatement>> m_writeStatements;
    QHash<QByteArray, QString> m_insertSql; // by the columns an insert names
    QHash<QByteArray, QStringList> m_insertColumns; // the same columns' names
    std::vector<Field> m_fields;
    QByteArray m_buffer; // bound column buffers of the current row
    bool m_bound = false;
    bool m_open = false;
    unsigned m_openType = snapshot;
    unsigned m_options = none;
    QString m_strSQL;
    QString m_baseSQL; // as given to Open, rebuilt with the filter and sort on Requery
    QString m_tableName;
    // Each numeric field's column kind, for the range every write checks: found once per
    // table rather than for every row.
    mutable QString m_rangeTable;
    mutable QHash<QString, ColumnKind> m_rangeKinds;
    QString m_rowCondition;
    std::vector<QVariant> m_rowConditionValues;
    bool m_bBOF = true;
    bool m_bEOF = true;
    bool m_endReached = false;
    long m_rowsSeen = 0;
    std::vector<QByteArray> m_cache; // rows of a scrollable set, encoded
    std::vector<bool> m_deleted;
    qsizetype m_pos = -1;
    EditMode m_editMode = noMode;
    QByteArray m_savedRow; // the current row before AddNew or Edit, for CancelUpdate
    QByteArray m_rowBeforeUpdate; // the edited row as read before the last Update, for UndoUpdate
    bool m_autoDetected = false;
};
