#pragma once

// Ids of the string-table texts that the framework's checks show (LoadResString).
enum : int
{
    IDS_COMMENCEMENT_DATE_QUESTION = 163,
    IDS_INVALID_CHARACTER = 186,
    IDS_INVALID_CODE_CHARS = 187,
};
