#include "PrintPreview.h"

#include "ApplicationPrinter.h"
#include "DC.h"
#include "PrintInfo.h"
#include "Printable.h"

#include <QAction>
#include <QCloseEvent>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

CPrintPreview* CPrintPreview::Open(CPrintable& view, std::unique_ptr<CPrintInfo> info, QWidget* parent)
{
    auto* preview = new CPrintPreview(view, std::move(info), parent ? parent->window() : nullptr);
    preview->show();
    return preview;
}

CPrintPreview::CPrintPreview(CPrintable& view, std::unique_ptr<CPrintInfo> info, QWidget* parent)
    : QWidget(parent, Qt::Window), m_pView(&view), m_pInfo(std::move(info))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(parent ? parent->windowTitle() + QStringLiteral(" - Print Preview")
                          : QStringLiteral("Print Preview"));
    auto* toolbar = new QToolBar(this);
    m_pPreview = new QPrintPreviewWidget(&ApplicationPrinter(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addWidget(m_pPreview);

    toolbar->addAction(tr("&Print..."), this, &CPrintPreview::print);
    m_pNext = toolbar->addAction(tr("&Next Page"), this,
                                 [this] { m_pPreview->setCurrentPage(m_pPreview->currentPage() + 1); });
    m_pPrev = toolbar->addAction(tr("Pre&v Page"), this,
                                 [this] { m_pPreview->setCurrentPage(m_pPreview->currentPage() - 1); });
    m_pTwoPage = toolbar->addAction(tr("&Two Page"), this, [this] {
        const bool two = m_pPreview->viewMode() == QPrintPreviewWidget::SinglePageView;
        m_pPreview->setViewMode(two ? QPrintPreviewWidget::FacingPagesView
                                    : QPrintPreviewWidget::SinglePageView);
        m_pTwoPage->setText(two ? tr("&One Page") : tr("&Two Page"));
    });
    toolbar->addAction(tr("Zoom &In"), m_pPreview, [this] { m_pPreview->zoomIn(); });
    toolbar->addAction(tr("Zoom &Out"), m_pPreview, [this] { m_pPreview->zoomOut(); });
    toolbar->addAction(tr("&Close"), this, &QWidget::close);

    connect(m_pPreview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (m_pView)
            m_pView->PrintPages(*printer, m_pInfo.get());
    });
    connect(m_pPreview, &QPrintPreviewWidget::previewChanged, this, &CPrintPreview::updateButtons);
    m_pPreview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_pPreview->fitInView();
    resize(900, 1000);
}

CPrintPreview::~CPrintPreview()
{
    end();
}

int CPrintPreview::GetPageCount() const
{
    return m_pPreview->pageCount();
}

int CPrintPreview::GetCurrentPage() const
{
    return m_pPreview->currentPage();
}

void CPrintPreview::updateButtons()
{
    m_pNext->setEnabled(m_pPreview->currentPage() < m_pPreview->pageCount());
    m_pPrev->setEnabled(m_pPreview->currentPage() > 1);
}

void CPrintPreview::closeEvent(QCloseEvent* event)
{
    end();
    event->accept();
}

void CPrintPreview::end()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    if (m_pView) {
        CDC dc(&ApplicationPrinter());
        dc.SetPrinting(true);
        m_pView->OnEndPrintPreview(&dc, m_pInfo.get());
    }
}

void CPrintPreview::print()
{
    CPrintable* view = m_pView;
    QWidget* owner = parentWidget();
    close();
    // Printing opens the print dialog: after this window has gone.
    if (view)
        QTimer::singleShot(0, owner, [view, owner] { view->OnPreviewPrint(owner); });
}
