#pragma once

#include "FormView.h"

class CRecordset;

enum : int
{
    ID_RECORD_FIRST = 0xE900,
    ID_RECORD_PREV = 0xE901,
    ID_RECORD_NEXT = 0xE902,
    ID_RECORD_LAST = 0xE903
};

// A form view over the current record of a recordset. The record-move commands move the set
// (saving the form into an updatable set's record first) and are enabled as the position allows.
class CRecordView : public CFormView
{
public:
    explicit CRecordView(int templateId, QWidget* parent = nullptr);

    // The view's recordset; the base has none.
    virtual CRecordset* OnGetRecordset() { return nullptr; }
    bool IsOnFirstRecord();
    bool IsOnLastRecord();
    // Saves the form, moves, loads the form; false when the form or the database refused.
    virtual bool OnMove(int nIDMoveCommand);

private:
    // Writes the form into the current record of an updatable set; false when the form or
    // the database refused, and the record stays.
    bool SaveBeforeMove(CRecordset& set);
};
