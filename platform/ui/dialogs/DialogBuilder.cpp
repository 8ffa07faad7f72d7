/*
 * Turns a dialog template into live Qt widgets: one pass over the template creates each control,
 * stores its id and style, places it in pixels and translates its style bits into Qt settings.
 * That pass carries state from control to control (the open radio group, the last control that
 * takes focus, the labels still waiting for a field), so the template's order decides grouping,
 * tab order and label pairing. The style stored on a widget is read again later by ComboAddString
 * and ListAddString, which sort only when it asks for that.
 */
#include "DialogBuilder.h"

#include "Control.h"
#include "ControlFactory.h"
#include "LineEditHabits.h"
#include "PlatformStyle.h"
#include "Resources.h"
#include "SpinButtonCtrl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

// Adding 2 before dividing by 4 rounds halves up: 7 units are 10.5 pixels, and (42 + 2) / 4 gives
// 11. Integer division truncates toward zero, so a negative value is negated first and gets 1
// instead: -7 gives -(43 / 4) = -10, which is -10.5 rounded up.
int DluToPixelsX(int x)
{
    return x >= 0 ? (x * 6 + 2) / 4 : -((-x * 6 + 1) / 4);
}

int DluToPixelsY(int y)
{
    return y >= 0 ? (y * 13 + 4) / 8 : -((-y * 13 + 3) / 8);
}

QRect DluToPixels(int x, int y, int cx, int cy)
{
    // With x = 1 and cx = 1 the edges fall at 2 and 3, so the width is 1, though one unit alone
    // converts to 2; a neighbour at x = 2 then starts exactly at pixel 3.
    const int left = DluToPixelsX(x);
    const int top = DluToPixelsY(y);
    // Edges are converted, not sizes, so that controls that touch in units touch in pixels.
    return QRect(left, top, DluToPixelsX(x + cx) - left, DluToPixelsY(y + cy) - top);
}

QFont DialogFont(int points)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Points times 96/72, rounded to the nearest pixel: 8 points give (768 + 36) / 72 = 11. Zero
    // or negative points count as 1, because Qt accepts only pixel sizes above zero.
    font.setPixelSize((qMax(points, 1) * 96 + 36) / 72);
    return font;
}

QSize DialogClientSize(const DialogTemplate& dialog)
{
    return {DluToPixelsX(dialog.cx), DluToPixelsY(dialog.cy)};
}

