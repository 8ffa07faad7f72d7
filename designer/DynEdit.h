#pragma once

#include "DynControl.h"

class QKeyEvent;
class QLineEdit;

// A designed edit. A user-added edit is a one-line edit of up to 255 characters (a
// multi-line edit when its record says so) and carries mask data; with a mask, typing and
// the editing keys go through the mask (OnChar, OnKeyDown), otherwise the edit behaves as
// a plain edit.
class CDynEdit : public CDynControl
{
    Q_OBJECT

public:
    explicit CDynEdit(const DynControlRecord& record);
    int Type() const override { return DynControlRecord::kEdit; }
    void ApplyProperties(QWidget* host) override;

    // Gives the edit a mask and empties what was typed through it.
    void SetMask(const QString& mask);

    // True when the key was handled through the mask; false leaves it to the edit.
    bool OnChar(QKeyEvent* event);
    bool OnKeyDown(QKeyEvent* event);

protected:
    QWidget* MakeWindow(QWidget* parent, bool dropped) override;
    void DropAt(int x, int y) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* maskedEdit() const;
    void showBuffer(QLineEdit* edit, int caret);
    void selection(QLineEdit* edit, int* start, int* end) const;
};
