/*
 * Measures a window's widgets as they currently stand and returns one line of text for each layout
 * fault, so an empty list means none was found. WindowLayoutFaults judges the size of the window's
 * content and then passes that content to ControlLayoutFaults. That walks the visible widgets,
 * asks TextFault whether each one's text fits, and asks OverlapFaults about the children of each
 * template window. The widgets are only read, so a window has to have its final size and the
 * wanted page in front before the call.
 */
#include "WindowLayout.h"

#include "Control.h"
#include "TemplateWnd.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolBar>

namespace {

// The text as drawn: "&&" is an ampersand, a lone '&' marks the mnemonic and is not drawn.
QString DrawnText(const QString& text)
{
    QString drawn;
    drawn.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping one '&' and copying what follows handles both cases: "Save && E&xit" becomes
        // "Save & Exit". An '&' at the very end has nothing after it and is kept.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        drawn += text.at(i);
    }
    return drawn;
}

// The control's kind and text, and where its template places it: "(template 264, control
// 1376)".
QString Describe(const QWidget* w, const QString& text)
{
    // The search starts at the parent, so the nearest enclosing template is named; without one the
    // place stays empty.
    QString place;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* host = dynamic_cast<const CTemplateWnd*>(p)) {
            place = QStringLiteral(" (template %1, control %2)").arg(host->GetTemplateId()).arg(ControlId(w));
            break;
        }
    return QStringLiteral("%1 \"%2\"%3")
        .arg(QString::fromLatin1(w->metaObject()->className()),
             DrawnText(text).replace(QLatin1Char('\n'), QLatin1String("\\n")), place);
}

// Parts of the platform's own widgets (item views, tab bars, tool and status bars, combo
// boxes, the child frame's title) are the toolkit's business, not the program's.
bool InToolkitPart(const QWidget* w, const QWidget* top)
{
    // Only ancestors below top are looked at, so a list or combo box is itself still checked while
    // the widgets inside it are passed over.
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QToolBar*>(p) || qobject_cast<const QStatusBar*>(p) ||
            qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

// Compares the space the text needs in the widget's own font with the space the widget leaves for
// it. Returns the first fault found, or an empty string if the text fits or the widget is of a
// kind not measured here.
QString TextFault(QWidget* w)
{
    const QFontMetrics fm(w->font());
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QString text = label->text();
        // Pictures and rich text are left out, because plain font metrics do not measure them.
        if (text.isEmpty() || !label->pixmap().isNull() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return {};
        // QLabel treats '&' as a mnemonic only when it has a buddy and its text is not plain;
        // otherwise the '&' is drawn and has to be measured.
        const QString drawn = label->textFormat() == Qt::PlainText || !label->buddy() ? text : DrawnText(text);
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        if (label->wordWrap()) {
            // Word wrap does not break inside a word, so a single word wider than the label would
            // be cut however tall the label is.
            for (const QString& word : drawn.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (fm.horizontalAdvance(word) > room.width())
                    return QStringLiteral("%1 has a word %2 px wide in %3 px")
                        .arg(Describe(w, text))
                        .arg(fm.horizontalAdvance(word))
                        .arg(room.width());
            // The rectangle is far taller than needed, so the height found is that of the wrapped
            // text alone. One pixel too many is tolerated: with 40 px of room, 41 passes and 42 is
            // reported.
            const int height = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, drawn).height();
            if (height > room.height() + 1)
                return QStringLiteral("%1 needs %2 px of height, has %3").arg(Describe(w, text)).arg(height).arg(room.height());
            return {};
        }
        const QRect needed = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, drawn);
        if (needed.width() > room.width())
            return QStringLiteral("%1 needs %2 px, has %3").arg(Describe(w, text)).arg(needed.width()).arg(room.width());
        // Height is checked only for text with line breaks; a single line is judged by its width
        // alone.
        if (drawn.contains(QLatin1Char('\n')) && needed.height() > room.height() + 1)
            return QStringLiteral("%1 needs %2 px of height, has %3")
                .arg(Describe(w, text))
                .arg(needed.height())
                .arg(room.height());
        return {};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        const QString text = button->text();
        if (text.isEmpty() || !button->icon().isNull())
            return {};
        // The style is asked for the contents area, so the indicator of a check box or the border
        // of a push button is not counted as room for text.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        QStyle::SubElement contents;
        if (qobject_cast<QCheckBox*>(w))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton*>(w))
            contents = QStyle::SE_RadioButtonContents;
        else if (qobject_cast<QPushButton*>(w))
            contents = QStyle::SE_PushButtonContents;
        else
            return {};
        const int room = w->style()->subElementRect(contents, &option, w).width();
        int needed = 0;
        // The widest line decides; the height of a button's text is not checked.
        for (const QString& line : DrawnText(text).split(QLatin1Char('\n')))
            needed = std::max(needed, fm.horizontalAdvance(line));
        if (needed > room)
            return QStringLiteral("%1 needs %2 px, has %3").arg(Describe(w, text)).arg(needed).arg(room);
        return {};
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        const QString title = group->title();
        // The title sits on the frame's top line, inset from its corners.
        const int needed = fm.horizontalAdvance(DrawnText(title)) + 12;
        // A title 90 px wide needs 102 px, so a box of 102 passes and one of 101 is reported.
        if (!title.isEmpty() && needed > group->width())
            return QStringLiteral("%1 needs %2 px, has %3").arg(Describe(w, title)).arg(needed).arg(group->width());
    }
    return {};
}

