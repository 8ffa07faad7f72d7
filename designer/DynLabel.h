#pragma once

#include "DynControl.h"

// A designed label: a static text showing the record's caption, not wrapped.
class CDynLabel : public CDynControl
{

public:
    using CDynControl::CDynControl;
    void ApplyProperties(QWidget* host) override { ShowCaption(host); }
    int Type() const override { return DynControlRecord::kLabel; }

protected:
    QWidget* MakeWindow(QWidget* parent, bool dropped) override;
    void DropAt(int x, int y) override;
};
