#pragma once

class CMainFrame;

// The Course Delegates and Cost Detail commands: from a course window the report starts
// pinned to that window's course, from anywhere else it starts on every course.
void OpenCourseDelegatesReport(CMainFrame& frame);
void OpenTrainingCostDetailReport(CMainFrame& frame);
