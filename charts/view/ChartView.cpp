#include "ChartView.h"

#include "CmdUI.h"
#include "DC.h"
#include "GraphWindow.h"
#include "DeptSet.h"
#include "Document.h"
#include "Help.h"
#include "KybApp.h"
#include "LocSet.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OrganisationName.h"
#include "PendingCaption.h"
#include "PrintInfo.h"
#include "ReportRenderer.h"

#include <QMdiArea>
#include <QResizeEvent>
#include <array>

namespace {

constexpr int ID_FILE_PRINT_CHART = 57607;
constexpr int ID_FILE_PRINT_PREVIEW_CHART = 57609;
constexpr unsigned kChildVisible = 0x50000000; // WS_CHILD | WS_VISIBLE

bool IsAllOrBlank(const QString& code)
{
    return code == QLatin1String("<<ALL>>") || code == QLatin1String("<<BLANK>>");
}

// Sizes the frame around its chart and keeps it wholly inside the workspace: the workspace
// placed it when it was added, at the size it had then, and a taller frame would reach under
// the status bar.
void FitFrameToChart(CMDIChildWnd* frame)
{
    frame->ResizeToFitView(false);
    const QMdiArea* workspace = frame->mdiArea();
    if (!workspace || frame->isMaximized())
        return;
    const QSize room = workspace->viewport()->size();
    frame->move(std::max(0, std::min(frame->x(), room.width() - frame->width())),
                std::max(0, std::min(frame->y(), room.height() - frame->height())));
}

} // namespace

CChartView::CChartView(QWidget* parent) : CView(parent)
{
    // The chart window is created with the view and covers it.
    if (m_Graph.Create(0, kChildVisible, rect(), this, 1)) {
        m_Graph.RunTime.Set(1);
        m_Graph.Hot.Set(1);
        m_Graph.PropertyPages.Set(1);
        m_Graph.PrintStyle.Set(1);
    }
    // The window opens at the size at which the chart's first drawing shows its texts whole.
    if (CGraphWindow* graph = m_Graph.GetHandle())
        connect(graph, &CGraphWindow::Drawn, this, [this] {
            if (m_bFitted)
                return;
            m_bFitted = true;
            if (CMDIChildWnd* frame = GetParentFrame())
                FitFrameToChart(frame);
        });
    OnCommand(ID_FILE_PRINT_CHART, &CChartView::OnFilePrint);
    OnCommand(ID_FILE_PRINT_PREVIEW_CHART, &CChartView::OnFilePrintPreview);
    OnCommand(ID_CHART_PARAMETERS, &CChartView::OnParameters);
    OnUpdateCommandUI(ID_CHART_PARAMETERS, [](CCmdUI* ui) { ui->Enable(true); });
}

CChartView::~CChartView()
{
    ClosePrintPreview();
}

void CChartView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    m_strCaption = CKybApp::instance() ? CKybApp::instance()->GetPendingCaption() : QString();
    TakePendingCaption(this);
    m_Graph.GraphTitle.Set(GetOrganisationName() + QLatin1Char('\n') + m_strCaption);
    m_Graph.FontSize.SetCount(2).SetElements(std::vector<int>{150, 85});
    m_Graph.FontStyle.At(0).Set(2);
    m_Graph.FontStyle.At(1).Set(2);
    m_Graph.GridLineStyle.Set(2);
    m_Graph.GridStyle.Set(3);
    m_Graph.LeftTitleStyle.Set(1);
    m_Graph.RandomData.Set(0);
    m_Graph.RunTime.Set(1);
    m_Graph.SmartLabels.Set(1);
    // The framework's plain child frame takes no size of its own: it opens at the chart's.
    if (CMDIChildWnd* frame = GetParentFrame())
        FitFrameToChart(frame);
}

QSize CChartView::sizeHint() const
{
    const QSize least(720, 480);
    QSize wanted = m_Graph.GetHandle() ? least.expandedTo(m_Graph.GetHandle()->NeededSize()) : least;
    // Never more than the workspace shows around the frame's edges and title: a larger window
    // would reach under the main window's edge and status bar, and the chart fits its texts
    // into the room it has.
    const CMDIChildWnd* frame = GetParentFrame();
    if (frame && frame->mdiArea()) {
        const QMargins edges = frame->contentsMargins();
        const QSize room = frame->mdiArea()->viewport()->size() -
                           QSize(edges.left() + edges.right(), edges.top() + edges.bottom());
        wanted = wanted.boundedTo(room).expandedTo(minimumSizeHint());
    }
    return wanted;
}

QSize CChartView::minimumSizeHint() const
{
    return {240, 160};
}

