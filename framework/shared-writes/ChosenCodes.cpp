/*
 * Gathers the codes chosen in a window's combos by the reference each is bound to, then holds them
 * together.
 */
#include "ChosenCodes.h"

#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "LookupCombo.h"
#include "MessageBox.h"

#include <QComboBox>
#include <QWidget>

bool HoldChosenCodes(CDatabase& db, const QWidget* window)
{
    // Outside a transaction no lock would outlast its own statement, so nothing is held.
    if (!window || !db.InTransaction())
        return true;
    std::map<const CodeReference*, QStringList> codes;
    for (const QComboBox* combo : window->findChildren<QComboBox*>()) {
        const QString bound = CodeColumnOf(combo);
        const qsizetype dot = bound.indexOf(QLatin1Char('.'));
        // "Employee.DeptCode" splits at 8 into table and column; a text without a dot gives -1 and
        // no reference.
        const CodeReference* ref = dot > 0 ? CodeReferenceOf(bound.left(dot), bound.mid(dot + 1)) : nullptr;
        const QString code = ref ? ChosenCode(combo) : QString();
        if (!code.isEmpty() && !BuiltInValue(*ref, code))
            codes[ref] << code;
    }
    try {
        HoldCodes(db, codes);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
