#pragma once

#include "TabSet.h"
#include "TestDatabase.h"
#include "TrainingHarness.h"

#include <QMap>

// What the tests of the training catalogue share: message boxes answered by their text, the
// database made to refuse a kind of statement on a table, and rows read back as text.
namespace CatalogueHarness {

using CodeListHarness::Fixture;

// Records every box in the fixture and answers the texts listed with their answer, any
// other box with its first button (OK or Yes).
inline void answerByText(Fixture& fx, const QMap<QString, int>& answers)
{
    SetMessageBoxHook([&fx, answers](const QString& text, unsigned type) {
        fx.messages << text;
        fx.flags << type;
        fx.titles << MessageBoxTitle();
        if (answers.contains(text))
            return answers.value(text);
        return (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? int(IDYES) : int(IDOK);
    });
}

// The database refuses every statement of the kind ("INSERT", "UPDATE", "DELETE") on the
// table, as a locked or protected table would.
inline void refuse(Fixture& fx, const QString& kind, const QString& table)
{
    if (TestDb::isPostgres())
        fx.exec(QStringLiteral("REVOKE %1 ON [%2] FROM CURRENT_USER").arg(kind, table));
    else
        fx.exec(QStringLiteral(
                    "CREATE TRIGGER [Refuse%1] BEFORE %1 ON [%2] BEGIN SELECT RAISE(ABORT, 'refused'); "
                    "END")
                    .arg(kind, table));
}

// The two text columns of each row of a SELECT, as "first|second", in its order.
inline QStringList pairs(const QString& sql)
{
    QStringList rows;
    CTabSet2 set;
    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !set.IsEOF(); set.MoveNext())
            rows << set.m_keyfield + QLatin1Char('|') + set.m_description;
    return rows;
}

// A text as an SQL literal's contents.
inline QString q(QString text)
{
    return text.replace(QLatin1Char('\''), QStringLiteral("''"));
}

} // namespace CatalogueHarness
