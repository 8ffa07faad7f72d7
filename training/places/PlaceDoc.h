#pragma once

#include "DelegatePlaceSet.h"
#include "DiariedCourseSet.h"
#include "Document.h"

class CPlaceView;

// The document of a delegate place window: the place (with its notes), its course and the
// employee's name. Modified by a change of the status or the notes until a save.
class CPlaceDoc : public CDocument
{
public:
    CPlaceDoc();
    ~CPlaceDoc() override;

    long m_nEmpID = 0;
    long m_nCourseID = 0;
    CDelegatePlaceSet m_placeSet;
    CDiariedCourseSet m_courseSet;
    QString m_strSurname;
    QString m_strFirstName;

    CPlaceView* GetPlaceView() const;
    // The close question, then the window leaves the open-place map.
    bool CanCloseFrame(CMDIChildWnd* frame) override;
    // Changes are asked to be saved, at the window's close and at the program's exit.
    bool SaveModified() override;
};
