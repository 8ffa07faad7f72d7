/*
 * Shows the main frame's messages, a row of small panes and the progress of long jobs. Pane 0 is
 * the message label; the others sit in m_panes in the order they were added, so pane n is
 * m_panes[n - 1]. The progress bar is not a pane: the first BeginProgress makes it, and it is
 * placed by hand over the free part of the message label. Until then, moving it does nothing.
 */
#include "ProgressStatusBar.h"

#include <QLabel>
#include <QProgressBar>

namespace {

constexpr int kIndicatorPanes = 3;
const char* const kIndicatorWidest[kIndicatorPanes] = {" CAP ", " NUM ", " SCRL "};

} // namespace

CProgressStatusBar::CProgressStatusBar(QWidget* parent) : QStatusBar(parent), m_message(new QLabel(this))
{
    addWidget(m_message, 1);
    // The key states cannot be read portably from the desktop; the panes keep their place so
    // that the designer's panes come where the screens expect them.
    for (const char* widest : kIndicatorWidest)
        AddPane(QString::fromLatin1(widest));
}

QLabel* CProgressStatusBar::AddPane(const QString& widest)
{
    auto* pane = new QLabel(this);
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(widest));
    addPermanentWidget(pane);
    m_panes.push_back(pane);
    return pane;
}

void CProgressStatusBar::SetWindowText(const QString& text)
{
    m_message->setText(text);
}

QString CProgressStatusBar::GetWindowText() const
{
    return m_message->text();
}

bool CProgressStatusBar::BeginProgress(int lower, int upper, const QString& text)
{
    if (!m_progress)
        m_progress = new QProgressBar(this);
    SetWindowText(text);
    repaint();
    // The bar runs from just after the text to a little before the first key-state pane.
    const int left = m_message->geometry().left() + fontMetrics().horizontalAdvance(text) + 1;
    const QRect pane1 = m_panes.front()->geometry();
    // With the label at 2, a text 100 wide and the first pane at 400, the bar starts at 103 and is
    // 400 - 10 - 103 = 287 wide. A text that reaches the pane gives width 0 instead of a negative
    // one.
    m_progress->setGeometry(left, pane1.top(), std::max(0, pane1.left() - 10 - left), pane1.height());
    m_progress->setTextVisible(false);
    m_progress->setRange(lower, upper);
    m_progress->setValue(lower);
    m_progress->show();
    m_progress->raise();
    return true;
}

void CProgressStatusBar::SetProgressPos(int position)
{
    if (m_progress)
        m_progress->setValue(position);
}

void CProgressStatusBar::StepProgress()
{
    if (!m_progress)
        return;
    // Like the original control, stepping past the end starts again at the beginning.
    int next = m_progress->value() + m_step;
    // With a range of 0 to 100 and a step of 10, 95 goes to 105 and wraps to 5; landing exactly on
    // 100 stays there.
    if (next > m_progress->maximum())
        next = m_progress->minimum() + (next - m_progress->maximum());
    m_progress->setValue(next);
}

void CProgressStatusBar::SetProgressStep(int step)
{
    m_step = step;
}

void CProgressStatusBar::EndProgress()
{
    if (m_progress)
        m_progress->hide();
    SetWindowText(QString());
    repaint();
}

QProgressBar* CProgressStatusBar::GetProgressCtrl() const
{
    // isHidden rather than isVisible, so a running job's bar is still returned while the frame
    // itself is off screen.
    return m_progress && !m_progress->isHidden() ? m_progress.data() : nullptr;
}

int CProgressStatusBar::GetPaneCount() const
{
    return 1 + int(m_panes.size());
}

void CProgressStatusBar::SetPaneText(int pane, const QString& text)
{
    if (pane == 0)
        SetWindowText(text);
    else if (pane > 0 && pane < GetPaneCount())
        m_panes[size_t(pane - 1)]->setText(text);
}

QString CProgressStatusBar::GetPaneText(int pane) const
{
    if (pane == 0)
        return GetWindowText();
    return pane > 0 && pane < GetPaneCount() ? m_panes[size_t(pane - 1)]->text() : QString();
}

void CProgressStatusBar::SetDesignerPanes(bool show)
{
    // The pane count alone records whether the designer's panes exist, so repeating a call with
    // the same value changes nothing.
    const bool shown = m_panes.size() > kIndicatorPanes;
    if (show && !shown) {
        AddPane(QStringLiteral(" x: 888, y: 888 "));
        AddPane(QStringLiteral(" width: 888, height: 888 "));
    } else if (!show && shown) {
        while (m_panes.size() > kIndicatorPanes) {
            QLabel* pane = m_panes.back();
            m_panes.pop_back();
            // removeWidget takes the label out of the bar without deleting it, so it has to be
            // deleted separately.
            removeWidget(pane);
            pane->deleteLater();
        }
    }
}