namespace {

Qt::Alignment horizontalAlignment(unsigned style)
{
    switch (style & 0x3) {
    case ES_CENTER:
        return Qt::AlignHCenter;
    case ES_RIGHT:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

void applyEditStyle(QLineEdit* e, unsigned style)
{
    e->setAlignment(horizontalAlignment(style) | Qt::AlignVCenter);
    if (style & ES_PASSWORD)
        e->setEchoMode(QLineEdit::Password);
    e->setReadOnly(style & ES_READONLY);
    if (style & ES_NUMBER)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    if (style & (ES_UPPERCASE | ES_LOWERCASE)) {
        const bool upper = style & ES_UPPERCASE;
        // textEdited fires for the user's changes and not for setText, so recasing here does not
        // call the handler again, and text set by the program keeps its case. setText moves the
        // cursor to the end, hence the saved position.
        QObject::connect(e, &QLineEdit::textEdited, e, [e, upper](const QString& text) {
            const QString cased = upper ? text.toUpper() : text.toLower();
            if (cased != text) {
                const int pos = e->cursorPosition();
                e->setText(cased);
                e->setCursorPosition(pos);
            }
        });
    }
}

void applyStaticStyle(QLabel* l, const ControlTemplate& c)
{
    l->setAlignment(horizontalAlignment(c.style) | Qt::AlignTop);
    // The original wraps static text at the control's width.
    l->setWordWrap(c.cy >= 16);
    if (c.style & SS_NOPREFIX)
        l->setTextFormat(Qt::PlainText);
}

void applyFrameStyle(QFrame* f, unsigned style)
{
    switch (style & SS_TYPEMASK) {
    case SS_ETCHEDHORZ:
        f->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        break;
    case SS_ETCHEDVERT:
        f->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        break;
    case SS_ETCHEDFRAME:
        f->setFrameStyle(QFrame::Box | QFrame::Sunken);
        break;
    case SS_BLACKFRAME:
        f->setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    default:
        f->setFrameStyle((style & SS_SUNKEN) ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        break;
    }
}

// The order of the casts matters: QLabel and the list, tree and text widgets derive from QFrame,
// so the frame case comes last and takes only a plain QFrame, leaving other frame subclasses as
// they are.
void applyStyle(QWidget* w, const ControlTemplate& c)
{
    const unsigned style = c.style;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        applyEditStyle(e, style);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setReadOnly(style & ES_READONLY);
        p->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        p->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        p->setLineWrapMode((style & (unsigned(ES_AUTOHSCROLL) | unsigned(WS_HSCROLL)))
                               ? QPlainTextEdit::NoWrap
                               : QPlainTextEdit::WidgetWidth);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        b->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        const unsigned type = style & BS_TYPEMASK;
        check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        const unsigned type = style & 0x3;
        cb->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
        // The edit of a drop-down combo says when it stops at its limit, as a line edit does.
        if (cb->lineEdit())
            BeepAtEditLimit(cb->lineEdit());
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (style & LBS_EXTENDEDSEL)
            list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        else if (style & LBS_MULTIPLESEL)
            list->setSelectionMode(QAbstractItemView::MultiSelection);
    } else if (auto* t = qobject_cast<QTreeWidget*>(w)) {
        t->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                    : QAbstractItemView::ExtendedSelection);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (c.kind.compare(QLatin1String("Picture"), Qt::CaseInsensitive) == 0)
            applyFrameStyle(l, style);
        else
            applyStaticStyle(l, c);
    } else if (auto* f = qobject_cast<QFrame*>(w); f && w->metaObject() == &QFrame::staticMetaObject) {
        applyFrameStyle(f, style);
    }
}

// A multi-line check box or radio button wraps its text at its width, as the original's did;
// the toolkit's buttons break lines only at line feeds.
void wrapButtonText(QAbstractButton* button)
{
    // The room is measured from the button's current size, so its geometry, font and text must be
    // set before this runs.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(button);
    const int room = button->style()
                         ->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                          &option, button)
                         .width();
    const QFontMetrics metrics(button->font());
    QStringList lines;
    QString line;
    for (const QString& word : button->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The ampersand marks an access key and is left out of the width. A word wider than the
        // room still gets a line of its own, because an empty line accepts whatever comes first.
        // With room for 100 pixels, words of 40, 50 and 30 and spaces of 5, the first two fill 95
        // and the third starts a new line.
        if (!line.isEmpty() && metrics.horizontalAdvance(QString(longer).remove(QLatin1Char('&'))) > room) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    button->setText(lines.join(QLatin1Char('\n')));
}

// Labels and group boxes are ruled out whatever their focus policy, so a group box between a label
// and its field does not use up the label.
bool takesFocus(const QWidget* w)
{
    return w->focusPolicy() != Qt::NoFocus && !qobject_cast<const QLabel*>(w) &&
           !qobject_cast<const QGroupBox*>(w);
}

} // namespace

QSize BuildDialogControls(const DialogTemplate& dialog, QWidget* host)
{
    ApplyPlatformLook();
    // Set before the loop, as the combo boxes' size hints and the wrapped button text are measured
    // in the font inherited from the host.
    host->setFont(DialogFont(dialog.fontPoints));
    QWidget* previous = nullptr;
    QWidget* previousFocus = nullptr;
    QButtonGroup* radios = nullptr;
    std::vector<QLabel*> pendingBuddies; // labels waiting for the next control that takes focus
    QLabel* lastLabel = nullptr;         // the static text since the last control that takes focus
    for (const ControlTemplate& c : dialog.controls) {
        QString kind = c.kind;
        if (kind.compare(QLatin1String("Edit"), Qt::CaseInsensitive) == 0 && (c.style & ES_MULTILINE))
            kind = QStringLiteral("MultiLineEdit");
        QWidget* w = CreateControl(kind, host);
        SetControlId(w, c.id);
        SetControlStyle(w, c.style);
        w->setGeometry(DluToPixels(c.x, c.y, c.cx, c.cy));
        if (qobject_cast<QComboBox*>(w)) // the template's height is that of the open list
            w->resize(w->width(), qMin(w->height(), w->sizeHint().height()));
        if (!c.text.isEmpty())
            SetWindowText(w, c.text);
        applyStyle(w, c);
        if (auto* b = qobject_cast<QAbstractButton*>(w);
            b && (c.style & BS_MULTILINE) && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)))
            wrapButtonText(b);
        if (c.helpId)
            w->setProperty("helpId", c.helpId);
        if (c.style & WS_DISABLED)
            w->setEnabled(false);
        // An explicit hide survives the host being shown; a child merely left unshown would appear
        // with it.
        if (!(c.style & WS_VISIBLE))
            w->setHidden(true);

