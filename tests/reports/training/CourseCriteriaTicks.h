#pragma once

#include "CourseReportView.h"
#include "MessageBoxRecorder.h"

#include <QAbstractButton>
#include <QList>
#include <QMetaType>
#include <QTest>

// Setting a training report's criteria and taking the roads to it.
//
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

// Clicks a check box or radio button of a criteria page, as the user does.
inline void clickPageButton(CPropertyPage& page, int id)
{
    auto* button = page.GetDlgItem<QAbstractButton>(id);
    QVERIFY(button);
    button->click();
}

// Every road to a report that takes the form's values: the Print button (the preview), the
// File menu's Print, Export.
inline QList<std::pair<const char*, void (CBaseView::*)()>> reportRoads()
{
    return {{"Print button and preview", &CBaseView::OnFilePrintPreview},
            {"File Print", &CBaseView::OnFilePrint},
            {"Export", &CBaseView::ExportReportFile}};
}

// Clears check boxes of one page of a fresh report, shows another page and takes every road
// to the report: each is refused with the message alone, the page on show and its control
// focused.
template <class OpenView>
void refusedOnEveryRoad(MessageBoxRecorder& boxes, OpenView open, int page, const QList<int>& cleared,
                        int focus, const QString& message, int startPage)
{
    for (const auto& [road, run] : reportRoads()) {
        auto view = open();
        CPropertyPage* target = view->m_pSheet->GetPage(page);
        view->m_pSheet->SetActivePage(target);
        for (int id : cleared)
            clickPageButton(*target, id);
        view->m_pSheet->SetActivePage(startPage);
        boxes.messages.clear();
        ((*view).*run)();
        QVERIFY2(boxes.messages == QStringList{message}, road);
        QCOMPARE(view->m_pSheet->GetActivePage(), target);
        QCOMPARE(view->focusWidget(), target->GetDlgItem(focus));
    }
    boxes.messages.clear();
}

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
