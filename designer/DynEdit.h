#pragma once

#include "DynControl.h"

class QKeyEvent;
class QPlainTextEdit;

// A designed edit. A user-added edit is a one-line edit (a multi-line edit when its record
// says so) that holds up to 255 characters and carries mask data; with a mask, typing and
// the editing keys go through the mask (OnChar, OnKeyDown), otherwise the edit behaves as
// a plain edit. A longer text is kept as typed and refused when the page is saved.
class CDynEdit : public CDynControl
{

public:
    static constexpr int kTextLimit = 255;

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
    enum class Command
    {
        Paste,
        Cut,
        Clear // the selection goes
    };

    // The user-added edit, one-line or multi-line, when it has a mask.
    QWidget* maskedEdit() const;
    void showBuffer(QWidget* edit, int caret);
    void selection(const QWidget* edit, int* start, int* end) const;
    // Selects from anchor to caret (the caret alone when they are equal), scrolled into view.
    void select(QWidget* edit, int anchor, int caret) const;
    void runCommand(QWidget* edit, Command command) const;
};
