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
const QString kAnsweredAsShown =
    QStringLiteral("a response is stored on the action and applicant its window showed, and only when told stored");
const QString kLetterAsShown =
    QStringLiteral("no letter taken off or marked produced but by a save told stored of its action and applicant");
const QString kNoOrphanVacancyRow = QStringLiteral("no applicant, cost or action without its vacancy");
const QString kNoOrphanRecruitRow = QStringLiteral("no cost or action without its applicant");
const QString kLetterOnce = QStringLiteral("no letter marked produced twice");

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
    // An action answered once and an applicant made an employee once are rules of the list
    // (SoakRules).
    for (const QString& name : {kColumnKept, kAnsweredAsShown, kNoOrphanRecruitRow, kNoOrphanVacancyRow, kLetterOnce,
                                kLetterAsShown})
        check.Named(name);
    // Each applicant's column as stored: the last save told stored of it (or one that ran at
    // the same time as the last), unless he is gone. An applicant is his id and his forename:
    // a deleted one's id is given to the next new applicant.
    QHash<QString, QString> forenames;
    for (const QString& row : Rows(db, QStringLiteral("SELECT [ApplicantID], [Forename] FROM [Applicant]")))
        forenames.insert(row.section(QLatin1Char('|'), 0, 0), row.section(QLatin1Char('|'), 1));
    QHash<QString, QString> stored;
    for (const QString& column : {QStringLiteral("Address4"), QStringLiteral("Address5")})
        for (const QString& row :
             Rows(db, QStringLiteral("SELECT [ApplicantID], [%1] FROM [Applicant]").arg(column))) {
            const QString id = row.section(QLatin1Char('|'), 0, 0);
            stored.insert(QStringLiteral("%1 %2 %3").arg(column, id, forenames.value(id)),
                          row.section(QLatin1Char('|'), 1));
        }
    QMap<QString, QList<const SoakEntry*>> saves;
    QHash<QString, int> letters;
    for (const SoakEntry& e : entries) {
        if (e.outcome != SoakEntry::Outcome::Stored)
            continue;
        if (e.action == QLatin1String("recruit applicant"))
            saves[QStringLiteral("%1 %2 %3").arg(e.from).arg(e.empid).arg(e.person)] << &e;
        // An action is its id and its applicant (ids are made again after a delete).
        else if (e.action == QLatin1String("recruit letter") &&
                 ++letters[QStringLiteral("%1 %2").arg(e.empid).arg(e.person)] == 2)
            check.Break(kLetterOnce, QStringLiteral("action %1's letter (applicant %2) marked produced twice")
                                         .arg(e.empid)
                                         .arg(e.person));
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
    // Each response as the tables hold it: the action whose closing narrative is its tag, by the
    // action's id and its applicant ("id applicant-id forename"), against the action and applicant
    // the recruiter's window showed.
    QHash<QString, QString> answeredOn; // a response's tag: the action holding it
    QHash<QString, QList<QStringList>> letterRows;
    {
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral(
            "SELECT a.[ID], p.[ApplicantID], p.[Forename], a.[CloseNarrative], p.[Surname], a.[Action], "
            "a.[TemplateAttached], a.[NeedToGenerate] FROM [Applicant_Action] a, [Applicant] p WHERE p.[ApplicantID] = "
            "a.[ApplicantID]")));
        while (st.fetch()) {
            const QString action = QStringLiteral("%1 %2 %3").arg(st.getText(1), st.getText(2), st.getText(3));
            const QString tag = st.getText(4);
            if (tag.startsWith(QLatin1String("soak u"))) {
                answeredOn.insert(tag, action);
            }
            // A recruiter's own applicant's first action queued a letter when he was added.
            const auto yes = [](const QString& v) { return v == QLatin1String("1") || v.startsWith(QLatin1Char('t')) || v == QLatin1String("-1"); };
            if (st.getText(5).startsWith(QLatin1String("Soak")) && st.getText(6) == QLatin1String("Acknowledge Application") &&
                !(yes(st.getText(7).toLower()) && yes(st.getText(8).toLower())))
                letterRows[action] << QStringList{st.getText(1), st.getText(2) + QLatin1Char(' ') + st.getText(3)};
        }
    }
    QSet<QString> letterSaves; // "id applicant-id forename" of each letter save and applicant answered
    for (const SoakEntry& e : entries) {
        if (e.outcome == SoakEntry::Outcome::Stored &&
            (e.action == QLatin1String("recruit letter") || e.action == QLatin1String("recruit letter delete")))
            letterSaves.insert(QStringLiteral("%1 %2").arg(e.empid).arg(e.person));
        if (e.outcome == SoakEntry::Outcome::Stored && e.action == QLatin1String("recruit respond"))
            letterSaves.insert(QStringLiteral("answered %1").arg(e.person)); // a rejection takes his letters off
        if (e.action != QLatin1String("recruit respond"))
            continue;
        const QString shown = QStringLiteral("%1 %2").arg(e.empid).arg(e.person);
        const QString on = answeredOn.value(e.tag);
        if (e.outcome != SoakEntry::Outcome::Stored) {
            if (!on.isEmpty())
                check.Break(kAnsweredAsShown, QStringLiteral("%1, refused, is stored on action %2").arg(e.tag, on));
        } else if (!on.isEmpty() && on != shown) {
            check.Break(kAnsweredAsShown, QStringLiteral("%1, answered on the window of action %2, is stored on action %3")
                                              .arg(e.tag, shown, on));
        }
    }
    for (auto it = letterRows.cbegin(); it != letterRows.cend(); ++it) {
        const QString applicant = it->first().at(1);
        if (!letterSaves.contains(it.key()) && !letterSaves.contains(QStringLiteral("answered ") + applicant))
            check.Break(kLetterAsShown, QStringLiteral("the letter of action %1 is off its queue; no save told stored "
                                                       "took it off")
                                            .arg(it.key()));
    }
    for (const char* table : {"Applicant", "Applicant_Cost", "Applicant_Action"})
        for (const QString& row :
             Rows(db, QStringLiteral("SELECT [VacancyRef], COUNT(*) FROM [%1] WHERE [VacancyRef] LIKE 'SOAKV%' AND NOT "
                                     "EXISTS (SELECT 1 FROM [Vacancy] WHERE [Vacancy].[VacancyRef] = [%1].[VacancyRef]) "
                                     "GROUP BY [VacancyRef]")
                          .arg(QLatin1String(table))))
            check.Break(kNoOrphanVacancyRow, QStringLiteral("[%1] rows of vacancy %2 (%3) left without it")
                                                 .arg(QLatin1String(table), row.section(QLatin1Char('|'), 0, 0),
                                                      row.section(QLatin1Char('|'), 1)));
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
