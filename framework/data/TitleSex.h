#pragma once

#include <QString>

#include <optional>

// The sex an employee's title gives him, as the record's Main page sets it when a title is
// chosen and as the payroll import stores it for an employee it adds: "Miss", "Mrs." and
// "Ms." (with or without the full stop, in any case) are female, any other title male. Trailing blanks
// aside; none for an empty title, which leaves the sex as it was. True is male, as [sex]
// holds it.
std::optional<bool> SexFromTitle(const QString& title);
