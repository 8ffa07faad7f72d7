/*
 * Starts a save's transaction or joins an open one, showing the connection's own refusal text if
 * it has any.
 */
#include "BeginSave.h"

#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"

bool BeginSave(CDatabase& db)
{
    if (db.BeginTrans())
        return true;
    if (!db.BeginRefusal().isEmpty())
        AfxMessageBox(db.BeginRefusal(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool JoinOrBeginSave(CDatabase& db, bool* own)
{
    *own = false;
    if (db.InTransaction())
        return true;
    *own = BeginSave(db);
    return *own;
}

bool MayAskAgainAfterRefusal()
{
    const CKybApp* app = CKybApp::instance();
    // Without an application there is no login to lose, so the answer is yes.
    return !app || !app->LoginLost();
}
