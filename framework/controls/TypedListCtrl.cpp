/*
 * Keeps the rows in two runs under one numbering: those in the widget, then those waiting in
 * m_pending during a fill. Values are formatted to text first, and rowItem finds the row in either
 * run. SetColumns comes before the cells, since it clears the widget and records the alignments
 * that setCell applies. Inserting, deleting and resizing end in FitStretchColumn, which waits for
 * the outermost fill to end.
 */
#include "TypedListCtrl.h"

#include "CurrencyEdit.h"
#include "DateFunctions.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>
#include <memory>

namespace {
// Space above and below a row's text.
constexpr int kRowMargin = 2;
} // namespace

CTypedListCtrl::CTypedListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // rowsFit divides the page by the height of one row, which holds only while rows are equally
    // high.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    setSortingEnabled(false);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Each spec ends with ","; text after the last "," is ignored. "#", an optional alignment
// letter (L, C, R), an optional width and "#" may precede the title; without a width the
// column is kPixelsPerChar pixels per character of the title as written, so its trailing
// blanks give the width.
void CTypedListCtrl::SetColumns(const QString& headings)
{
    QStringList specs = headings.split(QLatin1Char(','));
    specs.removeLast();

    QStringList titles;
    std::vector<int> widths;
    m_alignments.clear();
    for (const QString& spec : specs) {
        QString title = spec;
        Qt::Alignment align = Qt::AlignLeft;
        int width = -1;
        // The search starts past the opening "#", and close > 1 means that prefix has at least one
        // character for at(0). "#R70#Cost" has close = 4 and prefix "R70": right aligned, 70
        // pixels, title "Cost".
        const qsizetype close = spec.indexOf(QLatin1Char('#'), 1);
        if (spec.startsWith(QLatin1Char('#')) && close > 1) {
            QString prefix = spec.mid(1, close - 1);
            const QChar letter = prefix.at(0).toUpper();
            if (letter == QLatin1Char('L') || letter == QLatin1Char('C') || letter == QLatin1Char('R')) {
                align = letter == QLatin1Char('C')
                            ? Qt::AlignHCenter
                            : (letter == QLatin1Char('R') ? Qt::AlignRight : Qt::AlignLeft);
                prefix.remove(0, 1);
            }
            bool ok = false;
            const int given = prefix.toInt(&ok);
            if (ok && given >= 0)
                width = given;
            title = spec.mid(close + 1);
        }
        // Measured before the blanks are cut: "Title" with three blanks after it is 8 characters,
        // so 8 * 9 = 72 pixels.
        if (width < 0)
            width = kPixelsPerChar * static_cast<int>(title.size());
        while (title.endsWith(QLatin1Char(' ')))
            title.chop(1);
        titles << title;
        widths.push_back(width);
        m_alignments.push_back(align | Qt::AlignVCenter);
    }

    clear();
    setColumnCount(static_cast<int>(titles.size()));
    setHeaderLabels(titles);
    for (int i = 0; i < columnCount(); ++i) {
        headerItem()->setTextAlignment(i, m_alignments[i]);
        header()->resizeSection(i, widths[i]);
    }
    StretchLastColumn(columnCount());
}

int CTypedListCtrl::clientWidth() const
{
    // The width inside the frame, the vertical scroll bar not taken off: FitStretchColumn
    // leaves room for the bar itself.
    return contentsRect().width();
}

// The header must have its widths already: the last column's present size becomes its natural
// width, the floor that resizeEvent keeps to.
void CTypedListCtrl::StretchLastColumn(int columnCount)
{
    if (columnCount <= 0)
        return;
    m_stretchColumn = columnCount - 1;
    int sum = 0;
    for (int i = 0; i < columnCount; ++i)
        sum += header()->sectionSize(i);
    m_stretchNatural = header()->sectionSize(m_stretchColumn);
    m_otherColumnsWidth = sum - m_stretchNatural;
    // The last column gets what the others leave: widths of 100, 80 and 60 in 300 pixels give it
    // 60 + 300 - 240 = 120.
    m_stretchWidth = m_stretchNatural + clientWidth() - sum;
    FitStretchColumn();
}

bool CTypedListCtrl::rowsFit() const
{
    const int rows = GetRowCount();
    if (rows == 0)
        return true;
    // Measured once and kept. FitStretchColumn stops short of this during a fill, so the rows
    // counted are in the widget and index (0, 0) exists. The floor of 1 rules out a division by
    // zero.
    if (m_rowHeight <= 0)
        m_rowHeight = std::max(1, indexRowSizeHint(model()->index(0, 0)));
    const int headerHeight = header()->isHidden() ? 0 : header()->sizeHint().height();
    // Whole rows only: 176 pixels below the header at 17 a row hold 10, so an eleventh row does
    // not fit.
    const int pageRows = std::max(0, contentsRect().height() - headerHeight) / m_rowHeight;
    return rows <= pageRows;
}

