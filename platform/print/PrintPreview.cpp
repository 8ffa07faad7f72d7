/*
 * Shows a print job in a window of its own, drawing the first page before the window appears and
 * the rest from a zero-interval timer in short slices. Every page change goes through
 * SetCurrentPage, which has the page drawn first, then points the surface at it and refreshes the
 * buttons. The surface, the buttons and the timer all work on one CPreviewPages, which in turn
 * uses the window's print info and printer. Closing and destruction both lead to end(), which cuts
 * the page store off from the view before telling the view, once, that the preview is over; a view
 * that goes first calls Detach instead.
 */
#include "PrintPreview.h"

#include "ApplicationPrinter.h"
#include "CmdTarget.h"
#include "DC.h"
#include "PreviewPages.h"
#include "PrintInfo.h"
#include "Printable.h"

#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <climits>

namespace {
constexpr int kGap = 16;           // pixels around and between the pages
constexpr int kIdleSliceMs = 25;   // drawing while idle yields to the user this often
constexpr double kZoomStep = 1.25;
} // namespace

// The paper of the current page (and the next, two at a time), scaled; fits the window
// until the user zooms.
class CPrintPreview::PageSurface : public QWidget
{
public:
    PageSurface(CPreviewPages& pages, QScrollArea& scroll) : m_pages(pages), m_scroll(scroll)
    {
        // The viewport is watched because its size follows the window, while the surface's own
        // size is a result of relayout.
        m_scroll.viewport()->installEventFilter(this);
    }

    int current = 1;
    bool twoPages = false;
    // While set, relayout derives the scale from the viewport; zoom clears it, and window resizes
    // then leave the scale alone.
    bool fit = true;
    // Screen pixels per printer pixel.
    double scale = 0.1;

    void relayout()
    {
        const QSizeF paper = paperSize();
        if (fit && !paper.isEmpty()) {
            const QSize room = m_scroll.viewport()->size() - QSize(2 * kGap, 2 * kGap);
            const double across = (twoPages ? 2 : 1) * paper.width() + (twoPages ? kGap : 0);
            // The tighter direction decides. Paper of 2480 x 3508 in a 900 x 1000 viewport has 868
            // x 968 left inside the gaps: 868 / 2480 is 0.35 and 968 / 3508 is 0.276, so 0.276 is
            // used. The floor keeps the scale positive when the viewport is smaller than the gaps.
            scale = qMax(0.01, qMin(room.width() / across, room.height() / paper.height()));
        }
        const int pages = twoPages ? 2 : 1;
        resize(int(pages * paper.width() * scale) + (pages + 1) * kGap, int(paper.height() * scale) + 2 * kGap);
        update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && fit)
            relayout();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().dark());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        double x = kGap;
        for (int page = current; page < current + (twoPages ? 2 : 1); ++page) {
            // This may call back into the view, since a page whose drawing was let go is recorded
            // again here. Past the job's last page it gives null, and the second place stays
            // empty.
            const QPicture* picture = m_pages.GetPage(page);
            if (!picture)
                break;
            const QRectF paper = m_pages.GetPaperRect(page);
            const QRectF onScreen(x, kGap, paper.width() * scale, paper.height() * scale);
            painter.fillRect(onScreen, Qt::white);
            painter.setPen(Qt::black);
            painter.drawRect(onScreen);
            painter.save();
            // The clip is set before the painter is moved and scaled, because onScreen is in
            // widget pixels.
            painter.setClipRect(onScreen);
            painter.translate(onScreen.topLeft());
            painter.scale(scale, scale);
            // Pictures have the printable area's corner at 0,0, so the paper's corner is usually
            // negative. With margins of 100 printer pixels it is -100,-100; the shift puts the
            // printable area 100 pixels in, which is 25 on screen at scale 0.25.
            painter.translate(-paper.topLeft());
            painter.drawPicture(0, 0, *picture);
            painter.restore();
            x += onScreen.width() + kGap;
        }
    }

private:
    QSizeF paperSize() const
    {
        // An undrawn page has an empty rectangle; the fixed size below then keeps relayout from
        // dividing by zero. With two pages showing, the second is laid out as if its paper were
        // the size of the current one.
        QSizeF size = m_pages.GetPaperRect(current).size();
        return size.isEmpty() ? QSizeF(2480, 3508) : size;
    }

    CPreviewPages& m_pages;
    QScrollArea& m_scroll;
};

// The returned window deletes itself when closed, so the caller doesn't own it. Null means the
// user abandoned the job.
CPrintPreview* CPrintPreview::Open(CPrintable& view, std::unique_ptr<CPrintInfo> info, QWidget* parent)
{
    auto* preview = new CPrintPreview(view, std::move(info), parent ? parent->window() : nullptr);
    // A job the user cancelled on its first page goes without ever showing.
    if (preview->m_pInfo->m_bAbandoned) {
        // The destructor still runs end(), so the view gets its EndPrintPreview although the
        // window never showed.
        preview->deleteLater();
        return nullptr;
    }
    preview->show();
    return preview;
}

