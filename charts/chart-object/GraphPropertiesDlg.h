#pragma once

#include <QDialog>

class CGraphWindow;
class QComboBox;
class QLineEdit;

// The library's own property pages of a chart: its type and title can be changed and the
// chart copied or saved. Changes are applied to the chart window only; the program does
// not read them back.
class CGraphPropertiesDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGraphPropertiesDlg(CGraphWindow* graph);

    // Shows the chart's current type and title.
    void Load();
    void Apply();

    QComboBox* TypeCombo() const { return m_type; }

private:
    CGraphWindow* m_graph;
    QComboBox* m_type;
    QLineEdit* m_title;
};
