#include "SoakOfficeCheck.h"

#include "Database.h"
#include "OdbcStatement.h"

#include <QHash>
#include <QSet>

namespace {

const QString kNoLostRow =
    QStringLiteral("no access row, notes category or payroll line a stored save added is missing unless a later "
                   "stored save removed it");
const QString kRemovedStaysRemoved =
    QStringLiteral("no access row, notes category or payroll line a stored save removed is back unless a later "
                   "stored save added it");
const QString kRefusedRowsNothing =
    QStringLiteral("no access row, notes category or payroll line a refused save added or removed is so");
const QString kNoOrphanOfficeRow =
    QStringLiteral("no access row or payroll line without its user or payroll profile");

// Each kind of record: its saves' actions in the log and the rows it holds, as "key<tab>row".
struct OfficeRows
{
    const char* rows;
    const char* made;
    const char* deleted;
    const char* query;
    const char* orphans; // "owner<tab>row" of rows whose owner is gone; null: such rows may stay
};

const OfficeRows kKinds[] = {
    {"access", "user new", "user delete",
     "SELECT [Initials], [DeptCode] || '|' || [LocCode] FROM [v-deptlocover]",
     "SELECT [Initials], [DeptCode] || '|' || [LocCode] FROM [v-deptlocover] WHERE NOT EXISTS (SELECT 1 FROM [Users] "
     "WHERE [Users].[Initials] = [v-deptlocover].[Initials])"},
    // A profile's delete leaves its restricted notes categories, which are again the profile's
    // when it is made once more under the same code: none of them is an orphan.
    {"notes", "profile new", "profile delete", "SELECT [Profile], [NotesCat] FROM [v-notesprofile]", nullptr},
    {"payroll lines", "payroll profile new", "payroll profile delete",
     "SELECT [Name], [Category] || '|' || [Field] || '|' || [Order] FROM [v-ProfileLines]",
     "SELECT [Name], [Category] || '|' || [Field] || '|' || [Order] FROM [v-ProfileLines] WHERE NOT EXISTS (SELECT 1 "
     "FROM [v-ProfileHeader] WHERE [v-ProfileHeader].[Name] = [v-ProfileLines].[Name])"},
};

QStringList Rows(CDatabase& db, const char* sql)
{
    OdbcStatement st(db);
    st.execDirect(db.rewriter().rewrite(QLatin1String(sql)));
    QStringList rows;
    while (st.fetch())
        rows << st.getText(1) + QLatin1Char('\t') + st.getText(2);
    return rows;
}

// The rows a save's notes say it added ("added") or removed ("removed").
QStringList Noted(const SoakEntry& e, const QString& what)
{
    const QString note = QStringLiteral("(%1 ").arg(what);
    QStringList rows;
    for (const QString& m : e.messages)
        if (m.startsWith(note))
            rows << m.mid(note.size()).chopped(1);
    return rows;
}

bool Stored(const SoakEntry& e)
{
    return e.outcome == SoakEntry::Outcome::Stored;
}

// Whether another stored save of the record did (of the rows) what undoes the row, ending after
// the save began: which of two saves that ran at once committed last cannot be told from outside.
bool UndoneLater(const std::vector<const SoakEntry*>& saves, const SoakEntry& e, const QString& row, bool added,
                 const OfficeRows& kind)
{
    const double began = double(e.endMs) - e.waitMs;
    for (const SoakEntry* other : saves) {
        if (other == &e || !Stored(*other) || double(other->endMs) < began)
            continue;
        if (added && other->action == QLatin1String(kind.deleted))
            return true;
        if (Noted(*other, added ? QStringLiteral("removed") : QStringLiteral("added")).contains(row))
            return true;
    }
    return false;
}

} // namespace

QStringList SoakOfficeCheck::Names()
{
    return {kNoLostRow, kRemovedStaysRemoved, kRefusedRowsNothing, kNoOrphanOfficeRow};
}

std::vector<std::pair<QString, QString>> SoakOfficeCheck::Breaks(CDatabase& db, const std::vector<SoakEntry>& entries)
{
    std::vector<std::pair<QString, QString>> breaks;
    for (const OfficeRows& kind : kKinds) {
        const QStringList held = Rows(db, kind.query);
        const QSet<QString> now(held.begin(), held.end());
        for (const QString& orphan : kind.orphans ? Rows(db, kind.orphans) : QStringList())
            breaks.emplace_back(kNoOrphanOfficeRow, QStringLiteral("%1 row %2").arg(QLatin1String(kind.rows), orphan));
        QHash<QString, std::vector<const SoakEntry*>> byRecord;
        for (const SoakEntry& e : entries)
            if (e.action == QLatin1String(kind.rows) || e.action == QLatin1String(kind.made) ||
                e.action == QLatin1String(kind.deleted))
                byRecord[e.from].push_back(&e);
        for (auto it = byRecord.cbegin(); it != byRecord.cend(); ++it) {
            const std::vector<const SoakEntry*>& saves = it.value();
            for (const SoakEntry* e : saves) {
                for (const bool added : {true, false}) {
                    for (const QString& row : Noted(*e, added ? QStringLiteral("added") : QStringLiteral("removed"))) {
                        const QString key = it.key() + QLatin1Char('\t') + row;
                        const QString example = QStringLiteral("%1 (%2 %3 %4 %5)")
                                                    .arg(e->tag, it.key(), added ? QStringLiteral("added")
                                                                                 : QStringLiteral("removed"),
                                                         row, Stored(*e) ? QStringLiteral("stored")
                                                                         : QStringLiteral("refused"));
                        if (Stored(*e)) {
                            if (now.contains(key) != added && !UndoneLater(saves, *e, row, added, kind))
                                breaks.emplace_back(added ? kNoLostRow : kRemovedStaysRemoved, example);
                            continue;
                        }
                        // A refused save's row is as it would have left it only when a stored
                        // save of the record did the same.
                        const bool storedSame = std::any_of(saves.begin(), saves.end(), [&](const SoakEntry* other) {
                            return Stored(*other) &&
                                   (Noted(*other, added ? QStringLiteral("added") : QStringLiteral("removed")).contains(row) ||
                                    (!added && other->action == QLatin1String(kind.deleted)));
                        });
                        if (now.contains(key) == added && !storedSame)
                            breaks.emplace_back(kRefusedRowsNothing, example);
                    }
                }
            }
        }
    }
    return breaks;
}