// "x,y wxh" in pixels.
QString Rect(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A control of a template: not a frame drawn around others, nor a picture's rectangle.
bool IsPlacedControl(const QWidget* w)
{
    // The exact class is compared because labels and item views also derive from QFrame, and a
    // cast would exclude them too.
    if (qobject_cast<const QGroupBox*>(w) || w->metaObject() == &QFrame::staticMetaObject)
        return false;
    if (auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().isEmpty();
    return true;
}

// Looks only at direct children of host, whose geometries share one coordinate system. Plain
// frames and labels without text fall into neither list and so take no part.
QStringList OverlapFaults(QWidget* host, const QWidget* top)
{
    QList<QWidget*> controls;
    QList<QGroupBox*> groups;
    for (QObject* child : host->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && w->isVisibleTo(top)) {
            if (IsPlacedControl(w))
                controls << w;
            else if (auto* group = qobject_cast<QGroupBox*>(w))
                groups << group;
        }
    QStringList faults;
    // A control that reaches into a group box lies wholly inside its frame: one that crosses
    // the frame's line is cut by it and looks as if it belonged to no group, or to two.
    for (QGroupBox* group : groups) {
        // Shrinking by one pixel takes off the frame's line: a box at 10,10 sized 100x50 leaves
        // 11,11 98x48. A control that shares just one pixel row or column with the box counts as
        // outside it.
        const QRect inside = group->geometry().adjusted(1, 1, -1, -1);
        for (QWidget* control : controls) {
            const QRect both = control->geometry() & group->geometry();
            if (both.width() > 1 && both.height() > 1 && !inside.contains(control->geometry()))
                faults << QStringLiteral("%1 crosses the frame of %2 (%3 in %4)")
                              .arg(Describe(control, control->property("text").toString()),
                                   Describe(group, group->title()), Rect(control->geometry()),
                                   Rect(group->geometry()));
        }
    }
    // A group box within another lies inside its frame clear of the frame's lines, below its
    // title: one that ends on the outer frame's line, or a pixel from it, merges the two lines
    // into one, and the inner box no longer reads as a part of the outer.
    for (QGroupBox* outer : groups)
        for (QGroupBox* inner : groups) {
            // Both orders of a pair come up, and the smaller box is taken as the inner one. With
            // equal areas the later in the list is inner, so an overlapping pair is judged once.
            const QRect both = inner->geometry() & outer->geometry();
            const qint64 innerArea = qint64(inner->width()) * inner->height();
            const qint64 outerArea = qint64(outer->width()) * outer->height();
            if (inner == outer || both.width() <= 1 || both.height() <= 1 || innerArea > outerArea ||
                (innerArea == outerArea && groups.indexOf(inner) < groups.indexOf(outer)))
                continue;
            // Below the title, and a blank pixel at least between the two frames' lines.
            const QRect clear =
                outer->contentsRect().translated(outer->pos()) & outer->geometry().adjusted(2, 2, -2, -2);
            // An outer box at 10,10 that is 200 wide has its lines at x 10 and 209, so the inner
            // one must keep within 12 to 207, or less where the contents area is narrower.
            if (!clear.contains(inner->geometry()))
                faults << QStringLiteral("%1 is not clear inside the frame of %2 (%3 in %4)")
                              .arg(Describe(inner, inner->title()), Describe(outer, outer->title()),
                                   Rect(inner->geometry()), Rect(outer->geometry()));
        }
    // An overlap of one pixel is allowed: beside a control covering x 0 to 50, one starting at 50
    // passes, while one starting at 49 is reported if they also share more than one row.
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QRect both = controls[i]->geometry() & controls[j]->geometry();
            if (both.width() > 1 && both.height() > 1)
                faults << QStringLiteral("%1 and %2 overlap")
                              .arg(Describe(controls[i], controls[i]->property("text").toString()),
                                   Describe(controls[j], controls[j]->property("text").toString()));
        }
    return faults;
}

} // namespace

