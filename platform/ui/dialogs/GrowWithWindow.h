#pragma once

class CTemplateWnd;

// Lets one control of a template window (a list or a tree) take the room the window has
// beyond its template: the control grows by it, a frame drawn around the control grows with
// it, and the controls right of the control or below it move along, so nothing is covered.
// The window's controls stay where the template put them while the window is no larger than
// its template. Call once the controls exist (OnInitDialog).
void GrowWithWindow(CTemplateWnd& window, int controlId);
