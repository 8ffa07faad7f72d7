#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The [UserDef] rows of the screen designer: per designable window (by its template id) at
// most one layout row of Type "D" whose [Field] holds the window's changed designed controls,
// and for the user-defined employee tab a row of Type "T" with its [Title].
//
// Replacing a row is one transaction: the old row is deleted and the new one inserted
// together, so a refused insert leaves the old row as it was.
class CDynUserDef : public CBaseSet
{
public:
    explicit CDynUserDef(CDatabase* database = nullptr);

    CLongBinary m_Field;
    long m_DialogID = 0;
    QString m_Type;
    QString m_Title;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    static inline const QString kLayoutType = QStringLiteral("D");
    static inline const QString kTitleType = QStringLiteral("T");

    // The [UserDef] condition of one window's row of a type.
    static QString RowSql(int dialogId, const QString& type);

    // The layout bytes of a window; empty when it has none. False when the set could not be
    // opened (the database's text has been shown).
    static bool LoadLayout(int dialogId, QByteArray& field);
    // Replaces the window's layout; an empty layout removes the row. False when the save was
    // refused (shown to the user) and nothing changed.
    static bool SaveLayout(int dialogId, const QByteArray& field);
    // The same for a window that read the layout asRead: refused in words, nothing changed,
    // when the stored layout is no longer that (another window or another user stored his
    // design since), so that one design never silently replaces another.
    static bool SaveLayoutOver(int dialogId, const QByteArray& field, const QByteArray& asRead);

    // The tab title of a window, empty when it has none.
    static bool LoadTitle(int dialogId, QString& title);
    static bool SaveTitle(int dialogId, const QString& title);

private:
    // Whether the row of the type still holds asRead, held for the transaction under way.
    static bool stillAsRead(CDynUserDef& set, int dialogId, const QString& type, const QByteArray& asRead);
    // One transaction: deletes the row of the type and, when write is set, adds the new one
    // that fill completes; with asRead, only over a row that still holds those bytes, held.
    static bool ReplaceRow(int dialogId, const QString& type, bool write,
                           const std::function<void(CDynUserDef&)>& fill, const QByteArray* asRead = nullptr);
};
