#include "SessionLogin.h"

#include "CmdTarget.h"
#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "ProgramEnd.h"

#include <QCoreApplication>
#include <QInputEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace SessionLogin {

namespace {

// Told on the screen's thread once the transaction or write that found it has ended: no
// message box is shown while a transaction is open.
void tellLater(const QString& words = QString())
{
    QTimer::singleShot(0, QCoreApplication::instance(), [words] {
        CKybApp* now = CKybApp::instance();
        if (!words.isEmpty())
            AfxMessageBox(words, MB_OK | MB_ICONEXCLAMATION);
        else if (now && now->LoginLost())
            now->EndSessionOfLostLogin();
    });
}

enum class Login { There, FoundGone, GoneBefore };

// The one ask of his login, whatever road asks it: one at a time in the program, on any thread
// and connection, and none sent once one has found him gone; found gone, that is noted before
// any other ask or statement of his goes (CDatabase::AskSession). Throws CDBException.
Login askLogin(CKybApp& app, CDatabase& db)
{
    Login answer = Login::GoneBefore;
    CDatabase::AskSession([&] {
        if (app.LoginLost())
            return false;
        if (UserRowThere(db, app.GetUserInitials())) {
            answer = Login::There;
            return true;
        }
        app.NoteLoginLost();
        answer = Login::FoundGone;
        return false;
    });
    return answer;
}

// The database layer's ask, for any connection of the program's, on any thread: once per
// transaction begun (inside it, so that the row read stays held) and before a write outside
// one. Once found gone, nothing more is stored but the release of this program's own marks.
bool sessionMayWrite(CDatabase& db)
{
    CKybApp* app = CKybApp::instance();
    if (!app || !app->ChecksLogin())
        return true;
    Login login = Login::GoneBefore;
    if (!app->LoginLost()) {
        try {
            login = askLogin(*app, db);
        } catch (const CDBException& e) {
            // Inside a transaction (its begin) the failed read has ended it: the begin's
            // refusal says why to its caller, told here only when the caller does not read it.
            // Outside one the write meets the same refusal in its own words.
            if (!db.InTransaction())
                return true;
            db.RefuseBegin(e.m_strError,
                           [](const QString& words) { AfxMessageBox(words, MB_OK | MB_ICONEXCLAMATION); });
            return false;
        }
        if (login == Login::There)
            return true;
    }
    if (login == Login::FoundGone) {
        // Told at once where nothing of the program's is open on this thread (a write outside
        // a transaction, on the screen's thread), else once it has ended.
        if (!db.InTransaction() && CDatabase::OpenTransactions().isEmpty() &&
            QThread::currentThread() == QCoreApplication::instance()->thread())
            app->EndSessionOfLostLogin();
        else
            tellLater();
    }
    return !ProgramEnd::WritesRefused();
}

// The database layer's ask before a statement reads, once per user action: found gone, the
// read is refused and he is told once the action has returned.
bool sessionMayRead(CDatabase& db)
{
    CKybApp* app = CKybApp::instance();
    if (!app || !app->ChecksLogin() || app->LoginLost())
        return !app || !app->LoginLost();
    Login login = Login::There;
    try {
        login = askLogin(*app, db);
    } catch (const CDBException&) {
        // The read meets the same failure in its own words.
        return true;
    }
    if (login == Login::FoundGone)
        tellLater();
    return login == Login::There;
}

// Each input of the user that can lead to a read, noted once (an event passed on to the
// parents of its first receiver is the same action): a press, a double-click, a key, a context
// menu, a wheel notch, a keyboard shortcut (which reaches its action without a key press), a
// drop, typing through an input method, a touch, and a window of the program activated or a
// field given the focus by the user (the Holiday Card reads afresh on its activation). A read that follows asks the
// session again; an action noted twice costs at most one more ask.
class UserActions : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TabletPress: {
            const auto* input = static_cast<const QInputEvent*>(event);
            if (input->type() != m_lastType || input->timestamp() != m_lastTime || input->timestamp() == 0) {
                m_lastType = input->type();
                m_lastTime = input->timestamp();
                CDatabase::NoteUserAction();
            }
            break;
        }
        case QEvent::Shortcut:
        case QEvent::Drop:
        case QEvent::InputMethod:
        case QEvent::WindowActivate:
        case QEvent::ApplicationActivate:
            CDatabase::NoteUserAction();
            break;
        case QEvent::FocusIn:
            // The focus the program moves itself follows an action already noted.
            if (static_cast<const QFocusEvent*>(event)->reason() != Qt::OtherFocusReason)
                CDatabase::NoteUserAction();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_lastType = QEvent::None;
    quint64 m_lastTime = 0;
};

} // namespace

bool UserRowThere(CDatabase& db, const QString& initials)
{
    const bool held = db.InTransaction();
    if (held && db.engine() == SqlEngine::SQLite) {
        OdbcStatement lock(db);
        lock.execDirect(db.rewrite(QStringLiteral("UPDATE [Users] SET [Initials] = [Initials] WHERE 1 = 0")));
    }
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT [Users].[Initials] FROM [Users] WHERE [Users].[Initials] = ?")) +
               (held && db.engine() != SqlEngine::SQLite ? QStringLiteral(" FOR KEY SHARE") : QString()));
    st.bindParameters({initials});
    // This read is the present user action's ask: the database layer asks no more for it.
    CDatabase::NoteSessionAsked();
    st.execute();
    return st.fetch();
}

bool MayRunCommand()
{
    CKybApp* app = CKybApp::instance();
    if (!app || !app->ChecksLogin())
        return true;
    if (!app->LoginLost()) {
        CDatabase* db = app->GetDatabase(false);
        if (!db || !db->IsOpen() || db->InTransaction())
            return true;
        try {
            if (askLogin(*app, *db) == Login::There)
                return true;
        } catch (const CDBException&) {
            if (!app->LoginLost())
                return true;
        }
    }
    app->EndSessionOfLostLogin();
    return false;
}

void Install()
{
    CDatabase::SetSessionCheck(&sessionMayWrite);
    CDatabase::SetSessionReadCheck(&sessionMayRead);
    CCmdTarget::SetCommandGate(&MayRunCommand);
    static QPointer<QObject> actions;
    if (!actions && QCoreApplication::instance()) {
        actions = new UserActions(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(actions);
    }
}

} // namespace SessionLogin
