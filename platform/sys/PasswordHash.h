#pragma once

#include <QString>

// Passwords are kept only as salted Argon2id hashes in libsodium's self-describing string
// form, so that a stolen [Users] table does not give the passwords away and the cost
// parameters travel with each hash. Callers pass the text exactly as the user typed it
// (the login and password boxes upper-case their input before it gets here).

// A new hash of the password; a fresh salt each call. The cost is libsodium's interactive
// limits: a login checks one hash, and the login must feel immediate. Throws std::runtime_error when the
// hashing library cannot start or runs out of memory.
QString hashPassword(const QString& password);

// Whether typed is the password that gave hash. A hash that is empty or not in the
// expected form never matches.
bool verifyPassword(const QString& hash, const QString& typed);

// Whether a hash that verified was made with other limits than hashPassword uses now, so
// that the stored hash should be replaced by a new one of the same password.
bool passwordNeedsRehash(const QString& hash);
