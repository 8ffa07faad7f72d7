#pragma once

#include "DynControl.h"
#include "DynDropTarget.h"
#include "DynODBC.h"
#include "DynRectTracker.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CDataExchange;
class QWidget;

// The screen designer at work on one designable window (a record dialog or a page): the
// window's designed controls with their stored layout, design mode, the grid, selecting,
// moving and resizing with the tracker, adding, deleting and the properties of controls,
// and the exchange of designed fields with their columns.
//
// The window owns one and hands it its events (the designer filters them): mouse, paint,
// drops and the designer's messages. The window's own part is given as hooks.
class CDynDesigner : public QObject
{

public:
    CDynDesigner(QWidget* window, int dialogId);
    ~CDynDesigner() override;

    // The window's own part: a right click the designer does not take, reloading the
    // window's fields after the designed controls were shown again, and its data exchange
    // in the load direction.
    std::function<void()> m_onRightClickOutsideDesign;
    std::function<void()> m_reloadAfterDesign;
    std::function<void()> m_loadData;
    // The user typed into, or chose in, a user-added field: a change of the window's record.
    std::function<void()> m_onFieldEdited;

    // Reads the window's layout. Template controls are taken over when the controls exist.
    void LoadUserDefControls(int dialogId);
    // Writes the changed controls as the window's layout (none: the row goes); nothing, and
    // false, when the stored layout could not be read.
    bool SaveUserDefControls();
    // Once the window's controls exist: takes over its template controls, applies their
    // stored places, makes the user-added controls and sets the tab order.
    void InitDesignedControls();
    // Where the stored layout places the controls the user sees, in the window's client
    // coordinates (empty: nowhere but where the template does): the window shows all of it.
    QRect DesignedArea() const;
    static constexpr int kClosedComboHeight = 22;
    // Shows, hides and enables the designed controls for the current design mode; nothing
    // before InitDesignedControls (a page not shown yet).
    void RefreshDesignedControls();

    // The designed-field exchange inside a running exchange of the window. With the owner's
    // sets in use (a page of the employee record window) they take the place of the own.
    void ExchangeDesignedFields(CDataExchange* pDX, bool useOwnerSets);
    // The same as an exchange of its own; false when a value was refused.
    bool UpdateDesignedFields(bool saveAndValidate, bool useOwnerSets = false);
    // The save direction's checks alone (type, mask, the bound column's size), the sets left
    // untouched: a save refuses what they refuse before it writes anything. False after
    // showing why, the focus on the field.
    bool CheckDesignedFields();
    // After the save that wrote the designed fields committed: what they hold now is what
    // the database holds, and a later save writes only what is typed after it.
    void NoteFieldsStored();
    // Loads the fields from a record just read (the window moved to another one): what was
    // typed for the record shown before goes.
    bool ReadRecordFields(bool useOwnerSets);

    // The designer's messages.
    void OnDesignMode();
    void OnAddDesignedControl(int type, const QPoint& point);
    void OnRemoveDesignedControl();
    void OnShowGrid();
    void OnLButtonDown(const QPoint& point);
    void OnRButtonDown(const QPoint& point);

    const std::vector<std::unique_ptr<CDynControl>>& Controls() const { return m_controls; }
    CDynControl* Selected() const { return m_pSelected; }
    const CDynRectTracker& Tracker() const { return m_tracker; }
    int DialogId() const { return m_nDialogId; }

    QString m_strSQL1;
    CDynODBC m_set1;
    CDynODBC* m_pOwnerSet1 = nullptr;
    QString m_strSQL2;
    CDynODBC m_set2;
    CDynODBC* m_pOwnerSet2 = nullptr;
    int m_nGridX = 4;
    int m_nGridY = 4;
    int m_nNextId = 50;
    QFont m_font;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Overlay;
    // Designed controls, each with the column it was bound to.
    using BoundControls = std::vector<std::pair<const CDynControl*, int>>;
    struct BoundField {
        CDynODBC* set = nullptr;
        int column = 0;
    };
    // The set and column a control is bound to.
    BoundField boundField(const CDynControl& c, bool useOwnerSets);

    void refresh(bool leavingDesign);
    void showForMode();
    void exchangeDesignedFields(CDataExchange* pDX, bool useOwnerSets, const BoundControls* skipped);
    void watchEdits(const CDynControl& control);

    QRect rectInWindow(const QWidget* control) const;
    void showForDesign(CDynControl* control);
    void disableForDesign(QWidget* control);
    void paintGrid();
    void moveSelected(const QRect& rect);
    void finishTracking(const QPoint& point);
    void repaint();
    void setTabOrder();
    void watchDeleteKey(bool on);

    QWidget* m_pWindow;
    int m_nDialogId;
    bool m_bLayoutFound = false;
    // False when the stored layout could not be read: the window then never writes one.
    bool m_bLayoutRead = true;
    // The stored layout as this window read it (or last stored it), and the layout the
    // window held when design mode began: a design session that changed nothing writes
    // nothing, and one that did is stored only over the layout as read.
    QByteArray m_layoutAsRead;
    QByteArray m_layoutAtDesignStart;
    QByteArray layoutBytes() const;
    bool m_bTakeOverTemplate = true;
    // Whether the window's controls exist (InitDesignedControls has run).
    bool m_bControlsMade = false;
    // The exchange checks and writes nothing into the sets (CheckDesignedFields).
    bool m_bChecksOnly = false;
    // The fields are being loaded: their change signals are no change of the record.
    bool m_bLoadingFields = false;
    // The fields are loaded from a record just read, over whatever was typed.
    bool m_bReadingRecord = false;
    // The codes of the lists code fields take theirs from, by list, as the record was shown
    // (folded to lower case).
    std::map<QString, QStringList> m_codesAsShown;
    // The designed controls as design mode began: leaving it loads only the others.
    BoundControls m_boundBeforeDesign;
    std::vector<std::unique_ptr<CDynControl>> m_controls;
    CDynControl* m_pSelected = nullptr;
    QRect m_selRect;
    CDynRectTracker m_tracker;
    bool m_bOverTracker = false;
    bool m_bTracking = false;
    int m_nTrackHandle = CDynRectTracker::kHitNothing;
    QPoint m_trackFrom;
    QRect m_trackStart;
    CDynDropTarget m_dropTarget;
    Overlay* m_pOverlay = nullptr;
    // The controls design mode disabled, each with the enabled state it had of its own.
    std::vector<std::pair<QPointer<QWidget>, bool>> m_enabledBeforeDesign;
};
