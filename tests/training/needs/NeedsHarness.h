#pragma once

#include "CodeListHarness.h"
#include "TestDatabase.h"

#include <QAbstractButton>

// What the training needs tests share: clicking a radio button or check box of the modal
// window, and a column that refuses one value on either engine.
namespace NeedsHarness {

inline void click(int id)
{
    if (auto* button = qobject_cast<QAbstractButton*>(CodeListHarness::control(id)))
        button->click();
}

// Inserting or updating the value into the column of the table fails from now on.
inline void refuse(CodeListHarness::Fixture& fx, const QString& table, const QString& column, const QString& value)
{
    if (TestDb::isPostgres()) {
        fx.exec(QStringLiteral("ALTER TABLE [%1] ADD CONSTRAINT [Refuse%2] CHECK ([%2] <> '%3')")
                    .arg(table, column, value));
        return;
    }
    for (const char* when : {"INSERT", "UPDATE"})
        fx.exec(QStringLiteral("CREATE TRIGGER [Refuse%2%4] BEFORE %4 ON [%1] WHEN NEW.[%2] = '%3' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(table, column, value, QLatin1String(when)));
}

} // namespace NeedsHarness
