#pragma once

#include "DocumentRow.h"

#include <QObject>
#include <QString>

class CDatabase;
class QTimer;

// One taking of a document's [InUse] mark: the window or run that took it (an editor, the
// merge wizard's page, a merge) holds it, noted in [DocumentMarks] under an id of its own,
// and only its own release, or its end, clears it; another taking in the same program
// never does. A taking may be handed over whole (the wizard's to the merge it starts). The mark is taken in one transaction with a condition whose row count says
// who won, so two programs taking one free document at once never both have it. While it
// is held, the taking renews its lease: on a thread with an event loop by itself, elsewhere
// at each call of Renew. The release is the one write the program's end lets through.
class CDocumentMark : public QObject
{
    Q_OBJECT

public:
    explicit CDocumentMark(CDocumentRow row, QObject* parent = nullptr);
    // Releases the mark when held.
    ~CDocumentMark() override;

    enum class Way
    {
        WhenFree, // only when nobody holds it (a holder gone holds nothing)
        Over      // whoever holds it: the user was told it is in use and chose to go on
    };

    // Takes the mark on the connection, which must outlive the taking. False when someone
    // else holds it (*holder: his login, empty when the mark does not say) or the database
    // refused (*error: its reason; *holder untouched).
    bool Take(CDatabase& db, Way way = Way::WhenFree, QString* holder = nullptr, QString* error = nullptr);
    // Takes the mark for a delete whose questions were answered over the document as it was
    // then, held by someone (heldWhenAsked: the user chose to go on) or free: false, said in
    // words, when another user opened it meanwhile or the database refused. Held, nobody
    // opens the document while it goes.
    bool TakeForDelete(CDatabase& db, bool heldWhenAsked);
    // Holds the taking another handed over (the wizard's to its merge), or takes the mark as
    // Take does when that taking no longer holds it.
    bool TakeHandedOver(CDatabase& db, const QString& taking, QString* holder = nullptr, QString* error = nullptr);
    // Gives up holding without releasing: the taking, returned, goes to the one that takes
    // it over (TakeHandedOver).
    QString HandOver();
    // Clears this taking's note, and the row's flag when no other taking holds it. False, with
    // the reason, when the database refused; the note then counts as gone.
    bool Release(QString* error = nullptr);
    // Renews the lease now (a run off the screen's thread calls it between its steps). A
    // taking whose note another program dropped takes the mark again when it is free; false
    // when it could not, the user told who holds it when the renewal was the screen's.
    bool Renew();

    bool IsHeld() const { return !m_taking.isEmpty(); }
    const QString& Taking() const { return m_taking; }
    const CDocumentRow& Row() const { return m_row; }

    // Releases every mark held by a taking of the calling thread: the program's end when
    // no window is closed, its display gone (Qt's exit()).
    static void ReleaseEveryHeld();
    // Releases every mark taken on the connection, which is closing: none outlives it.
    static void ReleaseOnConnection(CDatabase& db);

    // The words that tell a user refused a document who holds it.
    static QString HeldBy(const QString& holder);
    // A question's words with its holder named before the last paragraph, the question itself.
    static QString WithHolder(const QString& question, const QString& holder);

private:
    bool TakeOnce(CDatabase& db, Way way, const QString& handedOver, QString* holder, QString* error, bool* again);
    void NoteTaking(CDatabase& db);
    // Holds the row, then reads whether its flag says in use (CDocumentRow::FlagSet).
    bool HeldFlagSet(CDatabase& db) const;

    CDocumentRow m_row;
    CDatabase* m_db = nullptr;
    QString m_taking;
    QTimer* m_renew = nullptr;
};
