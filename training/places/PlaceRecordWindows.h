#pragma once

class CPlaceDoc;
class CPlaceView;
class QWidget;

// One window per delegate place: a map from the place's course and employee to the document
// of its open window.
void OpenPlaceRecord(long courseId, long empId);
bool IsPlaceRecordOpen(long courseId, long empId);
bool IsAnyPlaceRecordOpen(long courseId);
// Whether a window of any of the employee's delegate places is open.
bool IsAnyPlaceRecordOpenForEmployee(long empId);
void ForgetPlaceRecord(long courseId, long empId);
CPlaceDoc* FindOpenPlaceDoc(long courseId, long empId);
CPlaceDoc* GetActivePlaceDoc();
CPlaceView* GetActivePlaceView();
// The place window a page or control belongs to; null outside one.
CPlaceView* PlaceViewOf(const QWidget* widget);
CPlaceDoc* PlaceDocOf(const QWidget* widget);
