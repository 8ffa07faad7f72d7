#pragma once

#include "GraphLibrary.h"

#include <QString>
#include <QStringList>
#include <vector>

class CChartBinding;

// An accessor of one library property: a chart sets the property, or one element of it, as
// a plain assignment through the binding that holds the chart handle.
class CChartProperty
{
public:
    CChartProperty(CChartBinding* binding, GraphProperty property, int arity)
        : m_binding(binding), m_property(property), m_arity(arity)
    {
    }

    // Sets the property (the element of the accessor's indices); returns the value.
    int Set(int value) const;
    double Set(double value) const;
    QString Set(const QString& value) const;
    const char* Set(const char* value) const;

    GraphProperty Property() const { return m_property; }

protected:
    friend class CChartPropertyArray;
    friend class CChartPropertyTable;
    void SetVariant(const QVariant& value) const;

    CChartBinding* m_binding;
    GraphProperty m_property;
    int m_arity;
    int m_index1 = 0;
    int m_index2 = 0;
};

// A property with one index. The element count belongs to the accessor only: it bounds
// SetAll and SetElements and is never sent to the library.
class CChartPropertyArray : public CChartProperty
{
public:
    CChartPropertyArray(CChartBinding* binding, GraphProperty property) : CChartProperty(binding, property, 1) {}

    CChartPropertyArray& SetCount(int count)
    {
        m_count = count;
        return *this;
    }
    int GetCount() const { return m_count; }
    // The element i (taken as a 16-bit index); raises the count to i + 1 when smaller.
    CChartProperty At(int i);
    void SetAll(int value);
    void SetElements(const std::vector<int>& values);
    void SetElements(const std::vector<double>& values);
    void SetElements(const QStringList& values);

private:
    friend class CChartPropertyTable;
    int m_count = 0;
};

// A property with two indices (GraphData: rows are sets, columns points).
class CChartPropertyTable : public CChartProperty
{
public:
    CChartPropertyTable(CChartBinding* binding, GraphProperty property) : CChartProperty(binding, property, 2) {}

    CChartPropertyTable& SetCounts(int rows, int columns)
    {
        m_rows = rows;
        m_columns = columns;
        return *this;
    }
    // Row i, with the column count as its element count; raises the row count to i + 1.
    CChartPropertyArray Row(int i);
    // Rows 0 to rows - 1, each from columns values stored row after row.
    void SetTable(const std::vector<double>& matrix);

private:
    int m_rows = 0;
    int m_columns = 0;
};

// The chart handle and one accessor per property that the chart views set.
class CChartBinding
{
public:
    CChartBinding() = default;
    CChartBinding(const CChartBinding&) = delete;
    CChartBinding& operator=(const CChartBinding&) = delete;

    // Creates the chart window; false, with no further call, when the library gives no handle.
    bool Create(int reserved, unsigned style, const QRect& rect, QWidget* parent, int childId);
    HGRAPH GetHandle() const { return m_handle; }

    CChartProperty RunTime{this, GraphProperty::RunTime, 0};
    CChartProperty Hot{this, GraphProperty::Hot, 0};
    CChartProperty PropertyPages{this, GraphProperty::PropertyPages, 0};
    CChartProperty PrintStyle{this, GraphProperty::PrintStyle, 0};
    CChartProperty GraphTitle{this, GraphProperty::GraphTitle, 0};
    CChartPropertyArray FontSize{this, GraphProperty::FontSize};
    CChartPropertyArray FontStyle{this, GraphProperty::FontStyle};
    CChartProperty GridLineStyle{this, GraphProperty::GridLineStyle, 0};
    CChartProperty GridStyle{this, GraphProperty::GridStyle, 0};
    CChartProperty LeftTitleStyle{this, GraphProperty::LeftTitleStyle, 0};
    CChartProperty RandomData{this, GraphProperty::RandomData, 0};
    CChartProperty SmartLabels{this, GraphProperty::SmartLabels, 0};
    CChartPropertyArray Background{this, GraphProperty::Background};
    CChartPropertyArray PrintInfo{this, GraphProperty::PrintInfo};
    CChartProperty DrawMode{this, GraphProperty::DrawMode, 0};
    CChartPropertyArray ToolStat{this, GraphProperty::ToolStat};
    CChartProperty GraphType{this, GraphProperty::GraphType, 0};
    CChartProperty GraphStyle{this, GraphProperty::GraphStyle, 0};
    CChartProperty NumSets{this, GraphProperty::NumSets, 0};
    CChartProperty NumPoints{this, GraphProperty::NumPoints, 0};
    CChartPropertyTable GraphData{this, GraphProperty::GraphData};
    CChartPropertyArray LabelText{this, GraphProperty::LabelText};
    CChartPropertyArray LegendText{this, GraphProperty::LegendText};
    CChartProperty LegendSize{this, GraphProperty::LegendSize, 0};
    CChartProperty Labels{this, GraphProperty::Labels, 0};
    CChartProperty LabelStyle{this, GraphProperty::LabelStyle, 0};
    CChartProperty BottomTitle{this, GraphProperty::BottomTitle, 0};
    CChartProperty True3D{this, GraphProperty::True3D, 0};

private:
    HGRAPH m_handle = nullptr;
};
