#pragma once

class CLookupCombo;

// The department and location choices of access rows and report criteria: "<<ALL>>"
// (chosen), "<<BLANK>>", then the codes in order.
void FillDeptChoiceCombo(CLookupCombo* combo);
void FillLocChoiceCombo(CLookupCombo* combo);
