#pragma once

#include "Event.h"
#include "WinApp.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class CDatabase;
class CDocTemplate;
class CProfileSet;
class QPrinter;
class QWidget;

// The application object: owns what lives as long as the program: the data source and the
// two shared connections on it (one "with the cursor library", one without; both are plain
// connections here, the distinction only keeps the sets that were built on each apart), the
// logged-in user with the access profile, the events through which the login and the
// background jobs report their state, the designer state, and the pending values through
// which a menu command hands its parameters to the view it opens.
class CKybApp : public CWinApp
{
public:
    CKybApp();
    ~CKybApp() override;

    // The one application object of the process; null before it is constructed.
    static CKybApp* instance();

    QString GetDataSourceName() const { return m_dataSourceName; }
    // An empty name means the default data source "Personnel".
    void SetDataSourceName(const QString& name);

    // The shared connection, opened on first use with the user and password of the
    // settings. An open error is shown, but not again while every attempt fails the same
    // way; the caller then gets a closed connection. While the start-up is still
    // connecting, it first waits for that connection (up to a minute).
    CDatabase* GetDatabase(bool withCursorLibrary);
    // Opens the shared connection if it is not open; throws CDBException. For the start-up's
    // connection worker, which reports the error on the screen's thread. A connection is
    // opened by one thread at a time and only once: a second caller waits for the first.
    void OpenDatabase(bool withCursorLibrary);
    // Opens a connection of the caller's own on the data source, as the shared ones are
    // opened (for a worker thread, which must not share a connection with the screen's
    // thread); throws CDBException and shows nothing.
    void OpenPrivateConnection(CDatabase& db) const;
    // A worker's connection kept open from one job to the next: on a large company a fresh
    // connection's start and first reads cost as much as the job's own reads. Take gives the
    // kept one, or opens one as OpenPrivateConnection does (throws CDBException); Keep keeps
    // it for the next job, unless it is closed or in a transaction. The kept one is given to
    // the same data source, database user and user only, never after the login is lost, and
    // is closed by CloseDatabases. One job at a time uses it; a second opens its own.
    std::unique_ptr<CDatabase> TakeWorkerConnection();
    void KeepWorkerConnection(std::unique_ptr<CDatabase> db);
    // A worker's own connection, answered by GetDatabase on the worker's thread while it is
    // set (null: none), so that the code it runs reads through it as the window's code reads
    // through the shared ones.
    static void SetThreadDatabase(CDatabase* db);
    // Closes both shared connections (shut-down, tests).
    void CloseDatabases();
    // Tests: runs inside every open of a shared connection, just before the driver is called.
    void SetBeforeConnectHook(std::function<void(bool withCursorLibrary)> hook) { m_beforeConnect = std::move(hook); }

    // The logged-in user, set once by the login.
    void SetUserInitials(const QString& initials) { m_userInitials = initials; }
    QString GetUserInitials() const { return m_userInitials; }
    void SetUserName(const QString& name) { m_userName = name; }
    QString GetUserName() const { return m_userName; }

    // The logged-in user's login is asked again from the start-up's end on (SessionLogin):
    // before every command that opens a window or writes, before every window's button not
    // marked harmless, and by the database layer in every transaction begun. Before that (the
    // login itself, a test's application without a session) nothing asks.
    void StartLoginChecks();
    bool ChecksLogin() const { return m_bLoginChecked && !m_userInitials.isEmpty(); }
    // The user's login found gone (another user deleted him): from now on nothing more of his
    // is stored; he is told, and his session ends the way File > Exit ends it, without the
    // question whether to exit and without asking any window whether to save its typed work
    // (nothing of his can be stored: every window closes), a dialog open cancelled first. A
    // dialog that keeps itself open (its own cancel question answered No) keeps the program,
    // which still stores nothing and ends again at his next command. On the screen's thread.
    void EndSessionOfLostLogin();
    // The same found by the database layer (on any thread, inside a transaction): from now on
    // nothing more of his is stored; he is told (EndSessionOfLostLogin) once it has ended.
    void NoteLoginLost();
    bool LoginLost() const { return m_bLoginLost; }
    // The words he is told.
    static QString LostLoginMessage();

    // The logged-in user's access profile; null until the start-up has loaded it.
    void SetUserProfile(std::shared_ptr<CProfileSet> profile) { m_profile = std::move(profile); }
    CProfileSet* GetUserProfile() const { return m_profile.get(); }

    // Pending values: a menu command stores them, the view it opens reads them in its
    // initial update. A setter overwrites; getters do not clear.
    // The caption is the view's title from the command's string: the text after its first
    // newline (the whole text when it has none).
    void SetPendingCaption(unsigned commandId) { m_pendingCaption = GetCommandCaption(commandId); }
    QString GetPendingCaption() const { return m_pendingCaption; }
    static QString GetCommandCaption(unsigned commandId);
    void SetPendingString(const QString& value) { m_pendingString = value; }
    QString GetPendingString() const { return m_pendingString; }
    void SetPendingTable(const QString& table) { m_pendingTable = table; }
    QString GetPendingTable() const { return m_pendingTable; }
    void SetPendingNumber(int number) { m_pendingNumber = number; }
    int GetPendingNumber() const { return m_pendingNumber; }

    // The document templates by the name of their view class ("CDeptList"); menu handlers
    // open their screens through them. Null for a name that was never registered.
    void SetDocTemplate(const QString& viewClass, CDocTemplate* docTemplate);
    CDocTemplate* GetDocTemplate(const QString& viewClass) const
    {
        return m_templatesByView.value(viewClass);
    }

