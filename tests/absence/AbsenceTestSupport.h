#pragma once

#include "AbsenceDlg.h"
#include "Database.h"
#include "OdbcStatement.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs command, which opens the absence dialog modally; body types into the dialog and
// presses its buttons. A dialog still open afterwards is cancelled.
inline void WithAbsenceDialog(const std::function<void()>& command,
                              const std::function<void(CAbsenceDlg*)>& body)
{
    QTimer::singleShot(0, [body] {
        auto* dlg = qobject_cast<CAbsenceDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        body(dlg);
        if (dlg->isVisible())
            dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
    });
    command();
}

// The first column of the first row of a statement, as text; empty when there is none.
inline QString FirstText(CDatabase& db, const QString& sql)
{
    OdbcStatement st(db);
    st.execDirect(db.rewriter().rewrite(sql));
    return st.fetch() ? st.getText(1) : QString();
}