void CChartView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    // A minimised frame keeps its chart window's size; restoring fits it again.
    const CMDIChildWnd* frame = GetParentFrame();
    if (m_Graph.GetHandle() && !(frame && frame->isMinimized()))
        m_Graph.GetHandle()->setGeometry(0, 0, event->size().width(), event->size().height());
}

void CChartView::paintEvent(QPaintEvent* event)
{
    CView::paintEvent(event);
    OnDraw(nullptr);
}

void CChartView::OnDraw(CDC* pDC)
{
    if (!pDC || !pDC->IsPrinting()) {
        m_Graph.Background.At(0).Set(7);
        return;
    }
    m_Graph.PrintInfo.At(0).Set(0);
    GraphSetPrintTarget(m_Graph.GetHandle(), pDC);
    m_Graph.PrintInfo.At(5).Set(0);
    m_Graph.PrintInfo.At(6).Set(0);
    const int width = pDC->GetDeviceCaps(HORZSIZE);
    const int height = pDC->GetDeviceCaps(VERTSIZE);
    m_Graph.PrintInfo.At(7).Set(width);
    m_Graph.PrintInfo.At(8).Set(height);
    m_Graph.PrintInfo.At(3).Set(width);
    m_Graph.PrintInfo.At(4).Set(height);
    m_Graph.PrintInfo.At(1).Set(0);
    m_Graph.PrintInfo.At(2).Set(0);
    m_Graph.Background.At(0).Set(15);
    m_Graph.DrawMode.Set(5);
    GraphSetPrintTarget(m_Graph.GetHandle(), nullptr);
    // The screen keeps its own background.
    m_Graph.Background.At(0).Set(7);
}

bool CChartView::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->m_turn = QPageLayout::Landscape;
    pInfo->SetMaxPage(1);
    return DoPreparePrinting(pInfo);
}

void CChartView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CPrintable::OnBeginPrinting(pDC, pInfo);
    // A page on which the chart's type would be too small, or its legend not whole, prints
    // nothing, and the user is told so before anything is printed.
    const CGraphWindow* graph = m_Graph.GetHandle();
    if (!graph || graph->PrintsLegiblyOn(QSizeF(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)),
                                         pDC->GetDeviceCaps(LOGPIXELSX)))
        return;
    AfxMessageBox(CReportRenderer::IllegibleMessage(), MB_OK | MB_ICONEXCLAMATION);
    pInfo->m_bFailed = true;
}

void CChartView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CChartView::OnFilePrint()
{
    DoFilePrint(this);
}

void CChartView::OnFilePrintPreview()
{
    DoFilePrintPreview(this);
}

void CChartView::OnParameters()
{
    m_Graph.ToolStat.SetCount(19).SetAll(0);
    m_Graph.ToolStat.At(15).Set(1);
    m_Graph.PropertyPages.Set(2);
}

bool CChartView::OnCommandHelp(unsigned context)
{
    ShowHelpContext(context ? context : OnHelpHitTest());
    return true;
}

unsigned CChartView::OnHelpHitTest() const
{
    return HID_BASE_RESOURCE + unsigned(m_nHelpContext);
}

namespace ChartLook {

void ApplyToolStates(CChartBinding& graph)
{
    graph.ToolStat.SetCount(19).SetElements(
        std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0});
}

QString ReportDateShown(const QString& storedDate)
{
    return storedDate.mid(8, 2) + QLatin1Char('/') + storedDate.mid(5, 2) + QLatin1Char('/') + storedDate.left(4);
}

QString CriteriaFootnote(const QString& deptCode, const QString& locCode, const QString& reportDate)
{
    const QString dept = IsAllOrBlank(deptCode)
                             ? QStringLiteral("Department: %1\n").arg(deptCode)
                             : QStringLiteral("Department: %1 - %2\n").arg(deptCode, GetDepartmentDescription(deptCode));
    const QString loc = IsAllOrBlank(locCode)
                            ? QStringLiteral("Location: %1\n").arg(locCode)
                            : QStringLiteral("Location: %1 - %2\n").arg(locCode, GetLocationDescription(locCode));
    return dept + loc + QStringLiteral("Report Date: ") + ReportDateShown(reportDate);
}

QString LevelFootnote(const QString& reportDate, int level)
{
    static const std::array<const char*, 3> levels = {"\nCompany Level\n", "\nDepartment Level\n",
                                                      "\nLocation Level\n"};
    return QStringLiteral("Report Date: ") + ReportDateShown(reportDate) +
           QString::fromLatin1(levels[std::size_t(std::clamp(level, 0, 2))]);
}

} // namespace ChartLook
