#pragma once

#include "DynControl.h"

// A designed drop-down list filled with the record's items. The record's height is that of
// the control with its list open.
class CDynCombo : public CDynControl
{

public:
    using CDynControl::CDynControl;
    int Type() const override { return DynControlRecord::kCombo; }
    void ApplyProperties(QWidget* host) override;
    // The closed control keeps its height; the rectangle's height is the open list's.
    void MoveWindow(QWidget* host, const QRect& rect) override;

protected:
    QWidget* MakeWindow(QWidget* parent, bool dropped) override;
    void DropAt(int x, int y) override;

private:
    void fill();
};
