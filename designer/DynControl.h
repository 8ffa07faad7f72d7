#pragma once

#include "DynControlRecord.h"
#include "DynMaskData.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QFont;
class QPoint;
class QRect;
class QWidget;
struct ControlTemplate;

// One designed control: its stored record and, for a user-added control, the widget the
// designer made for it. A template control has no widget of its own; it stands for the
// window's control whose id is the record's templateId. The kind (edit, label, combo box,
// group box) is the class's; the record's type follows it.
class CDynControl : public QObject
{

public:
    explicit CDynControl(const DynControlRecord& record);
    ~CDynControl() override;

    virtual int Type() const = 0;

    // An object of the class of a stored type (1 to 4), null for any other type.
    static std::unique_ptr<CDynControl> Make(int type, const DynControlRecord& record);
    // The object that takes over a control of the window's template (item, at index among
    // the template's items): its type follows the control's class (an edit, a static text,
    // a combo box; buttons and group boxes are group boxes), null for other controls.
    static std::unique_ptr<CDynControl> TakeOver(QWidget* control, const ControlTemplate& item, int index);

    bool IsTemplateControl() const { return m_rec.templateId != 0; }
    // The widget on the window: the user-added control's own, or the template control of
    // that id on host.
    QWidget* Window(const QWidget* host) const;

    // Makes the widget of a user-added control on parent, with the next free control id.
    // A dropped control first takes its type and default rectangle at the drop point.
    QWidget* CreateDesignedControl(QWidget* parent, const QFont& font, int* nextId, const QPoint* point,
                                   bool dropped);
    // Destroys the widget of a user-added control (it is removed from the window).
    void DestroyWindow();

    // Puts the record's caption, items or mask into the widget after the properties changed.
    virtual void ApplyProperties(QWidget* host);
    // Puts the widget on host at the rectangle, the height being the record's.
    virtual void MoveWindow(QWidget* host, const QRect& rect);

    CDynMaskData* MaskData() const { return m_pMask.get(); }

    DynControlRecord m_rec;

protected:
    // The widget of the kind, not shown, with the record's rectangle.
    virtual QWidget* MakeWindow(QWidget* parent, bool dropped) = 0;
    // The rectangle a dropped control gets at (x, y).
    virtual void DropAt(int x, int y) = 0;
    // Labels and group boxes show the record's caption.
    void ShowCaption(QWidget* host);
    // The record's rectangle, as left, top, right, bottom.
    void PlaceWindow(QWidget* window, int height) const;
    // Gives the record the rectangle of size width x height with its top left at (x, y).
    void SetDropRect(int x, int y, int width, int height);

    QPointer<QWidget> m_window;
    std::unique_ptr<CDynMaskData> m_pMask;
};
