#include "CheckLogin.h"

#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "PasswordHash.h"
#include "SqlText.h"
#include "TableGuards.h"
#include "UserSet.h"

#include <stdexcept>

namespace {

std::function<void(const QString&)> hashObserver;

// The hash an unknown user id is checked against, made at the limits every stored hash is
// made at, so that a wrong id takes as long as a wrong password and the time of an answer
// does not tell whether the id exists.
const QString kNoSuchUserHash =
    QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$+ylIyD4uNH47mRoS7LvjeQ$TfWXg7t2496KcCIAgRJIpMW0HgJppYuLvmpqL5lnTiU");

bool verifyAs(const QString& hash, const QString& password)
{
    if (hashObserver)
        hashObserver(hash);
    return verifyPassword(hash, password);
}

// The password has just been verified against the stored hash; one made with other limits
// is replaced by a hash at the current ones, in one transaction and only while the row
// still holds the hash that was checked. A failure keeps the old hash: it still verifies,
// and the login goes on.
void RehashIfOutdated(CDatabase& db, const QString& initials, const QString& password, const QString& stored)
{
    if (!passwordNeedsRehash(stored))
        return;
    try {
        const QString fresh = hashPassword(password);
        // A password is made new at a later login when no transaction can be begun now.
        if (!db.BeginTrans())
            return;
        {
            // Another user's change of the password since the check leaves the row unmatched.
            const GuardKeptAnotherWay asRead("the condition names the hash as checked; no row, nothing to do");
            OdbcStatement st(db);
            st.prepare(db.rewrite(
                QStringLiteral("UPDATE [Users] SET [Password] = ? WHERE [Initials] = ? AND [Password] = ?")));
            st.bindParameters({fresh, initials, stored});
            st.execute();
        }
        db.CommitTrans();
    } catch (const CDBException&) {
        db.Rollback();
    } catch (const std::runtime_error&) {
        db.Rollback();
    }
}

} // namespace

bool CheckLogin(const QString& initials, const QString& password, QString* userName)
{
    if (userName)
        userName->clear();
    CKybApp* app = CKybApp::instance();
    CDatabase* db = app ? app->GetDatabase(false) : nullptr;
    if (initials.isEmpty() || !db || !db->IsOpen())
        return false;
    QString name;
    QString hash;
    try {
        OdbcStatement st(*db);
        st.prepare(
            db->rewrite(QStringLiteral("SELECT [UserName], [Password] FROM [Users] WHERE [Initials] = ?")));
        st.bindParameters({initials});
        st.execute();
        if (!st.fetch()) {
            verifyAs(kNoSuchUserHash, password);
            return false;
        }
        name = st.getText(1);
        hash = st.getText(2);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK);
        return false;
    }
    if (!verifyAs(hash, password))
        return false;
    RehashIfOutdated(*db, initials, password, hash);
    if (userName)
        *userName = name;
    return true;
}

QString NoSuchUserHash()
{
    return kNoSuchUserHash;
}

void SetLoginHashObserver(std::function<void(const QString& hash)> observer)
{
    hashObserver = std::move(observer);
}

bool ChangeUserPassword(const QString& initials, const QString& oldPassword, const QString& newPassword)
{
    if (initials.isEmpty())
        return false;
    CUserSet user;
    user.m_params = {initials};
    if (!OpenSet(QStringLiteral("[Users] where [Users].Initials = ?"), &user, CRecordset::dynaset))
        return false;
    // The row must be the very user id asked for, though in any case, as the login finds it.
    if (user.IsEOF() || user.m_Initials.compare(initials, Qt::CaseInsensitive) != 0 ||
        !verifyPassword(user.m_Password, oldPassword))
        return false;
    QString hash;
    try {
        hash = hashPassword(newPassword);
    } catch (const std::runtime_error& e) {
        AfxMessageBox(QString::fromLocal8Bit(e.what()), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return user.SaveRecord(QStringLiteral("UPDATE"), [&] {
        user.m_Password = hash;
        return true;
    });
}
