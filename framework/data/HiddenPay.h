#pragma once

#include <QString>
#include <functional>

// What the "Hide Salary Amount" right hides, in one list that every road showing or writing a
// value reads: the record pages and dialogs, designed fields whatever they are bound to, the
// global changes' windows, the lists, reports, charts and files. A hidden value shows as the
// mask and is never written from a window that showed the mask.
namespace HiddenPay {

// What a hidden pay figure shows in its place, on screen and in files.
inline const QString kMask = QStringLiteral("********");

// Whether the logged-in user's profile hides pay. False while no profile is loaded.
bool ForUser();

// How the profile is read; installed by the access profile itself (admin/users), which
// lives above this layer.
void SetProfileAsk(std::function<bool()> ask);

// Whether table.column holds what the right hides: a pay amount, a salary grade or band
// (whose amounts name the pay), a grade's amount or a band's limits. Names bracketed or
// bare, in any case.
bool IsHiddenColumn(const QString& table, const QString& column);

// The amount as text, or the mask when the user's profile hides pay.
QString Shown(const QString& amountText);

// Whether this user's save (or choice) may check a pay against the salary band named. A band's
// limits are hidden from a user whose profile hides pay, and so is a pay he was not shown (a
// grade's salary, an employee's stored pay): a check of either against the other would take
// or refuse by a hidden figure, and tries repeated would narrow it down. For him the check is
// not made, and the save is refused in these same words whatever the figures, a pay he typed
// too. Empty when the check may be made: pay shown to him, or no band.
QString BandCheckRefusal(const QString& band);

} // namespace HiddenPay
