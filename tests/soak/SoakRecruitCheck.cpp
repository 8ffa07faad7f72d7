#include "SoakCheck.h"
#include "SoakRecruiter.h"

#include "DBException.h"
#include "Database.h"
#include "OdbcStatement.h"

#include <QHash>
#include <QMap>
#include <QSet>

namespace {

const QString kColumnKept = QStringLiteral("no applicant's column lost to a later save that did not change it");
const QString kAnsweredOnce = QStringLiteral("no action answered twice");
const QString kNoOrphanRecruitRow = QStringLiteral("no cost or action without its applicant");
const QString kLetterOnce = QStringLiteral("no letter marked produced twice");
const QString kOneEmployee = QStringLiteral("no applicant linked to two employees");

QStringList Rows(CDatabase& db, const QString& sql)
{
    QStringList rows;
    OdbcStatement st(db);
    st.execDirect(db.rewrite(sql));
    while (st.fetch())
        rows << st.getText(1) + QLatin1Char('|') + st.getText(2);
    return rows;
}

} // namespace

void CheckRecruitment(SoakCheck& check, CDatabase& db, const std::vector<SoakEntry>& entries)
{
    for (const QString& name : {kColumnKept, kAnsweredOnce, kNoOrphanRecruitRow, kLetterOnce, kOneEmployee})
        check.Named(name);
    // Each applicant's column as stored: the last save told stored of it (or one that ran at
    // the same time as the last), unless he is gone. An applicant is his id and his forename:
    // a deleted one's id is given to the next new applicant.
    QHash<QString, QString> forenames, linked;
    for (const QString& row : Rows(db, QStringLiteral("SELECT [ApplicantID], [Forename] FROM [Applicant]")))
        forenames.insert(row.section(QLatin1Char('|'), 0, 0), row.section(QLatin1Char('|'), 1));
    QHash<QString, QString> stored;
    for (const QString column : {QStringLiteral("Address4"), QStringLiteral("Address5")})
        for (const QString& row :
             Rows(db, QStringLiteral("SELECT [ApplicantID], [%1] FROM [Applicant]").arg(column))) {
            const QString id = row.section(QLatin1Char('|'), 0, 0);
            stored.insert(QStringLiteral("%1 %2 %3").arg(column, id, forenames.value(id)),
                          row.section(QLatin1Char('|'), 1));
        }
    QMap<QString, QList<const SoakEntry*>> saves;
    QHash<QString, int> answers, letters;
    QHash<QString, QString> conversions; // an applicant, "id forename": the employee stored
    for (const SoakEntry& e : entries) {
        if (e.outcome != SoakEntry::Outcome::Stored)
            continue;
        if (e.action == QLatin1String("recruit applicant"))
            saves[QStringLiteral("%1 %2 %3").arg(e.from).arg(e.empid).arg(e.person)] << &e;
        // An action is its id and its applicant (ids are made again after a delete).
        else if (e.action == QLatin1String("recruit respond") &&
                 ++answers[QStringLiteral("%1 %2").arg(e.empid).arg(e.person)] == 2)
            check.Break(kAnsweredOnce, QStringLiteral("action %1 (applicant %2) answered by two saves told stored")
                                           .arg(e.empid)
                                           .arg(e.person));
        else if (e.action == QLatin1String("recruit letter") &&
                 ++letters[QStringLiteral("%1 %2").arg(e.empid).arg(e.person)] == 2)
            check.Break(kLetterOnce, QStringLiteral("action %1's letter (applicant %2) marked produced twice")
                                         .arg(e.empid)
                                         .arg(e.person));
        else if (e.action == QLatin1String("recruit convert")) {
            if (conversions.contains(e.person))
                check.Break(kOneEmployee, QStringLiteral("applicant %1 made employee %2 and employee %3")
                                              .arg(e.person, conversions.value(e.person), e.from));
            conversions.insert(e.person, e.from);
        }
    }
    // Every employee a conversion stored is the one his applicant's link names, while the
    // applicant and the employee are both there.
    for (const QString& row : Rows(db, QStringLiteral("SELECT [ApplicantID], [EmpID] FROM [Applicant]")))
        linked.insert(row.section(QLatin1Char('|'), 0, 0), row.section(QLatin1Char('|'), 1));
    QSet<QString> people;
    for (const QString& row : Rows(db, QStringLiteral("SELECT [empid], [Surname] FROM [Employee]")))
        people.insert(row.section(QLatin1Char('|'), 0, 0));
    for (auto it = conversions.cbegin(); it != conversions.cend(); ++it) {
        const QString id = it.key().section(QLatin1Char(' '), 0, 0);
        if (forenames.contains(id) && forenames.value(id) == it.key().section(QLatin1Char(' '), 1) &&
            people.contains(it.value()) && linked.value(id) != it.value())
            check.Break(kOneEmployee, QStringLiteral("applicant %1 made employee %2, his link names \"%3\"")
                                          .arg(it.key(), it.value(), linked.value(id)));
    }
    // A save told stored whose window read the row before another user's save of the other
    // column began, and began its own save after that one ended: it wrote the column back as it
    // read it. Only a save that began after the read surely committed after it (a save's end is
    // noted after its commit, so one that ends just after the read may have committed before
    // it); the stamps are whole milliseconds, hence the one of margin.
    for (auto it = saves.cbegin(); it != saves.cend(); ++it) {
        const QString applicant = it.key().section(QLatin1Char(' '), 1); // his id and forename
        const QString other = it.key().startsWith(QLatin1String("Address4")) ? QStringLiteral("Address5 ")
                                                                             : QStringLiteral("Address4 ");
        for (const SoakEntry* x : it.value())
            for (const SoakEntry* p : saves.value(other + applicant))
                if (double(p->endMs) - p->waitMs >= x->amount + 1 &&
                    double(p->endMs) + 1 <= double(x->endMs) - x->waitMs)
                    check.Break(kColumnKept, QStringLiteral("%1 read applicant %2 before %3 was stored, and was told "
                                                            "stored after it")
                                                 .arg(x->tag, applicant, p->tag));
    }
    for (auto it = saves.cbegin(); it != saves.cend(); ++it) {
        if (!stored.contains(it.key()))
            continue; // the applicant was deleted
        const SoakEntry* last = nullptr;
        for (const SoakEntry* e : it.value())
            if (!last || e->endMs > last->endMs)
                last = e;
        const QString now = stored.value(it.key());
        bool asLast = false;
        for (const SoakEntry* e : it.value())
            asLast = asLast || (e->tag == now && e->endMs >= last->endMs - qint64(last->waitMs));
        if (!asLast)
            check.Break(kColumnKept, QStringLiteral("%1 holds \"%2\", the last save told stored wrote \"%3\"")
                                         .arg(it.key(), now, last->tag));
    }
    for (const char* table : {"Applicant_Cost", "Applicant_Action"})
        for (const QString& row :
             Rows(db, QStringLiteral("SELECT [%1].[ApplicantID], COUNT(*) FROM [%1] WHERE NOT EXISTS (SELECT 1 FROM "
                                     "[Applicant] WHERE [Applicant].[ApplicantID] = [%1].[ApplicantID]) GROUP BY "
                                     "[%1].[ApplicantID]")
                          .arg(QLatin1String(table))))
            check.Break(kNoOrphanRecruitRow, QStringLiteral("[%1] rows of applicant %2 (%3) left without him")
                                          .arg(QLatin1String(table), row.section(QLatin1Char('|'), 0, 0),
                                               row.section(QLatin1Char('|'), 1)));
}
