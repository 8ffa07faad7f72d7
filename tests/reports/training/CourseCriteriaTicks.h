#pragma once

#include "CourseReportView.h"

#include <QAbstractButton>
#include <QList>
#include <QMetaType>
#include <QTest>

// Setting a course report's criteria as a user does, page by page: each tick names a page
// of the sheet (0 Main, 1 Date, 2 Advanced, 3 Booking), a check box and whether it ends
// ticked. The sheet is left on Main.
struct CourseTick
{
    int page;
    int id;
    bool on;
};
Q_DECLARE_METATYPE(QList<CourseTick>)

inline CPropertyPage* coursePage(CCourseReportView& view, int page)
{
    CPropertyPage* pages[] = {&view.m_mainPage, &view.m_datePage, &view.m_advancedPage, &view.m_bookingPage};
    return pages[page];
}

inline void tickCourseCriteria(CCourseReportView& view, const QList<CourseTick>& ticks)
{
    for (const CourseTick& t : ticks) {
        CPropertyPage* page = coursePage(view, t.page);
        view.m_pSheet->SetActivePage(page);
        auto* button = page->GetDlgItem<QAbstractButton>(t.id);
        QVERIFY(button);
        if (button->isChecked() != t.on)
            button->click();
    }
    view.m_pSheet->SetActivePage(0);
}
