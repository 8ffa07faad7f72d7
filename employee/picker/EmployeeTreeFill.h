#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

// One employee as the tree shows it.
struct EmployeeTreeRow
{
    long empid = 0;
    QString surname;
    QString forename;
    QString otherNames;
    bool left = false;
    // What the window shows and sorts by, made by the handlers' prepare on the fill's thread:
    // the texts under surname and forename are held within their keys.
    QString surnameKey;
    QString forenameKey;
    QString idText;
};

// Reads every employee on a connection of its own, in a thread, and hands the rows to the
// window in batches through the window's event queue, so the window stays answerable while
// the table is read. Between rows it tests the application's two stop events: stop search
// ends it; stop search and close ends it and asks the window to close. Only one fill runs
// in the program at a time: the application's search running event is set while it runs.
class CEmployeeTreeFill
{
public:
    struct Handlers
    {
        // Makes a row's texts, on the fill's thread (it touches no window).
        std::function<void(EmployeeTreeRow& row)> prepare;
        // Rows read since the last batch, with the running counts.
        std::function<void(const QList<EmployeeTreeRow>& rows, int current, int left)> rows;
        // The fill has ended (read every row, stopped, or could not read: error holds the
        // database's text); close when the stop asked for the window to close.
        std::function<void(int current, int left, bool close, const QString& error)> finished;
    };

    CEmployeeTreeFill() = default;
    ~CEmployeeTreeFill() { Abandon(); }
    CEmployeeTreeFill(const CEmployeeTreeFill&) = delete;
    CEmployeeTreeFill& operator=(const CEmployeeTreeFill&) = delete;

    // Starts a fill whose reports reach the handlers on receiver's thread (none once the
    // receiver is gone); the receiver is the window whose close waits for the fill. False when a fill runs somewhere in the program already.
    bool Start(QObject* receiver, Handlers handlers);
    // Ends a fill of this object at once and waits for its thread; nothing more is reported.
    void Abandon();

private:
    void Run();
    void Post(std::function<void()> call);
    void PostBatch(QList<EmployeeTreeRow> rows, int current, int left);
    // Whether the window has a batch still to take, while the fill goes on.
    bool WindowBusy() const;

    QPointer<QObject> m_receiver;
    Handlers m_handlers;
    std::thread m_thread;
    std::atomic<bool> m_abandon{false};
    std::atomic<bool> m_ended{true}; // the thread has nothing more to do
    std::atomic<int> m_batchesQueued{0};
    // Reports of an earlier fill still queued when a new one starts are dropped.
    unsigned m_generation = 0;
};
