#pragma once

#include <QString>
#include <QTreeWidget>
#include <memory>
#include <vector>

// The report-style list behind every list view, list page and criteria list. Columns come
// from a heading string whose titles are padded with blanks to give their widths; the last
// column takes up the rest of the client width. Rows keep the order in which they are
// inserted (the order of the recordset that fills them) except those inserted by key.
//
// Cells are set from text or a number with a type word (kString, kDate, kNumber, kCurrency,
// kMoney, kBool). A double-click anywhere in the list asks the owner for its Edit command:
// the owning view or page connects commandRequested and routes the id (kEditCommand) as the
// command of that number.
//
// A fill of many rows runs between BeginFill and EndFill (or inside a FillScope): rows
// appended meanwhile are built off the widget and inserted at once at the end, and the
// stretch column is fitted once, so a fill costs little more than reading its rows. Every
// service reads and writes those rows as if they were in the list already.
class CTypedListCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CTypedListCtrl(QWidget* parent = nullptr);

    static constexpr int kEditCommand = 1064;
    // Column index of SetTextCell that sets column 0 of an existing row instead of inserting.
    static constexpr int kFirstColumnOfRow = 999;
    static constexpr int kScrollBarAllowance = 16;
    static constexpr int kPixelsPerChar = 9;

    static inline const QString kString = QStringLiteral("STRING");
    static inline const QString kDate = QStringLiteral("DATE");
    static inline const QString kNumber = QStringLiteral("NUMBER");
    static inline const QString kCurrency = QStringLiteral("CURRENCY");
    static inline const QString kMoney = QStringLiteral("MONEY");
    static inline const QString kBool = QStringLiteral("BOOL");

    // Builds the columns from "Title   ,Other ," or "#R70#Cost," specs (see the .cpp).
    void SetColumns(const QString& headings);

    // Column 0 inserts a new row at that index; kFirstColumnOfRow sets column 0 of an
    // existing row; any other column sets that cell of an existing row.
    void SetTextCell(int row, int column, const QString& text, const QString& type = kString);
    void SetNumericCell(int row, int column, double value, const QString& type,
                        const QString& trueText = QString(), const QString& falseText = QString());
    // Inserts a row in ascending order of the unsigned key (kept as the row's item data),
    // showing number in column 0. With unique, an existing key gives -1 and inserts nothing.
    int InsertSortedRow(quint32 key, double number, bool unique);
    static quint32 RowKey(const QTreeWidgetItem* item);
    // A number kept with a row (its record's id), the same item data the sorted rows keep.
    void SetRowData(int row, quint32 data);
    quint32 GetRowData(int row) const;

    // Selects and focuses the row (a negative row means 0) and scrolls it into view. A list
    // refilled because another window changed the records selects with Focus::Keep: the
    // focus would bring the list's window to the front and take the user's keys.
    enum class Focus
    {
        Take,
        Keep
    };
    void SelectRow(int row, Focus focus = Focus::Take);
    // The lowest selected row, -1 when none.
    int GetSelectedRow() const;
    QString GetSelectedText(int column) const;
    QString GetCellText(int row, int column) const;
    bool DeleteRow(int row);
    int GetRowCount() const { return topLevelItemCount() + static_cast<int>(m_pending.size()); }
    void DeleteAllRows();

    // Fills nest; the outermost EndFill shows the rows.
    void BeginFill();
    void EndFill();
    // A fill for the scope's life; a null list fills nothing.
    class FillScope
    {
    public:
        explicit FillScope(CTypedListCtrl* list) : m_list(list)
        {
            if (m_list)
                m_list->BeginFill();
        }
        ~FillScope() { End(); }
        // Ends the fill before the scope does.
        void End()
        {
            if (m_list)
                m_list->EndFill();
            m_list = nullptr;
        }
        FillScope(const FillScope&) = delete;
        FillScope& operator=(const FillScope&) = delete;

    private:
        CTypedListCtrl* m_list;
    };

    void StretchLastColumn(int columnCount);
    void FitStretchColumn();

    int GetStretchColumn() const { return m_stretchColumn; }
    int GetStretchWidth() const { return m_stretchWidth; }

    // How a cell of the type shows a text or a number.
    static QString FormatText(const QString& text, const QString& type);
    static QString FormatNumber(double value, const QString& type, const QString& trueText,
                                const QString& falseText, bool* known = nullptr);

signals:
    void commandRequested(int id);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int clientWidth() const;
    bool rowsFit() const;
    void setCell(QTreeWidgetItem* item, int column, const QString& shown);
    // The item of a row, shown or still pending; null when there is none.
    QTreeWidgetItem* rowItem(int row) const;
    void insertRow(int row, QTreeWidgetItem* item);
    void showPendingRows();

    int m_stretchColumn = -1;
    int m_stretchWidth = 0;
    int m_otherColumnsWidth = 0; // widths of all columns but the stretch column
    int m_stretchNatural = 0;    // the stretch column's own width from its spec
    mutable int m_rowHeight = 0;
    std::vector<Qt::Alignment> m_alignments;
    int m_fillDepth = 0;
    std::vector<std::unique_ptr<QTreeWidgetItem>> m_pending; // rows after the shown ones
};
