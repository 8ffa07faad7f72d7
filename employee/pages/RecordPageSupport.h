#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class CDataExchange;
class CProfileSet;
class CTemplateWnd;
class QWidget;

// What the employee's record pages (Work, Work 2, Leaver, Initial Job) share beside their
// bases: refusing a save on a control, the date fields and their pickers, the user's rights,
// and following the user's edits.
namespace RecordPage {

// Saving only: shows the message (no box for an empty one) and fails the exchange on the
// control, which takes the focus; everything typed stays.
[[noreturn]] void Refuse(CDataExchange* pDX, int control, const QString& message, unsigned icon);

// The date fields take the mask of the date fields (string 344).
void SetDateMask(CTemplateWnd* page, int edit);
// The "..." button opens the date picker on its field; after runs when it has closed.
void AddCalendar(CTemplateWnd* page, int button, int edit, std::function<void()> after = {});

// The logged-in user's access profile; null when none is loaded (every right granted).
const CProfileSet* UserProfile();
// A right of the profile (0 without a profile).
int Right(int CProfileSet::*right);
bool PayHidden();
int UserSecurityLevel();

// Runs changed whenever the user edits one of the controls: the text of an edit, the
// selection of a combo, the click of a button.
void OnEdited(CTemplateWnd* page, std::initializer_list<int> controls, const std::function<void()>& changed);

// The user changed the employee on a page of his record window: closing it asks to save.
void MarkEmployeeChanged(const QWidget* page);

// Makes an edit (line or multi-line) read-only, or enables or disables any other control.
void SetEditable(CTemplateWnd* page, int control, bool editable);

} // namespace RecordPage
