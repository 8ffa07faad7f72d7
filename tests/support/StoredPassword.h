#pragma once

#include "PasswordHash.h"

#include <QHash>
#include <QString>

// A fixture user's stored password as the program stores it (hashPassword), made once a run for
// each password: the hash is slow by design, and a user the test adds needs no salt of his own.
// What the program itself stores and checks is hashed as it always is.
inline QString StoredPassword(const QString& password)
{
    static QHash<QString, QString> made;
    auto it = made.constFind(password);
    if (it == made.constEnd())
        it = made.insert(password, hashPassword(password));
    return *it;
}
