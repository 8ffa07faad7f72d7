#pragma once

class CDocument;
class CEmpDoc;
class CEmpView;

// One record window per employee: a map from the employee id to the document of its open
// window. Only windows opened for an existing employee enter it.

// Activates the employee's window, or opens one; then shows the page whose tab reads the
// string tabCaptionId (-1: none) when the window has it.
void OpenEmployeeRecord(long empid, int tabCaptionId);
CEmpDoc* FindOpenEmployeeDoc(long empid);
void ForgetEmployeeRecord(long empid);
// Navigation moved a window from one employee to another.
void RekeyEmployeeRecord(long oldId, long newId);
// A window for a new employee (a wizard); null when it could not open.
CEmpDoc* NewEmployeeRecord();
// The same for the applicant whose id is the pending number.
CEmpDoc* NewEmployeeFromApplicant();
// The active window's employee view; null when the active window is not an employee window.
CEmpView* GetActiveEmpView();
