/*
 * Edits a chart through the property store that the graph draws from. Load copies type and title
 * into the controls; Apply writes them back and redraws. Copying and saving go straight to the
 * graph, so they use the last applied values, not pending edits.
 */
#include "GraphPropertiesDlg.h"

#include "GraphWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

CGraphPropertiesDlg::CGraphPropertiesDlg(CGraphWindow* graph) : QDialog(graph->window()), m_graph(graph)
{
    setWindowTitle(tr("Chart Properties"));
    auto* form = new QFormLayout(this);
    m_type = new QComboBox(this);
    m_type->addItem(tr("2D Pie"), 1);
    m_type->addItem(tr("3D Pie"), 2);
    m_type->addItem(tr("2D Bar"), 3);
    m_type->addItem(tr("3D Bar"), 4);
    form->addRow(tr("Graph &type:"), m_type);
    m_title = new QLineEdit(this);
    form->addRow(tr("&Title:"), m_title);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Close, this);
    QPushButton* copy = buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
    QPushButton* image = buttons->addButton(tr("Save &Image..."), QDialogButtonBox::ActionRole);
    QPushButton* pdf = buttons->addButton(tr("Save &PDF..."), QDialogButtonBox::ActionRole);
    form->addRow(buttons);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &CGraphPropertiesDlg::Apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(copy, &QPushButton::clicked, this, [this] { m_graph->CopyToClipboard(); });
    connect(image, &QPushButton::clicked, this, [this] { m_graph->SaveAs(false); });
    connect(pdf, &QPushButton::clicked, this, [this] { m_graph->SaveAs(true); });
}

void CGraphPropertiesDlg::Load()
{
    const int index = m_type->findData(m_graph->Value(GraphProperty::GraphType).toInt());
    // A type outside the list, such as 0 when none was set, selects index 3, the 3D Bar entry, so
    // this fallback depends on the order in which the constructor adds the items.
    m_type->setCurrentIndex(index < 0 ? 3 : index);
    // The edit field holds a single line, so a title "A\nB" is shown as "A / B", and Apply turns
    // the separator back into a line break.
    m_title->setText(m_graph->Value(GraphProperty::GraphTitle).toString().replace(QLatin1Char('\n'), QLatin1String(" / ")));
}

void CGraphPropertiesDlg::Apply()
{
    m_graph->SetProperty(GraphProperty::GraphType, 0, 0, m_type->currentData());
    m_graph->SetProperty(GraphProperty::GraphTitle, 0, 0, m_title->text().replace(QLatin1String(" / "), QLatin1String("\n")));
    // DrawMode 3 rebuilds the chart from the stored values, so it has to follow the type and
    // title.
    m_graph->SetProperty(GraphProperty::DrawMode, 0, 0, 3);
}
