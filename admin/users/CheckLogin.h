#pragma once

#include <QString>

// Whether these initials and password, exactly as typed, are a user's. On success the
// user's name is stored in userName; otherwise it is left empty. The typed texts reach the
// database only as parameters, and the password only as a check against the stored hash.
// A stored hash made with other limits than the current ones is replaced after a success.
bool CheckLogin(const QString& initials, const QString& password, QString* userName);

// Sets a new password for the user whose initials (matched without regard to case, as the
// login matches them) and old password these are. False when the old password is wrong or
// the database refused the change (shown); nothing changed.
bool ChangeUserPassword(const QString& initials, const QString& oldPassword, const QString& newPassword);
