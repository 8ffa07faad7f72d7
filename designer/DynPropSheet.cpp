#include "DynPropSheet.h"

#include "DynControlRecord.h"
#include "DynPropPage1.h"
#include "DynPropPage2.h"
#include "MessageBox.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

CDynPropSheet::CDynPropSheet(const QString& caption, QWidget* parent)
    : QDialog(parent), m_pTabs(new QTabWidget(this)), m_pPage1(new CDynPropPage1(this)),
      m_pPage2(new CDynPropPage2(this))
{
    setWindowTitle(caption);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDynPropSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDynPropSheet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(buttons);
}

CDynPropSheet::~CDynPropSheet() = default;

bool CDynPropSheet::HasFieldsPage() const
{
    return !m_bTemplateControl && m_pRecord &&
           (m_pRecord->type == DynControlRecord::kEdit || m_pRecord->type == DynControlRecord::kCombo);
}

void CDynPropSheet::Prepare()
{
    if (m_bPrepared)
        return;
    m_bPrepared = true;
    m_pPage1->Create();
    m_pTabs->addTab(m_pPage1, QStringLiteral("General"));
    m_pPage1->OnInitDialog();
    if (HasFieldsPage()) {
        m_pPage2->Create();
        m_pTabs->addTab(m_pPage2, QStringLiteral("Database Fields"));
        m_pPage2->OnInitDialog();
    } else {
        m_pPage2->hide();
    }
}

int CDynPropSheet::DoModal()
{
    Prepare();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

bool CDynPropSheet::OnOK()
{
    if (!m_pPage1->OnOK()) {
        m_pTabs->setCurrentWidget(m_pPage1);
        return false;
    }
    if (HasFieldsPage())
        m_pPage2->OnOK();
    return true;
}

void CDynPropSheet::accept()
{
    if (OnOK())
        QDialog::accept();
}
