#pragma once

class CView;

// The Close and Cancel buttons of list windows, report and form views and File/Cancel of the
// record views: closes the view's frame through its normal close, from the event loop, so
// the button's handler has returned first.
void OnCloseButton(CView* view);
