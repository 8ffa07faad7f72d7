/*
 * Lays a few changes over a desktop style and passes everything else on to it. ApplyPlatformLook
 * installs the style on the application; polish then makes the style an event filter on each edit,
 * so that showReadOnly can recolour it at once and again whenever its read-only state changes. For
 * group boxes and title bars the geometry is worked out in titleRect, subControlRect and
 * captionRect, and the drawing methods take their rectangles from there, so that layout and
 * painting agree. A group box with a check box is left wholly to the base style.
 */
#include "PlatformStyle.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTextEdit>
#include <qdrawutil.h>

namespace {

// The space between the frame's left edge and the title, and around the title's text.
constexpr int kTitleIndent = 6;
constexpr int kTitlePadding = 2;
// The space around a window's caption.
constexpr int kCaptionMargin = 3;

bool isEdit(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

bool isReadOnly(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->isReadOnly();
    return false;
}

// Gives a null rectangle for an empty title, which the callers test for. The width is measured
// without the mnemonic's "&", as the text is drawn.
QRect titleRect(const QStyleOptionGroupBox* box)
{
    if (box->text.isEmpty())
        return {};
    const QFontMetrics& fm = box->fontMetrics;
    const int width = fm.size(Qt::TextShowMnemonic, box->text).width() + 2 * kTitlePadding;
    QRect r(box->rect.left() + kTitleIndent, box->rect.top(), width, fm.height());
    // A long title is cut short of the frame's right end: in a box 100 wide, from 0 to 99, a text
    // 120 wide would span 6 to 129 and is held to 6 to 93.
    return r.intersected(box->rect.adjusted(0, 0, -kTitleIndent, 0));
}

} // namespace

CPlatformStyle::CPlatformStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

void ApplyPlatformLook()
{
    // The cast also fails when there is no application object or it is not a widget application.
    // With this style already in place a further call does nothing.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        qobject_cast<CPlatformStyle*>(QApplication::style()))
        return;
    // The base is passed by name, so the proxy creates its own instance; setStyle may delete the
    // style that was in use until now.
    QApplication::setStyle(new CPlatformStyle(QApplication::style()->name()));
}

void CPlatformStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (isEdit(widget)) {
        widget->installEventFilter(this);
        // The edit may have been made read-only before it was polished, and no change event would
        // follow for that.
        showReadOnly(widget);
    }
}

void CPlatformStyle::unpolish(QWidget* widget)
{
    if (isEdit(widget))
        widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool CPlatformStyle::eventFilter(QObject* watched, QEvent* event)
{
    // The cast relies on polish installing this filter on widgets only. The edit sends the event
    // after its flag has changed, so showReadOnly reads the new state.
    if (event->type() == QEvent::ReadOnlyChange)
        showReadOnly(static_cast<QWidget*>(watched));
    return QProxyStyle::eventFilter(watched, event);
}

// The edit's base (its background) becomes the button face while it is read-only, and the
// base of its surroundings again when it is editable.
void CPlatformStyle::showReadOnly(QWidget* edit)
{
    // Both colours come from the parent, because the edit's own base may already have been
    // replaced by the button face and could not be restored from there.
    const QPalette around = edit->parentWidget() ? edit->parentWidget()->palette() : QApplication::palette(edit);
    const bool readOnly = isReadOnly(edit);
    QPalette palette = edit->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QBrush base = readOnly ? around.brush(group, QPalette::Button) : around.brush(group, QPalette::Base);
        palette.setBrush(group, QPalette::Base, base);
    }
    // Setting a palette sends a change event and repaints, so an unchanged one is not set.
    if (palette != edit->palette())
        edit->setPalette(palette);
}

