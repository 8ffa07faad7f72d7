#pragma once

#include "DynControl.h"

// A designed group box titled with the record's caption. Template buttons of every kind are
// taken over as group boxes: the designer moves them and changes their title only.
class CDynGroupBox : public CDynControl
{

public:
    using CDynControl::CDynControl;
    void ApplyProperties(QWidget* host) override { ShowCaption(host); }
    int Type() const override { return DynControlRecord::kGroupBox; }

protected:
    QWidget* MakeWindow(QWidget* parent, bool dropped) override;
    void DropAt(int x, int y) override;
};
