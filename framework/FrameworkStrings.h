#pragma once

// Ids of the framework's string-table texts (LoadResString): those its checks show, and the
// date mask and the "select a line" prompt that windows of every folder show.
enum : int
{
    IDS_COMMENCEMENT_DATE_QUESTION = 163,
    IDS_INVALID_CHARACTER = 186,
    IDS_INVALID_CODE_CHARS = 187,
    IDS_SELECT_A_LINE = 197,
    IDS_DATE_MASK = 344,
};