void CTypedListCtrl::FitStretchColumn()
{
    if (m_fillDepth > 0 || m_stretchColumn < 0 || m_stretchColumn >= columnCount())
        return;
    // m_stretchWidth itself stays whole, so the allowance comes back once the rows fit again: 120
    // with few rows, 120 - 16 = 104 with many.
    const int width = rowsFit() ? m_stretchWidth : m_stretchWidth - kScrollBarAllowance;
    if (header()->sectionSize(m_stretchColumn) != width)
        header()->resizeSection(m_stretchColumn, width);
}

void CTypedListCtrl::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // A list laid out anew keeps filling its width; it never shrinks a column below the
    // width its heading asked for.
    if (m_stretchColumn >= 0) {
        // With 180 pixels in the other columns and a natural width of 60, a client width of 400
        // gives 220, and one of 200 gives 60 rather than 20.
        m_stretchWidth = std::max(m_stretchNatural, clientWidth() - m_otherColumnsWidth);
        FitStretchColumn();
    }
}

QString CTypedListCtrl::FormatText(const QString& text, const QString& type)
{
    if (type == kDate) {
        if (text.isEmpty() || text == kEmptyStoredDate || text.size() < 10)
            return {};
        // Cut by position, so the text must start as year-month-day: "2024-03-15 10:30:00" shows
        // as "15/03/2024".
        return text.mid(8, 2) + QLatin1Char('/') + text.mid(5, 2) + QLatin1Char('/') + text.left(4);
    }
    const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
    if (lineFeed < 0)
        return text;
    // Only the first line shows; a carriage return before the line feed goes with it.
    const bool crlf = lineFeed > 0 && text[lineFeed - 1] == QLatin1Char('\r');
    return text.left(crlf ? lineFeed - 1 : lineFeed);
}

QString CTypedListCtrl::FormatNumber(double value, const QString& type, const QString& trueText,
                                     const QString& falseText, bool* known)
{
    if (known)
        *known = true;
    // The fraction is dropped, not rounded: 2.9 shows as 2 and -2.9 as -2.
    if (type == kNumber)
        return QString::number(static_cast<long long>(std::trunc(value)));
    if (type == kCurrency)
        return QString::asprintf("%.2f", value);
    if (type == kMoney)
        return CCurrencyEdit::FormatCurrency(value);
    if (type == kBool)
        return value != 0 ? trueText : falseText;
    // Tells an unknown type from a known one whose text is empty, such as kBool with no falseText.
    if (known)
        *known = false;
    return {};
}

void CTypedListCtrl::setCell(QTreeWidgetItem* item, int column, const QString& shown)
{
    item->setText(column, shown);
    if (column < static_cast<int>(m_alignments.size()) &&
        m_alignments[column] != (Qt::AlignLeft | Qt::AlignVCenter))
        item->setTextAlignment(column, m_alignments[column]);
}

void CTypedListCtrl::SetTextCell(int row, int column, const QString& text, const QString& type)
{
    const QString shown = FormatText(text, type);
    if (column == 0) {
        auto* item = new QTreeWidgetItem;
        setCell(item, 0, shown);
        // Clamped, so a negative row goes to the top and one past the end is appended: in a list
        // of 2 rows, 10 becomes 2.
        insertRow(std::clamp(row, 0, GetRowCount()), item);
    } else if (QTreeWidgetItem* item = rowItem(row)) {
        setCell(item, column == kFirstColumnOfRow ? 0 : column, shown);
    }
    FitStretchColumn();
}

void CTypedListCtrl::SetNumericCell(int row, int column, double value, const QString& type,
                                    const QString& trueText, const QString& falseText)
{
    bool known = false;
    const QString shown = FormatNumber(value, type, trueText, falseText, &known);
    // A type unknown to FormatNumber, kDate and kString among them, changes nothing, so column 0
    // inserts no row. The finished text goes on as kString.
    if (known)
        SetTextCell(row, column, shown, kString);
}

quint32 CTypedListCtrl::RowKey(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).toUInt();
}

void CTypedListCtrl::SetRowData(int row, quint32 data)
{
    if (QTreeWidgetItem* item = rowItem(row))
        item->setData(0, Qt::UserRole, data);
}

// 0 stands both for a missing row and for one that was given no data.
quint32 CTypedListCtrl::GetRowData(int row) const
{
    const QTreeWidgetItem* item = rowItem(row);
    return item ? RowKey(item) : 0;
}

// The binary search needs the rows already in ascending key order. With keys 10, 20 and 30, key 25
// passes 20 (low = 2), stops at 30 (high = 2) and goes in at 2.
int CTypedListCtrl::InsertSortedRow(quint32 key, double number, bool unique)
{
    int low = 0;
    int high = GetRowCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        const quint32 k = RowKey(rowItem(mid));
        if (k == key) {
            if (unique)
                return -1;
            // A repeated key goes in just before the equal row that the search met.
            low = high = mid;
        } else if (k < key) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    SetNumericCell(low, 0, number, kNumber);
    // The key can only be set now, as the call above creates the item; low lies within 0 and the
    // row count, so the clamp there does not move it.
    rowItem(low)->setData(0, Qt::UserRole, key);
    return low;
}