        // Qt makes radio buttons under one parent exclusive together by default, so each run gets
        // its own group. WS_GROUP on a radio button opens a new run, and on another control it
        // closes the current one; other controls without it leave the run open.
        if (auto* r = qobject_cast<QRadioButton*>(w)) {
            if (!radios || (c.style & WS_GROUP)) {
                radios = new QButtonGroup(host);
                radios->setExclusive(true);
            }
            radios->addButton(r);
        } else if (c.style & WS_GROUP) {
            radios = nullptr;
        }
        // A spin with UDS_AUTOBUDDY takes the control before it as its buddy.
        if (auto* s = qobject_cast<CSpinButtonCtrl*>(w); s && (c.style & UDS_AUTOBUDDY))
            s->SetBuddy(qobject_cast<QLineEdit*>(previous), c.style);

        if (takesFocus(w)) {
            // Without WS_TABSTOP the control still takes the focus from a click, but Tab passes
            // over it.
            w->setFocusPolicy((c.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
            for (QLabel* label : pendingBuddies)
                label->setBuddy(w);
            pendingBuddies.clear();
            // A label without an access key still names the field a refusal speaks of, as
            // the static text just before the control in the template; it gets no buddy,
            // which would give it the keyboard's way to a control its text does not offer.
            if (lastLabel)
                SetLabelFor(lastLabel, w);
            lastLabel = nullptr;
            if (previousFocus)
                QWidget::setTabOrder(previousFocus, w);
            previousFocus = w;
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().contains(QLatin1Char('&')))
                pendingBuddies.push_back(l);
            if (!l->text().trimmed().isEmpty())
                lastLabel = l;
        }
        // Unlike previousFocus this is whatever control came last, so an auto-buddy spin is given
        // a null buddy unless a line edit stands directly before it.
        previous = w;
    }
    const QSize size = DialogClientSize(dialog);
    host->resize(size);
    return size;
}

int ComboAddString(QComboBox* combo, const QString& text)
{
    int index = combo->count();
    if (ControlStyle(combo) & CBS_SORT) {
        index = 0;
        // The scan expects the items to be in order already and stops at the first greater one, so
        // an equal text goes after its equals: adding "pear" to "apple", "Pear" gives index 2.
        while (index < combo->count() && combo->itemText(index).compare(text, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    combo->insertItem(index, text);
    return index;
}

int ListAddString(QListWidget* list, const QString& text)
{
    int index = list->count();
    if (ControlStyle(list) & LBS_SORT) {
        index = 0;
        while (index < list->count() && list->item(index)->text().compare(text, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    list->insertItem(index, text);
    return index;
}
