#include "BeginSave.h"

#include "Database.h"
#include "MessageBox.h"

bool BeginSave(CDatabase& db)
{
    if (db.BeginTrans())
        return true;
    if (!db.BeginRefusal().isEmpty())
        AfxMessageBox(db.BeginRefusal(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}