void CTypedListCtrl::SelectRow(int row, Focus focus)
{
    showPendingRows(); // only a shown row can be selected
    // A row past the end gives no item, and the selection stays as it was.
    QTreeWidgetItem* item = topLevelItem(std::max(row, 0));
    if (!item)
        return;
    clearSelection();
    setCurrentItem(item);
    item->setSelected(true);
    if (focus == Focus::Take)
        setFocus(Qt::OtherFocusReason);
    scrollToItem(item);
}

int CTypedListCtrl::GetSelectedRow() const
{
    // selectedItems() need not follow the row order, so the smallest index is looked for.
    int lowest = -1;
    for (QTreeWidgetItem* item : selectedItems()) {
        const int row = indexOfTopLevelItem(item);
        if (lowest < 0 || row < lowest)
            lowest = row;
    }
    return lowest;
}

QString CTypedListCtrl::GetSelectedText(int column) const
{
    const int row = GetSelectedRow();
    return row < 0 ? QString() : GetCellText(row, column);
}

QString CTypedListCtrl::GetCellText(int row, int column) const
{
    const QTreeWidgetItem* item = rowItem(row);
    return item ? item->text(column) : QString();
}

bool CTypedListCtrl::DeleteRow(int row)
{
    const int shown = topLevelItemCount();
    std::unique_ptr<QTreeWidgetItem> item;
    if (row >= shown && row - shown < static_cast<int>(m_pending.size())) {
        item = std::move(m_pending[row - shown]);
        m_pending.erase(m_pending.begin() + (row - shown));
    } else {
        // takeTopLevelItem hands over the item, or null for a row out of range. In both branches
        // the row is then owned here and freed on return.
        item.reset(takeTopLevelItem(row));
    }
    FitStretchColumn();
    return item != nullptr;
}

void CTypedListCtrl::DeleteAllRows()
{
    // Only the rows go; an open fill stays open and the columns remain.
    m_pending.clear();
    clear();
    FitStretchColumn();
}

void CTypedListCtrl::BeginFill()
{
    ++m_fillDepth;
}

void CTypedListCtrl::EndFill()
{
    // A surplus EndFill is ignored, so the depth cannot turn negative.
    if (m_fillDepth > 0 && --m_fillDepth == 0) {
        // The rows go in before the fit, which counts and measures them in the widget.
        showPendingRows();
        FitStretchColumn();
    }
}

QTreeWidgetItem* CTypedListCtrl::rowItem(int row) const
{
    const int shown = topLevelItemCount();
    if (row < shown)
        return row >= 0 ? topLevelItem(row) : nullptr;
    // Not negative here, as row >= shown: with 5 shown rows, row 7 is m_pending[2].
    const size_t pending = static_cast<size_t>(row - shown);
    return pending < m_pending.size() ? m_pending[pending].get() : nullptr;
}

// While filling, a row that goes after the shown ones waits off the widget: an item that
// no view holds yet is set without any signal, and all of them are inserted in one go.
void CTypedListCtrl::insertRow(int row, QTreeWidgetItem* item)
{
    // Rows as high as the font's line and a margin above and below, as the original list
    // drew them; the style's own hint leaves the text touching the highlight's edges.
    item->setSizeHint(0, QSize(0, fontMetrics().height() + 2 * kRowMargin));
    const int shown = topLevelItemCount();
    // A row placed among the shown ones enters the widget even during a fill, and the waiting
    // rows' numbers move up by one. The vector takes ownership of an item that waits.
    if (m_fillDepth > 0 && row >= shown)
        m_pending.emplace(m_pending.begin() + (row - shown), item);
    else
        insertTopLevelItem(row, item);
}

void CTypedListCtrl::showPendingRows()
{
    if (m_pending.empty())
        return;
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(m_pending.size()));
    for (auto& item : m_pending)
        items << item.release();
    // Emptied before the insertion, since GetRowCount adds both runs and would count these rows
    // twice if called from a handler meanwhile.
    m_pending.clear();
    addTopLevelItems(items);
}

void CTypedListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class handles the click before the owner receives the command.
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit commandRequested(kEditCommand);
}

// A selected row is highlighted to the right edge of the client area, also where no column
// reaches that far.
void CTypedListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    if (selectionModel()->isSelected(index)) {
        QRect band = option.rect;
        band.setRight(viewport()->width());
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
        // Painted before the base class draws the row, so that the cells lie on top.
        painter->fillRect(band, palette().brush(group, QPalette::Highlight));
    }
    QTreeWidget::drawRow(painter, option, index);
}
