#pragma once

#include "DataExchange.h"

#include <QString>

// The standard exchanges between a window's controls and its members, and the standard
// checks. Each DDX_ prepares its control; a DDV_ checks the value of the DDX_ just before it
// and, on a refusal, shows its message, focuses that control and stops the exchange.

void DDX_Text(CDataExchange* pDX, int nIDC, QString& value);
// What a text control holds, as a member that showed `shown` in it takes it: a control of
// several lines shows a carriage return with a line feed as one line break, so a text left as
// shown is the text shown, and an edited one writes its line breaks as the shown text did.
QString TextAsEdited(const QWidget* control, const QString& shown);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value); // "Please enter an integer."
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned& value); // "Please enter a positive integer."
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);   // "Please enter a number."

void DDX_Check(CDataExchange* pDX, int nIDC, int& value); // 0, 1, 2 (indeterminate)
// value is the index of the checked radio button of the group that starts at nIDC (the
// following radio buttons up to the next control with WS_GROUP); -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);

// Combo boxes: the text (loading selects the first item that begins with it, so an empty
// text selects the first item, or the item equal to it for the Exact form; an editable combo
// shows it when no item matches) or the index of the selection (-1 for none).
void DDX_CBString(CDataExchange* pDX, int nIDC, QString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, QString& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// List boxes, the same way; no item matching clears the selection.
void DDX_LBString(CDataExchange* pDX, int nIDC, QString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, QString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);

// Points a member at a control of the window (no subclassing: the control is the widget).
template <class T> void DDX_Control(CDataExchange* pDX, int nIDC, T*& control)
{
    if (!control)
        control = pDX->PrepareCtrl<T>(nIDC);
}

// The name a control's label gives it, without the mnemonic's mark and the closing colon:
// the label whose mnemonic reaches it, else the static text just before it in its template
// (a label without an access key), else the label by its place (on its row to its left,
// else just above it); empty when it has none.
QString FieldName(const QWidget* control);

// Saving refuses a text longer than nChars, naming the field: the name given, else the name
// its label gives it (FieldName). The edit takes a longer text whole, typed, pasted or loaded
// (a record copied from another), so nothing is cut without a word. The form with a field
// names it where no label does (or names it otherwise).
void DDV_MaxChars(CDataExchange* pDX, const QString& value, int nChars);
void DDV_MaxChars(CDataExchange* pDX, const QString& value, int nChars, const QString& field);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minVal, unsigned maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
