#pragma once

// Opens a new personnel action diary window listing the actions about the employee (0 for
// everybody's). Before the first call of a run is done (the start-up's), the window opens
// only when the logged-in user has open actions.
void OpenPersonnelActionDiary(bool firstCallDone, long empid);

// The employee that the diary window being opened lists; read once by that window.
long TakeDiaryEmployee();
