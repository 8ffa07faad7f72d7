#pragma once

#include "RecordView.h"

#include <array>

class CBasePage;
class CPlaceDoc;
class CPropertySheetEX;

// The delegate place window: the place's status and notes (Main), its delegate-level costs
// and its actions. An employee outside the user's access shows the Main page alone, and
// such a window saves nothing.
class CPlaceView : public CRecordView
{
    Q_OBJECT
public:
    CPlaceView();
    ~CPlaceView() override;

    enum : int
    {
        IDD = 131,
        ID_FILE_SAVE = 32796,
        ID_FILE_CANCEL = 32797,
    };
    enum Slot
    {
        Main,
        Costs,
        Actions,
        SlotCount
    };

    // The place the next window shows.
    static void SetPending(long courseId, long empId);

    CPlaceDoc* GetDocument() const;
    CRecordset* OnGetRecordset() override;
    void OnInitialUpdate() override;
    void OnSysCommand(unsigned nID) override;
    QSize sizeHint() const override;

    CBasePage* GetPage(Slot slot) const { return m_pages[size_t(slot)]; }
    CPropertySheetEX* GetSheet() const { return m_pSheet; }
    bool IsRestricted() const { return m_bRestricted; }
    void SetCaption(bool shortCaption);

    // The active page validates and the place's status and notes are written in one
    // transaction; the employee's and the course's open windows then show the change. A
    // restricted window refuses. False, the window as typed, when anything refused.
    bool SaveRecord();

private:
    bool DecideRestricted() const;
    void BuildPages();
    void OnSave();

    CPropertySheetEX* m_pSheet = nullptr;
    std::array<CBasePage*, SlotCount> m_pages{};
    bool m_bRestricted = true;
};