QStringList ControlLayoutFaults(QWidget* host, const QString& where)
{
    QStringList faults;
    QList<QWidget*> widgets = host->findChildren<QWidget*>();
    // findChildren does not return host itself, which may be a template window with children to
    // compare.
    widgets.prepend(host);
    for (QWidget* w : widgets) {
        // Visibility is taken relative to the window, so the check works before the window is
        // shown, while controls on a hidden page are skipped.
        if (!w->isVisibleTo(host->window()) || InToolkitPart(w, host->window()))
            continue;
        if (const QString fault = TextFault(w); !fault.isEmpty())
            faults << where + QStringLiteral(": ") + fault;
        if (dynamic_cast<CTemplateWnd*>(w))
            for (const QString& fault : OverlapFaults(w, host->window()))
                faults << where + QStringLiteral(": ") + fault;
    }
    return faults;
}

namespace {

// Content that makes use of more room: a layout that lets something grow, or a scrolling
// view (a list, a chart) that covers most of it.
bool CanGrow(const QWidget* content)
{
    if (content->layout() && content->layout()->expandingDirections())
        return true;
    // An empty content area is ruled out, as 0 >= 0 would otherwise count as covered.
    const int area = content->width() * content->height();
    for (const QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(content) && area > 0) {
            const bool scrolls = qobject_cast<const QAbstractScrollArea*>(child) ||
                                 child->findChild<QAbstractScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
            // Whole numbers express nine tenths: in content of 400x300, a scrolling child of
            // 400x270 just qualifies.
            if (scrolls && child->width() * child->height() * 10 >= area * 9)
                return true;
        }
    return false;
}

} // namespace

QStringList WindowLayoutFaults(QWidget* window, const QString& where)
{
    QStringList faults;
    auto* frame = qobject_cast<QMdiSubWindow*>(window);
    // For a child window the inner widget is measured, so title bar and borders do not count
    // towards its size.
    QWidget* content = frame && frame->widget() ? frame->widget() : window;
    const QString size = QStringLiteral("%1x%2").arg(content->width()).arg(content->height());
    if (content->width() < 160 || content->height() < 80)
        faults << where + QStringLiteral(": opens at %1, too small to use").arg(size);
    const QSize hint = content->sizeHint();
    // A widget with no preferred size gives an invalid hint, and there is then nothing to compare.
    if (hint.isValid() && (content->width() < hint.width() || content->height() < hint.height()))
        faults << where + QStringLiteral(": opens at %1, its content asks for %2x%3").arg(size).arg(hint.width()).arg(hint.height());
    QRect placed;
    for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(content) && !child->isWindow())
            placed |= child->geometry();
    // Controls reaching past any edge are caught, including those at negative positions. QRect's
    // right and bottom name the last pixel inside, hence the + 1: a child at 0 that is 100 wide
    // has right 99 and reaches 100.
    if (!placed.isEmpty() && !content->rect().contains(placed))
        faults << where + QStringLiteral(": opens at %1, its controls reach %2x%3")
                              .arg(size)
                              .arg(placed.right() + 1)
                              .arg(placed.bottom() + 1);
    // Equal minimum and maximum sizes fix the frame's size, which is a fault only if the content
    // could use more room.
    if (frame && CanGrow(content) && frame->minimumSize() == frame->maximumSize())
        faults << where + QStringLiteral(": cannot be resized, though its content can grow");
    return faults + ControlLayoutFaults(content, where);
}
