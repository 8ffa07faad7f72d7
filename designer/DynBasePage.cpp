#include "DynBasePage.h"

CDynBasePage::CDynBasePage(int templateId, QWidget* parent)
    : CBasePage(templateId, parent), m_pDesigner(std::make_unique<CDynDesigner>(this, templateId))
{
    m_pDesigner->m_onRightClickOutsideDesign = [this] { OnRightClickOutsideDesign(); };
    m_pDesigner->m_reloadAfterDesign = [this] { ReloadAfterDesign(); };
    m_pDesigner->m_loadData = [this] { UpdateData(false); };
    // The sheet that shows the page makes room for every designed control, with the margin
    // a template keeps: a control placed below the template's area is seen whole.
    if (const QRect area = m_pDesigner->DesignedArea(); !area.isEmpty())
        setMinimumSize(QSize(area.right() + 1, area.bottom() + 1) + QSize(kDesignedMargin, kDesignedMargin));
}

CDynBasePage::~CDynBasePage() = default;

void CDynBasePage::InitDesign()
{
    m_pDesigner->m_nGridX = 4;
    m_pDesigner->m_nGridY = 4;
    m_pDesigner->m_nNextId = 50;
    // The designer read the page's layout when it was made with the page; reading it again
    // would only repeat the query, and any error it reports.
    m_pDesigner->m_pOwnerSet1 = nullptr;
    m_pDesigner->m_pOwnerSet2 = nullptr;
}

bool CDynBasePage::OnInitDialog()
{
    m_pDesigner->InitDesignedControls();
    const bool result = CBasePage::OnInitDialog();
    m_pDesigner->RefreshDesignedControls();
    return result;
}

void CDynBasePage::SetOwnerSets(const QString& sql1, CDynODBC* set1, const QString& sql2, CDynODBC* set2)
{
    m_pDesigner->m_strSQL1 = sql1;
    m_pDesigner->m_pOwnerSet1 = set1;
    m_pDesigner->m_strSQL2 = sql2;
    m_pDesigner->m_pOwnerSet2 = set2;
}
