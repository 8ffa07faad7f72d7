#pragma once

#include "SqlText.h"

#include <QString>

// Texts of the string table that the framework's validation shows, by their string id.
// They live here until the program's string table is built; then FrameworkString reads it.
inline const QString kCommencementDateQuestion = QStringLiteral(
    "There are already records stored for this employee that are before this commencement date. Do you "
    "wish to continue with this date?");

enum : int
{
    IDS_COMMENCEMENT_DATE_QUESTION = 163,
    IDS_INVALID_CHARACTER = 186,
    IDS_INVALID_CODE_CHARS = 187,
};

inline QString FrameworkString(int id)
{
    switch (id) {
    case IDS_COMMENCEMENT_DATE_QUESTION:
        return kCommencementDateQuestion;
    case IDS_INVALID_CHARACTER:
        return kInvalidCharMessage;
    case IDS_INVALID_CODE_CHARS:
        return kInvalidCodeChars;
    default:
        return {};
    }
}
