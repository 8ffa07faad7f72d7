#pragma once

class QWidget;

// Diaries a new course through the two-step wizard of the course window, run modally and
// without a window, for a booking made on the spot. Finish stores the course as the course
// window would, without asking whether to open it; a store that is refused shows the wizard
// again as it was left. Returns 1 with the stored course's id, or 2 when the wizard was
// cancelled (the id is then untouched).
int DiaryNewCourseModal(long* courseId, QWidget* parent = nullptr);