QRect CPlatformStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                     SubControl subControl, const QWidget* widget) const
{
    if (control == CC_TitleBar && subControl == SC_TitleBarLabel)
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option))
            return captionRect(bar, widget);
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox))
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QRect title = titleRect(box);
    // The frame's top line runs at half the title's height: a title 16 high at the top of the box
    // puts it at 7. Without a title the frame takes the whole box.
    const int lineY = title.isNull() ? box->rect.top() : title.center().y();
    switch (subControl) {
    case SC_GroupBoxLabel:
        return title;
    case SC_GroupBoxFrame:
        return QRect(QPoint(box->rect.left(), lineY), box->rect.bottomRight());
    case SC_GroupBoxContents: {
        // The etched frame is two pixels thick and the contents keep clear of it. In a box 100 by
        // 80 with a title 16 high they run from (2, 16) to (97, 77).
        const int top = title.isNull() ? box->rect.top() + 2 : title.bottom() + 1;
        return QRect(QPoint(box->rect.left() + 2, top), box->rect.bottomRight() - QPoint(2, 2));
    }
    default:
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

void CPlatformStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const
{
    if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option); control == CC_TitleBar && bar) {
        drawTitleBar(bar, painter, widget);
        return;
    }
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect title = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
    const QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
    painter->save();
    if (!title.isNull()) {
        // The frame line would otherwise run through the title. Leaving the title out of the clip
        // avoids painting a background behind it.
        QRegion outside(box->rect);
        outside -= title;
        painter->setClipRegion(outside);
    }
    // An etched frame: a shadow line with a light line beside it.
    qDrawShadeRect(painter, frame, box->palette, true, 1, 0);
    // The clip has to go before the title is drawn, since it shuts out just that area.
    painter->restore();
    if (title.isNull())
        return;
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    // The style hint decides whether the shortcut letter is underlined; the "&" itself is not
    // shown in either case.
    if (!proxy()->styleHint(SH_UnderlineShortcut, box, widget))
        flags |= Qt::TextHideMnemonic;
    proxy()->drawItemText(painter, title.adjusted(kTitlePadding, 0, -kTitlePadding, 0), flags, box->palette,
                          box->state & State_Enabled, box->text, QPalette::WindowText);
}

// The caption runs from the window's icon to the first button at the right, all of it: the
// desktop style keeps a button's width free on both sides and takes a further margin off.
QRect CPlatformStyle::captionRect(const QStyleOptionTitleBar* bar, const QWidget* widget) const
{
    QRect caption = bar->rect.adjusted(kCaptionMargin, 0, -kCaptionMargin, 0);
    const QRect icon = QProxyStyle::subControlRect(CC_TitleBar, bar, SC_TitleBarSysMenu, widget);
    // With an icon ending at 19 the caption starts at 23; without one it starts at the plain
    // margin.
    if ((bar->titleBarFlags & Qt::WindowSystemMenuHint) && icon.isValid())
        caption.setLeft(icon.right() + 1 + kCaptionMargin);
    for (const SubControl button : {SC_TitleBarMinButton, SC_TitleBarMaxButton, SC_TitleBarCloseButton,
                                    SC_TitleBarNormalButton, SC_TitleBarShadeButton, SC_TitleBarUnshadeButton,
                                    SC_TitleBarContextHelpButton}) {
        const QRect r = QProxyStyle::subControlRect(CC_TitleBar, bar, button, widget);
        // The smallest right edge wins, so the order of the buttons does not matter: in a bar 300
        // wide, a leftmost button at 240 ends the caption at 236. Buttons the base style gives no
        // rectangle are skipped, as are those at or left of the caption's start, which cannot
        // bound it on the right.
        if (r.isValid() && r.left() > caption.left())
            caption.setRight(std::min(caption.right(), r.left() - 1 - kCaptionMargin));
    }
    return caption;
}

// The desktop style draws the bar and its buttons; the caption is drawn here, in the bar's
// font, cut short only where it does not fit.
void CPlatformStyle::drawTitleBar(const QStyleOptionTitleBar* bar, QPainter* painter, const QWidget* widget) const
{
    // A copy with the text cleared keeps the base style from painting its own caption under this
    // one; the caller's option stays as it was.
    QStyleOptionTitleBar withoutText(*bar);
    withoutText.text.clear();
    QProxyStyle::drawComplexControl(CC_TitleBar, &withoutText, painter, widget);
    if (bar->text.isEmpty())
        return;
    const QRect caption = captionRect(bar, widget);
    const bool active = bar->titleBarState & State_Active;
    painter->save();
    painter->setPen(bar->palette.color(active ? QPalette::HighlightedText : QPalette::WindowText));
    const QString text = painter->fontMetrics().elidedText(bar->text, Qt::ElideRight, caption.width());
    painter->drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}
