#pragma once

class CLookupCombo;

// The department and location choices of the holiday reports: "<<ALL>>" (chosen),
// "<<BLANK>>", then the codes in order.
void FillDeptCriteriaCombo(CLookupCombo* combo);
void FillLocCriteriaCombo(CLookupCombo* combo);
