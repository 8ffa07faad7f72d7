#pragma once

#include <QString>
#include <functional>

// Whether these initials and password, exactly as typed, are a user's. On success the
// user's name is stored in userName; otherwise it is left empty. The typed texts reach the
// database only as parameters, and the password only as a check against the stored hash.
// A stored hash made with other limits than the current ones is replaced after a success.
// An unknown user id is checked against a fixed hash of the same limits (NoSuchUserHash), so
// that it takes as long to refuse as a wrong password.
bool CheckLogin(const QString& initials, const QString& password, QString* userName);
QString NoSuchUserHash();
// Tests: told each hash the login checks a typed password against.
void SetLoginHashObserver(std::function<void(const QString& hash)> observer);

// Sets a new password for the user whose initials (matched without regard to case, as the
// login matches them) and old password these are. False when the old password is wrong or
// the database refused the change (shown); nothing changed.
bool ChangeUserPassword(const QString& initials, const QString& oldPassword, const QString& newPassword);
