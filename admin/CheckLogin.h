#pragma once

#include <QString>

// Whether these initials and password, exactly as typed, are a user's. On success the
// user's name is stored in userName; otherwise it is left empty.
bool CheckLogin(const QString& initials, const QString& password, QString* userName);
