#pragma once

class CCourseDoc;
class CCourseView;
class QWidget;

// One course window per diaried course: a map from the course id to the document of its
// open window. Only windows of stored courses enter it.

// Activates the course's window, or opens one.
void OpenCourseRecord(long courseId);
// Opens the new-course wizard in a window of its own; null when it could not open.
CCourseDoc* NewCourseRecord();
CCourseDoc* FindOpenCourseDoc(long courseId);
void ForgetCourseRecord(long courseId);
// The active window's course document or view; null when the active window is no course
// window.
CCourseDoc* GetActiveCourseDoc();
CCourseView* GetActiveCourseView();
// The course window a page or control belongs to; null outside one.
CCourseView* CourseViewOf(const QWidget* widget);
CCourseDoc* CourseDocOf(const QWidget* widget);