// The printer's initialiser reads the turn out of m_pInfo, so m_pInfo has to be declared before
// m_pPrinter in the class.
CPrintPreview::CPrintPreview(CPrintable& view, std::unique_ptr<CPrintInfo> info, QWidget* parent)
    : QWidget(parent, Qt::Window), m_pView(&view), m_pInfo(std::move(info)), m_pPrinter(JobPrinter(m_pInfo->m_turn))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(parent ? parent->windowTitle() + QStringLiteral(" - Print Preview")
                          : QStringLiteral("Print Preview"));
    // The page store keeps references to the info and the printer, so both must outlive its last
    // use.
    m_pPages = std::make_unique<CPreviewPages>(view, *m_pInfo, *m_pPrinter);
    auto* toolbar = new QToolBar(this);
    m_pScroll = new QScrollArea(this);
    m_pScroll->setAlignment(Qt::AlignCenter);
    m_pScroll->setBackgroundRole(QPalette::Dark);
    m_pSurface = new PageSurface(*m_pPages, *m_pScroll);
    m_pScroll->setWidget(m_pSurface);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addWidget(m_pScroll);

    toolbar->addAction(tr("&Print..."), this, &CPrintPreview::print);
    m_pNext = toolbar->addAction(tr("&Next Page"), this, [this] { SetCurrentPage(m_nCurrent + 1); });
    m_pPrev = toolbar->addAction(tr("Pre&v Page"), this, [this] { SetCurrentPage(m_nCurrent - 1); });
    // A long report's far pages are drawn alone, not after every page before them.
    m_pLast = toolbar->addAction(tr("&Last Page"), this, [this] { SetCurrentPage(m_pPages->GetKnownCount()); });
    m_pTwoPage = toolbar->addAction(tr("&Two Page"), this, [this] {
        m_pSurface->twoPages = !m_pSurface->twoPages;
        m_pTwoPage->setText(m_pSurface->twoPages ? tr("&One Page") : tr("&Two Page"));
        // Drawn before the layout so that the next paint finds it; on the last page this fails
        // harmlessly and one page is shown.
        if (m_pSurface->twoPages)
            m_pPages->DrawPage(m_nCurrent + 1);
        m_pSurface->relayout();
    });
    toolbar->addAction(tr("Zoom &In"), this, [this] { zoom(kZoomStep); });
    toolbar->addAction(tr("Zoom &Out"), this, [this] { zoom(1 / kZoomStep); });
    toolbar->addAction(tr("&Close"), this, &QWidget::close);
    // The keys of a desktop preview: each button's underlined letter with Alt, Tab from
    // button to button, the page keys turning the pages, Escape closing it.
    for (QAction* action : toolbar->actions()) {
        action->setShortcut(QKeySequence::mnemonic(action->text()));
        if (QWidget* button = toolbar->widgetForAction(action))
            button->setFocusPolicy(Qt::TabFocus);
    }
    const auto key = [this](QKeySequence sequence, auto slot) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::Key_Escape), &QWidget::close);
    key(QKeySequence(Qt::Key_PageDown), [this] { SetCurrentPage(m_nCurrent + 1); });
    key(QKeySequence(Qt::Key_PageUp), [this] { SetCurrentPage(m_nCurrent - 1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { SetCurrentPage(1); });
    // While the count is unknown this passes -1, which SetCurrentPage ignores.
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { SetCurrentPage(m_pPages->GetKnownCount()); });
    toolbar->addSeparator();
    m_pPageLabel = new QLabel(toolbar);
    toolbar->addWidget(m_pPageLabel);
    m_pGoTo = new QSpinBox(toolbar);
    m_pGoTo->setAccessibleName(tr("Go to page"));
    m_pGoTo->setToolTip(tr("Go to page"));
    // Typing 12 must not turn to page 1 on the way.
    m_pGoTo->setKeyboardTracking(false);
    m_pGoTo->setMinimum(1);
    toolbar->addWidget(m_pGoTo);
    connect(m_pGoTo, &QSpinBox::valueChanged, this, [this](int page) {
        SetCurrentPage(page);
        // SetCurrentPage returns early when the page can't be drawn; this puts the box back to the
        // page still showing.
        updateButtons();
    });

    // The first page is drawn before the window shows; the rest while it is idle. A job the
    // view refused (and said why) has no page to show: the window closes, by itself, since the
    // view may have refused it on another thread, before this window was its preview.
    m_pPages->DrawNext();
    if (m_pInfo->m_bFailed)
        QTimer::singleShot(0, this, &QWidget::close);
    m_pIdle = new QTimer(this);
    m_pIdle->setInterval(0);
    connect(m_pIdle, &QTimer::timeout, this, &CPrintPreview::drawWhileIdle);
    if (!m_pPages->IsFinished())
        m_pIdle->start();
    placeOnScreen(parent);
    m_pSurface->relayout();
    updateButtons();
}

