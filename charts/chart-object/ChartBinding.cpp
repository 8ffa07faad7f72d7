/*
 * Turns assignments to chart properties into calls of the library's one setter. The typed setters
 * wrap their value in a QVariant, and SetVariant reads the chart handle from the binding at that
 * moment, so Create has to succeed before a value can reach a chart. Arrays and tables hand out
 * accessors by value with the index filled in.
 */
#include "ChartBinding.h"

#include <cstdint>

int CChartProperty::Set(int value) const
{
    SetVariant(value);
    return value;
}

double CChartProperty::Set(double value) const
{
    SetVariant(value);
    return value;
}

QString CChartProperty::Set(const QString& value) const
{
    SetVariant(value);
    return value;
}

const char* CChartProperty::Set(const char* value) const
{
    SetVariant(QString::fromUtf8(value));
    return value;
}

void CChartProperty::SetVariant(const QVariant& value) const
{
    GraphSetProperty(m_binding->GetHandle(), m_property, m_arity > 0 ? m_index1 : 0, m_arity > 1 ? m_index2 : 0,
                     value);
}

CChartProperty CChartPropertyArray::At(int i)
{
    // The cast wraps: 65537 becomes element 1, and -1 becomes 65535, which raises the count to
    // 65536.
    const int index = std::uint16_t(i);
    if (m_count < index + 1)
        m_count = index + 1;
    CChartProperty element = *this;
    // An array made by Row has arity 2 and its first index already taken by the row, so i goes
    // into the second.
    if (m_arity == 2)
        element.m_index2 = index;
    else
        element.m_index1 = index;
    return element;
}

void CChartPropertyArray::SetAll(int value)
{
    for (int i = 0; i < m_count; ++i)
        At(i).Set(value);
}

void CChartPropertyArray::SetElements(const std::vector<int>& values)
{
    for (int i = 0; i < m_count && i < int(values.size()); ++i)
        At(i).Set(values[std::size_t(i)]);
}

void CChartPropertyArray::SetElements(const std::vector<double>& values)
{
    for (int i = 0; i < m_count && i < int(values.size()); ++i)
        At(i).Set(values[std::size_t(i)]);
}

void CChartPropertyArray::SetElements(const QStringList& values)
{
    for (int i = 0; i < m_count && i < values.size(); ++i)
        At(i).Set(values[i]);
}

CChartPropertyArray CChartPropertyTable::Row(int i)
{
    const int index = std::uint16_t(i);
    if (m_rows < index + 1)
        m_rows = index + 1;
    CChartPropertyArray row(m_binding, m_property);
    row.m_arity = 2;
    row.m_index1 = index;
    // The row gets its own copy of the count: a higher column reached through At leaves m_columns
    // unchanged.
    row.m_count = m_columns;
    return row;
}

void CChartPropertyTable::SetTable(const std::vector<double>& matrix)
{
    for (int r = 0; r < m_rows; ++r) {
        CChartPropertyArray row = Row(r);
        // With 3 columns, row 1 column 2 reads matrix[5]; a matrix that ends early leaves the
        // remaining elements unset.
        for (int c = 0; c < m_columns && std::size_t(r * m_columns + c) < matrix.size(); ++c)
            row.At(c).Set(matrix[std::size_t(r * m_columns + c)]);
    }
}

bool CChartBinding::Create(int reserved, unsigned style, const QRect& rect, QWidget* parent, int childId)
{
    m_handle = CreateGraphEx(reserved, style, rect, parent, childId);
    if (!m_handle)
        return false;
    EnableEnhancedEvents(m_handle, parent, 0);
    return true;
}
