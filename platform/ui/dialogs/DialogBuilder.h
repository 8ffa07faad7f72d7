#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;
struct DialogTemplate;

// Builds the controls of a dialog or form template as absolutely positioned widgets inside a
// host widget, in template order (which is also the tab order), and finds nothing else: the
// caller wires commands and data exchange by control id.

// Dialog units to pixels with the fixed factors of the screens' design font (x × 6/4,
// y × 13/8, halves rounded up), so a layout does not move with the desktop's fonts.
int DluToPixelsX(int x);
int DluToPixelsY(int y);
QRect DluToPixels(int x, int y, int cx, int cy);

// The font every template window uses: Liberation Sans at the template's point size,
// fixed in pixels (96 dots per inch) for the same reason.
QFont DialogFont(int points = 8);

// Creates the controls on host, sets host's font, and returns the client size in pixels.
QSize BuildDialogControls(const DialogTemplate& dialog, QWidget* host);

// The template's client size in pixels.
QSize DialogClientSize(const DialogTemplate& dialog);

// Sorted insertion for list and combo boxes whose template asks for it (CBS_SORT, LBS_SORT);
// returns the index of the new item, as the original's AddString did.
class QComboBox;
class QListWidget;
int ComboAddString(QComboBox* combo, const QString& text);
int ListAddString(QListWidget* list, const QString& text);
