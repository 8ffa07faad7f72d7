#pragma once

#include <QPointer>
#include <QStatusBar>
#include <vector>

class QLabel;
class QProgressBar;

// The main frame's status bar: the message pane, the three key-state panes and, while a
// window is being designed, the position and size panes. Long jobs show their progress in a
// bar drawn after their text in the message pane, between BeginProgress and EndProgress.
class CProgressStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit CProgressStatusBar(QWidget* parent = nullptr);

    // The message pane's text.
    void SetWindowText(const QString& text);
    QString GetWindowText() const;

    // Shows text and a progress bar over lower..upper; false when the bar cannot be made.
    bool BeginProgress(int lower, int upper, const QString& text);
    void SetProgressPos(int position);
    void StepProgress();
    void SetProgressStep(int step);
    // Hides the bar and clears the text; the bar is kept for the next job.
    void EndProgress();
    // The progress bar while a job shows it, otherwise null.
    QProgressBar* GetProgressCtrl() const;

    // The panes: 0 the message, 1-3 the key states, 4-5 the designer's when shown.
    int GetPaneCount() const;
    void SetPaneText(int pane, const QString& text);
    QString GetPaneText(int pane) const;
    // Adds (show) or removes the designer's two panes, sized for their widest texts.
    void SetDesignerPanes(bool show);

private:
    QLabel* AddPane(const QString& widest);
    QLabel* m_message;
    std::vector<QLabel*> m_panes; // indicator and designer panes, pane 1 first
    QPointer<QProgressBar> m_progress;
    int m_step = 10;
};
