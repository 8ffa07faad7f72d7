#pragma once

class CEmpSelectSheet;
class CUpdateWizardView;

// What the update wizards' views do alike around the base's initial update: before it, the
// sheet becomes a wizard that adds to its list; after it, the window takes the pending
// caption, the sheet its title and buttons, and help the wizard's own page.
void PrepareWizardSheet(CEmpSelectSheet* sheet);
void FinishWizardSetup(CUpdateWizardView* view, int helpId);
