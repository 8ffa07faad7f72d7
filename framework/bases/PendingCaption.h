#pragma once

class CView;

// The first step of a screen's opening: the caption its menu command left pending becomes
// the title of the view's frame and document.
void TakePendingCaption(CView* view);
