#pragma once

#include <QObject>

class QSocketNotifier;

// The signals that end a session's programs (SIGTERM: a log-out, a shut-down, kill; SIGHUP:
// the terminal or session gone; SIGINT and SIGQUIT: Ctrl+C and Ctrl+\ in the terminal that
// started it) end the program through its own end rather than at once: its working files
// hold personal data, and others wait for the documents it holds. The handler only writes the
// signal's number to a pipe; the screen's thread reads it and is told. One at a time; the
// signals' earlier handling comes back with it.
class CEndSignals : public QObject
{
    Q_OBJECT
public:
    explicit CEndSignals(QObject* parent = nullptr);
    ~CEndSignals() override;

signals:
    void endRequested(int signalNumber);

private:
    QSocketNotifier* m_notifier = nullptr;
};