void CPrintPreview::placeOnScreen(QWidget* parent)
{
    // A page's height where the screen has room for it, within the screen's free area with
    // room left for the window's frame, over its owner's window.
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        resize(900, 1000);
        return;
    }
    const QRect area = screen->availableGeometry();
    constexpr int kFrame = 48;
    // A free area of 1366 x 728 leaves 1318 x 680 after the frame allowance, so the window becomes
    // 900 x 680; it is never made smaller than 200 x 200.
    const QSize size = QSize(900, 1000).boundedTo(area.size() - QSize(kFrame, kFrame)).expandedTo(QSize(200, 200));
    resize(size);
    QPoint at = parent ? parent->frameGeometry().topLeft() + QPoint(kFrame / 2, kFrame / 2)
                       : area.topLeft() + QPoint(kFrame / 2, kFrame / 2);
    at.setX(qBound(area.left(), at.x(), area.right() - size.width() - kFrame / 2));
    at.setY(qBound(area.top(), at.y(), area.bottom() - size.height() - kFrame));
    move(at);
}

CPrintPreview::~CPrintPreview()
{
    end();
}

// Can be slow despite being const: unless the count is already known, it draws every remaining
// page to find it.
int CPrintPreview::GetPageCount() const
{
    const int known = m_pPages->GetKnownCount();
    if (known >= 0)
        return known;
    m_pPages->DrawUpTo(INT_MAX);
    return m_pPages->GetDrawnCount();
}

void CPrintPreview::DrawAllPages()
{
    m_pPages->DrawUpTo(INT_MAX);
    m_pIdle->stop();
    updateButtons();
}

int CPrintPreview::GetDrawnPageCount() const
{
    return m_pPages->GetDrawnCount();
}

int CPrintPreview::GetHeldPageCount() const
{
    return m_pPages->GetHeldCount();
}

void CPrintPreview::SetCurrentPage(int page)
{
    // A page that doesn't exist leaves the current one showing. The drawing must come first,
    // because relayout takes the paper size from the drawn page.
    if (page < 1 || !m_pPages->DrawPage(page))
        return;
    if (m_pSurface->twoPages)
        m_pPages->DrawPage(page + 1);
    m_nCurrent = page;
    m_pSurface->current = page;
    m_pSurface->relayout();
    updateButtons();
}

void CPrintPreview::drawWhileIdle()
{
    QElapsedTimer slice;
    slice.start();
    // The clock is read only between pages, so a slow page overruns the slice, and at 10 ms a page
    // three are drawn: at 0, 10 and 20 ms.
    while (slice.elapsed() < kIdleSliceMs)
        if (!m_pPages->DrawNext()) {
            m_pIdle->stop();
            break;
        }
    updateButtons();
}

void CPrintPreview::zoom(double factor)
{
    m_pSurface->fit = false;
    // One step in takes 0.276 to 0.345, and one step out takes it back, except where a bound cuts
    // in.
    m_pSurface->scale = qBound(0.02, m_pSurface->scale * factor, 4.0);
    m_pSurface->relayout();
}

void CPrintPreview::updateButtons()
{
    const int known = m_pPages->GetKnownCount();
    // With the count unknown, Next stays enabled and SetCurrentPage finds out by drawing whether
    // there is a next page.
    m_pNext->setEnabled(known < 0 ? m_pPages->GetDrawnCount() > m_nCurrent || !m_pPages->IsFinished()
                                  : m_nCurrent < known);
    m_pPrev->setEnabled(m_nCurrent > 1);
    m_pLast->setEnabled(known > m_nCurrent);
    {
        // Changing the maximum or the value would otherwise emit valueChanged and turn the page
        // from inside this refresh.
        const QSignalBlocker quiet(m_pGoTo);
        // Until the count is known the box reaches only as far as the pages drawn, and its range
        // grows as idle drawing goes on.
        m_pGoTo->setMaximum(known < 0 ? qMax(m_nCurrent, m_pPages->GetDrawnCount()) : qMax(1, known));
        m_pGoTo->setValue(m_nCurrent);
    }
    m_pPageLabel->setText(known < 0 ? tr("Page %1").arg(m_nCurrent) : tr("Page %1 of %2").arg(m_nCurrent).arg(known));
}

// For a view that goes before its preview: end() will no longer call it, and pages still holding
// their drawing can still be shown.
void CPrintPreview::Detach()
{
    m_pView = nullptr;
    m_pPages->Detach();
    m_pIdle->stop();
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
    // Set before the view is called, so that a close or destruction that follows doesn't tell it
    // twice.
    m_bEnded = true;
    m_pIdle->stop();
    if (m_pView) {
        // Detached first, so that a late paint can't ask the view to draw after its preview has
        // ended.
        m_pPages->Detach();
        CDC dc(m_pPrinter.get());
        dc.SetPrinting(true);
        m_pView->EndPrintPreview(&dc, m_pInfo.get());
    }
}

void CPrintPreview::print()
{
    // Printing from the preview makes the report again: asked as a window's Print is.
    constexpr int kFilePrint = 57607;
    if (!CCmdTarget::PassesCommandGate(kFilePrint))
        return;
    // Copied to locals because close() leads to this window's deletion, and the delayed call must
    // not touch its members.
    CPrintable* view = m_pView;
    QWidget* owner = parentWidget();
    close();
    // Printing opens the print dialog: after this window has gone.
    if (view)
        QTimer::singleShot(0, owner, [view, owner] { view->OnPreviewPrint(owner); });
}
