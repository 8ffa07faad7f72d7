#pragma once

#include "RecordView.h"

#include <array>

class CBasePage;
class CCourseDoc;
class CPropertySheetEX;

// The course window: a stored course's pages (Main, Details, Provider, Delegates, Costs,
// Actions) or, for a new course, the two steps of the diary wizard; saving writes the course
// row from every page in one transaction, a new course with its standard actions.
class CCourseView : public CRecordView
{
    Q_OBJECT
public:
    CCourseView();
    ~CCourseView() override;

    enum : int
    {
        IDD = 131,
        ID_FILE_SAVE = 32796,
        ID_FILE_CANCEL = 32797,
    };
    // The page slots, in tab order.
    enum Slot
    {
        Main,
        Details,
        Provider,
        Delegates,
        Costs,
        Actions,
        NewInitial,
        NewMain,
        SlotCount
    };

    // What the next course window shows: a stored course, or a new one when existing is false.
    static void SetPending(bool existing, long courseId);

    CCourseDoc* GetDocument() const;
    CRecordset* OnGetRecordset() override;
    void OnInitialUpdate() override;
    void OnSysCommand(unsigned nID) override;
    QSize sizeHint() const override;

    CBasePage* GetPage(Slot slot) const { return m_pages[size_t(slot)]; }
    // The new-course pages of a wizard that runs without a window (DiaryNewCourseModal): its
    // own sheet shows them, UpdateRecord reads them.
    void SetNewCoursePages(CBasePage* initial, CBasePage* main)
    {
        m_pages[NewInitial] = initial;
        m_pages[NewMain] = main;
    }
    CPropertySheetEX* GetSheet() const { return m_pSheet; }
    // The maximum places the Details page shows now, saved or not (0: no maximum).
    int MaximumPlaces() const;
    void SetCaption(bool shortCaption);

    // The active page validates, the course is written; a new course then asks whether to
    // open it for further details. False, the window as typed, when anything refused.
    bool SaveRecord();
    // The course row from every page in one transaction (a new course with its standard
    // actions). False, with the reason shown and everything rolled back, when refused.
    bool UpdateRecord();

private:
    void BuildPages(bool existing);
    void OnSave();

    CPropertySheetEX* m_pSheet = nullptr;
    std::array<CBasePage*, SlotCount> m_pages{};
};