    // Whether a document titled title is the one for key: the title is the key, or ends with
    // it after a character that is not a letter or digit ("EMP 42" is 42's; "EMP 142" is not).
    static bool TitleMatchesKey(const QString& title, const QString& key);

    // The application's one printer (platform/print); report and chart views switch its
    // orientation around their job.
    QPrinter& GetPrinter();
    void SetPrinterLandscape();
    void SetPrinterPortrait();

    // The exit guards: stops a running employee search, refuses while the open-ended
    // absence check or a document merge runs, asks whether to exit, and then lets the open
    // documents save their changes. True to go on.
    bool SaveAllModified();

    // The program's name in messages.
    static QString ProductName();

    // Events (unnamed, created here) through which the threads report their state.
    CEvent m_eventStopSearch{CEvent::AutoReset, false};
    CEvent m_eventStopSearchAndClose{CEvent::AutoReset, false};
    CEvent m_eventSearchRunning{CEvent::ManualReset, false};
    // The window whose employee tree fills while search running is set: only closing that
    // window waits for the fill; every other window answers for itself.
    QPointer<QWidget> m_pSearchWindow;
    // The connection the running search reads on, set by its worker (null when none runs), so
    // that the exit can cancel a statement the worker cannot leave between rows; and whether
    // the exit did, which makes the statement's failure no error of the search's.
    // owner: the fill's own object, which alone may ask its statement cancelled.
    void SetSearchConnection(CDatabase* db, const void* owner);
    bool SearchStatementCancelled() const { return m_searchCancelled; }
    // Cancels the running search's statement (only owner's, when given), again until ended()
    // holds, as a cancel that reaches the server before the statement does is lost.
    void EndSearchStatement(const std::function<bool()>& ended, const void* owner = nullptr);
    // Stops the running search, if any (closeItsWindow: and has its window closed once it has
    // stopped), and returns once it has ended: a statement its worker cannot leave between
    // rows (the server sends the whole result first, or it waits for another user's lock) is
    // cancelled, as the stop asked for and no error. Every stop passes here: the picker's Stop
    // and close, and every end of the program, the exit's question and an end signal's quiet
    // end alike, so that no worker is left reading on its connection once the windows and the
    // application go.
    void EndSearch(bool closeItsWindow = false);
    CEvent m_eventConnectFinished{CEvent::ManualReset, false};
    CEvent m_eventLoginFinished{CEvent::ManualReset, false};
    CEvent m_eventAbsencesIdle{CEvent::ManualReset, true};
    CEvent m_eventMergeIdle{CEvent::ManualReset, true};
    CEvent m_eventMergeMayGoOn{CEvent::ManualReset, true};
    // Clear while the start-up's worker opens the connections; set once it has finished
    // with both, so that nothing uses a connection while it is being opened.
    CEvent m_eventConnectionsSettled{CEvent::ManualReset, true};

    // Filled by the open-ended absence check, read by the main frame.
    QStringList m_openEndedAbsenceConflicts;

    // The screen designer's state.
    QPointer<QWidget> m_hWndDesigned; // the window being designed, null when none
    bool m_bDesignMode = false;
    bool m_bDesignerAllowed = true;
    bool m_bShowGrid = false;

    // False until the Personnel Action Diary command has run once: its first run, posted by
    // the start-up, opens the diary only when the user has open actions.
    bool m_bPersonnelDiaryOpened = false;

    // The single-instance key of the program's main window.
    const QString m_strWindowClass = QStringLiteral("TALBRIXVP");

private:
    // One of the two shared connections, with the lock held while it is opened, checked
    // or closed, and why the last attempt to open it failed (empty once it opened).
    struct SharedConnection
    {
        std::unique_ptr<CDatabase> db;
        std::timed_mutex lock;
        QString failedWith;
    };
    SharedConnection& Connection(bool withCursorLibrary) { return m_connections[withCursorLibrary ? 1 : 0]; }
    void OpenConnection(CDatabase& db, bool withCursorLibrary) const;
    // Opens the connection; its lock is held.
    void OpenLocked(bool withCursorLibrary);
    // Cancels the dialog open, then closes the main frame as File > Exit does, unasked.
    void CloseSessionOfLostLogin();

    QString m_dataSourceName = QStringLiteral("Personnel");
    SharedConnection m_connections[2]; // without and with the cursor library
    // Whom the kept worker's connection was opened for.
    QString WorkerConnectionFor() const;
    std::mutex m_workerLock;
    void CancelSearchStatement(const void* owner);
    std::mutex m_searchDbLock;
    CDatabase* m_searchDb = nullptr;
    const void* m_searchOwner = nullptr;
    std::atomic<bool> m_searchCancelled{false};
    std::unique_ptr<CDatabase> m_workerDb; // the kept worker's connection; null: none
    QString m_workerDbFor;
    std::function<void(bool)> m_beforeConnect;
    QString m_userInitials;
    QString m_userName;
    bool m_bLoginChecked = false;
    std::atomic<bool> m_bLoginLost{false}; // also found by workers' transactions
    bool m_bExitConfirmed = false; // the exit is the program's, not asked
    bool m_bEndingSession = false;
    std::shared_ptr<CProfileSet> m_profile;
    QString m_pendingCaption;
    QString m_pendingString;
    QString m_pendingTable;
    int m_pendingNumber = 0;
    QHash<QString, CDocTemplate*> m_templatesByView;
};
