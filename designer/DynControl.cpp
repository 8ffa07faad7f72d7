/*
 * Turns stored records and existing template widgets into control objects of the matching class,
 * and manages the widgets of user-added ones. Make picks the class from a type number; TakeOver
 * first builds a record from a live widget and then goes through Make. CreateDesignedControl runs
 * the steps common to all kinds and leaves the drop rectangle and the widget itself to the derived
 * class. Later calls reach the widget through Window, which looks a template control up by id and
 * returns the owned widget otherwise.
 */
#include "DynControl.h"

#include "Control.h"
#include "DialogBuilder.h"
#include "DynCombo.h"
#include "DynEdit.h"
#include "DynGroupBox.h"
#include "DynLabel.h"
#include "Resources.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

CDynControl::CDynControl(const DynControlRecord& record) : m_rec(record) {}

CDynControl::~CDynControl()
{
    DestroyWindow();
}

std::unique_ptr<CDynControl> CDynControl::Make(int type, const DynControlRecord& record)
{
    switch (type) {
    case DynControlRecord::kEdit:
        return std::make_unique<CDynEdit>(record);
    case DynControlRecord::kLabel:
        return std::make_unique<CDynLabel>(record);
    case DynControlRecord::kCombo:
        return std::make_unique<CDynCombo>(record);
    case DynControlRecord::kGroupBox:
        return std::make_unique<CDynGroupBox>(record);
    default:
        return nullptr;
    }
}

std::unique_ptr<CDynControl> CDynControl::TakeOver(QWidget* control, const ControlTemplate& item, int index)
{
    int type = DynControlRecord::kNone;
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control))
        type = DynControlRecord::kEdit;
    else if (qobject_cast<QLabel*>(control))
        type = DynControlRecord::kLabel;
    else if (qobject_cast<QComboBox*>(control))
        type = DynControlRecord::kCombo;
    else if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QGroupBox*>(control))
        type = DynControlRecord::kGroupBox;
    const int id = ControlId(control);
    // An id of 0 would make the new record read as a user-added control, so a control without a
    // positive id is not taken over.
    if (type == DynControlRecord::kNone || id <= 0)
        return nullptr;

    DynControlRecord r;
    r.type = type;
    r.templateId = id;
    const QRect g = control->geometry();
    r.left = r.originalLeft = g.left();
    r.top = r.originalTop = g.top();
    r.width = r.originalWidth = g.width();
    // A combo box's height is that of the control with its list open, as its template has it.
    r.height = r.originalHeight =
        type == DynControlRecord::kCombo ? DluToPixels(item.x, item.y, item.cx, item.cy).height() : g.height();
    const unsigned style = ControlStyle(control);
    r.visible = r.originalVisible = (style & WS_VISIBLE) ? 1 : 0;
    r.caption = r.originalCaption =
        DynControlRecord::Fit(GetWindowText(control), DynControlRecord::kCaptionChars);
    r.tabOrder = r.originalTabOrder = index;
    r.templateX = item.x;
    r.templateY = item.y;
    r.templateStyle = style;
    // The designer saves only changed records, so a control merely taken over adds nothing to the
    // stored layout.
    r.changed = 0;
    return Make(type, r);
}

QWidget* CDynControl::Window(const QWidget* host) const
{
    if (IsTemplateControl())
        return host ? FindControl(host, m_rec.templateId) : nullptr;
    return m_window;
}

QWidget* CDynControl::CreateDesignedControl(QWidget* parent, const QFont& font, int* nextId,
                                            const QPoint* point, bool dropped)
{
    if (dropped && point) {
        // A dropped record arrives with type kNone; stored like that, Make would return null for
        // it on the next load.
        m_rec.type = Type();
        DropAt(point->x(), point->y());
    }
    DestroyWindow();
    m_window = MakeWindow(parent, dropped);
    SetControlId(m_window, (*nextId)++);
    m_window->setFont(font);
    m_window->hide();
    return m_window;
}

void CDynControl::DestroyWindow()
{
    if (m_window) {
        m_window->hide();
        // Deletion waits for the event loop, so code still running in the widget can finish;
        // hiding it first removes it from view at once.
        m_window->deleteLater();
        m_window = nullptr;
    }
}

void CDynControl::ApplyProperties(QWidget*) {}

void CDynControl::MoveWindow(QWidget* host, const QRect& rect)
{
    if (QWidget* w = Window(host))
        w->setGeometry(rect);
}

void CDynControl::ShowCaption(QWidget* host)
{
    if (QWidget* w = Window(host))
        SetWindowText(w, m_rec.caption);
}

void CDynControl::PlaceWindow(QWidget* window, int height) const
{
    // The width comes from the edges, since SetDropRect leaves m_rec.width as it was.
    window->setGeometry(m_rec.left, m_rec.top, m_rec.right - m_rec.left, height);
}

void CDynControl::SetDropRect(int x, int y, int width, int height)
{
    m_rec.left = x;
    m_rec.top = y;
    // Right and bottom lie one past the last pixel, unlike QRect's: x 10 and width 110 give 120.
    m_rec.right = x + width;
    m_rec.bottom = y + height;
}
