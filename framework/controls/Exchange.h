#pragma once

#include <QString>

class CDataExchange;
class CDynODBC;

// Data exchange and validation of the system's dialogs and pages. Each takes the exchange
// first and the control id second. Saving reads the control (and validates); loading fills
// it. A refusal shows its message, then fails the exchange, which focuses the control and
// abandons the save with everything typed left in place. Message texts are the caller's
// unless said otherwise.

// A date in a masked date edit (CMaskedEdit) or a plain edit, held as a stored date. Saving:
// a text that is not a date, or an empty one while required, is refused with the message
// (exclamation icon); with store set, the stored form goes into date (the empty text for
// an empty field). Loading: the date shows as day/month/year; an empty date clears it.
void DDX_MaskDate(CDataExchange* pDX, int nIDC, QString& date, const QString& message, bool required,
                  bool store);
void DDX_EditDate(CDataExchange* pDX, int nIDC, QString& date, const QString& message, bool required,
                  bool store);

// Text of a masked edit. Saving: the displayed text, literals included, or a single blank
// when no input position holds a character. Loading: into the input positions.
void DDX_MaskText(CDataExchange* pDX, int nIDC, QString& text);

void DDX_CurrencyEdit(CDataExchange* pDX, int nIDC, double& value);

// A code chosen in a combo box of codes. Saving: the chosen row's code exactly as the list
// holds it, spaces and backslash kept (ChosenCode). Loading: the entry equal to the code, in
// its case if the list holds it so, else ignoring case (the blank entry for an empty code),
// else the first entry.
void DDX_ComboCode(CDataExchange* pDX, int nIDC, QString& code);

// An editable combo's text as typed; loading shows the text whether or not it is an entry,
// so an empty criterion shows an empty combo rather than the first entry.
void DDX_TypedComboText(CDataExchange* pDX, int nIDC, QString& value);

// Saving: true when checked or indeterminate.
void DDX_CheckBox(CDataExchange* pDX, int nIDC, bool& value);
// Two radio buttons for one yes/no value: true is the first button.
void DDX_RadioPair(CDataExchange* pDX, int nIDC, int nIDC2, bool& value);

// Kinds of the designed controls that DDX_DynField knows.
enum : int
{
    kDynFieldEdit = 1,
    kDynFieldCombo = 3
};
// A designed field, exchanged as text with a column of a dynamic set. Saving refuses a
// text that the column cannot hold, with the reason.
void DDX_DynField(CDataExchange* pDX, int nIDC, CDynODBC& set, int column, int kind);

// Saving only. Required: refuses an empty text (exclamation icon). RequiredTrimmed:
// refuses a text whose first 48 characters are all blank (no icon).
void DDV_Required(CDataExchange* pDX, int nIDC, const QString& message);
void DDV_RequiredTrimmed(CDataExchange* pDX, int nIDC, const QString& message);
// At most two decimals: in a currency edit, as the edit reads the amount in the user's
// separators; in another edit, at most one "." and at most two characters after it.
void DDV_Decimal(CDataExchange* pDX, int nIDC, const QString& message);
// The end date of the range is not before its start; either may be empty and takes the
// other. The end control is the one focused on refusal.
void DDV_DateRange(CDataExchange* pDX, int nIDC, int nIDCEnd, const QString& message);
// Empty, or two letters, six digits and a letter.
void DDV_NINumber(CDataExchange* pDX, int nIDC, const QString& message);
// Refuses a value holding any character of the string stringId (the characters codes may
// not hold) with "Invalid character entered.".
void DDV_NoInvalidChars(CDataExchange* pDX, int nIDC, const QString& value, int stringId);
