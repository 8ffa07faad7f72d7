#pragma once

#include "DiariedCourseSet.h"
#include "Document.h"

class CCourseView;

// The document of a course window: the course shown (0 while a new course is diaried) and its
// row, on the shared connection. Modified by the Details and Provider pages, or by anything
// typed into a new course's wizard, until a save.
class CCourseDoc : public CDocument
{
public:
    CCourseDoc() = default;
    ~CCourseDoc() override;

    bool m_bExisting = false;
    long m_nCourseID = 0;
    CDiariedCourseSet m_courseSet;

    CCourseView* GetCourseView() const;
    // Refills the Delegates page, redisplays the Costs page's totals (when they exist).
    void RefreshDelegates();
    void RefreshCosts();

    // The close question, then the window leaves the open-course map.
    bool CanCloseFrame(CMDIChildWnd* frame) override;
    // A stored course with changes asks to save them, a new course whether to drop what was
    // typed, at the window's close and at the program's exit.
    bool SaveModified() override;
};
