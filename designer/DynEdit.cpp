/*
 * Creates the edit window for a designed field and, when it has a mask, takes over its keyboard
 * handling. Key presses reach the event filter, which offers them first to OnKeyDown for caret and
 * deleting keys and then to OnChar for typed characters. Typing changes the mask buffer first, and
 * showBuffer then copies that buffer into the window and sets the caret. The same code serves
 * one-line and multi-line windows through selection, select and runCommand. Without a mask, keys
 * go on to the base class filter.
 */
#include "DynEdit.h"

#include "Beep.h"
#include "Control.h"
#include "LineEditHabits.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

CDynEdit::CDynEdit(const DynControlRecord& record) : CDynControl(record)
{
    // Loaded user-added edits carry their mask as stored, blanks and all.
    if (!IsTemplateControl() && record.type == DynControlRecord::kEdit)
        SetMask(record.mask);
}

void CDynEdit::SetMask(const QString& mask)
{
    if (!m_pMask)
        m_pMask = std::make_unique<CDynMaskData>();
    // The buffer is laid out from the mask, so the mask must be set before the reset. The window's
    // text is not changed here.
    m_pMask->SetMask(mask);
    m_pMask->ResetBuffer();
}

void CDynEdit::ApplyProperties(QWidget*)
{
    if (IsTemplateControl())
        return;
    QString mask = m_rec.mask;
    // A blank in a mask is a literal position, so blanks left at the end would lengthen the input:
    // "## " would have three positions instead of two.
    while (mask.endsWith(QLatin1Char(' ')))
        mask.chop(1);
    SetMask(mask);
}

QWidget* CDynEdit::MakeWindow(QWidget* parent, bool dropped)
{
    // A newly dropped edit gets mask data with an empty mask, so it exists but typing stays free.
    if (dropped)
        SetMask(QString());
    QWidget* window = nullptr;
    if (m_rec.multiLine) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        window = edit;
    } else {
        auto* edit = new QLineEdit(parent);
        // The user's own edits behave as the template's do.
        ShowSetTextFromStart(edit);
        window = edit;
    }
    window->installEventFilter(this);
    PlaceWindow(window, m_rec.bottom - m_rec.top);
    return window;
}

void CDynEdit::DropAt(int x, int y)
{
    SetDropRect(x, y, 88, 21);
}

bool CDynEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps the key from the widget, which would otherwise insert or delete the
        // character a second time.
        if (OnKeyDown(key) || OnChar(key))
            return true;
    }
    return CDynControl::eventFilter(watched, event);
}

QWidget* CDynEdit::maskedEdit() const
{
    // Null until the window exists and its mask has at least one position; callers then leave the
    // key alone.
    return m_window && m_pMask && m_pMask->HasMask() ? m_window.data() : nullptr;
}

void CDynEdit::selection(const QWidget* edit, int* start, int* end) const
{
    if (auto* line = qobject_cast<const QLineEdit*>(edit)) {
        *start = *end = line->cursorPosition();
        if (line->hasSelectedText()) {
            *start = line->selectionStart();
            *end = line->selectionEnd();
        }
    } else if (auto* plain = qobject_cast<const QPlainTextEdit*>(edit)) {
        *start = plain->textCursor().selectionStart();
        *end = plain->textCursor().selectionEnd();
    }
}

void CDynEdit::select(QWidget* edit, int anchor, int caret) const
{
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        // A caret before the anchor gives a negative length, which QLineEdit selects backwards:
        // anchor 5 and caret 0 give -5.
        if (anchor == caret)
            line->setCursorPosition(caret);
        else
            line->setSelection(anchor, caret - anchor);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) {
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
        plain->ensureCursorVisible();
    }
}

void CDynEdit::showBuffer(QWidget* edit, int caret)
{
    // Replacing the text moves the caret, so the caret is placed afterwards.
    SetWindowText(edit, m_pMask->GetText());
    select(edit, caret, caret);
}

void CDynEdit::runCommand(QWidget* edit, Command command) const
{
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        if (command == Command::Paste)
            line->paste();
        else if (command == Command::Cut)
            line->cut();
        else
            line->del();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) {
        if (command == Command::Paste)
            plain->paste();
        else if (command == Command::Cut)
            plain->cut();
        else
            plain->textCursor().removeSelectedText();
    }
}

bool CDynEdit::OnChar(QKeyEvent* event)
{
    QWidget* edit = maskedEdit();
    if (!edit || (event->modifiers() & Qt::ControlModifier))
        return false;
    const QString text = event->text();
    // Keys without exactly one printable character, such as Tab or the function keys, are not
    // typing and are passed on.
    if (text.size() != 1 || !text.at(0).isPrint())
        return false;
    int s = 0, e = 0;
    selection(edit, &s, &e);
    // Searching from s - 1 lets s itself be found. With mask "##-##" and the caret at 2, on the
    // literal, the result is 3.
    const int p = m_pMask->NextInputPos(s - 1);
    // There is either no input position left, or the selection covers literals alone. Selecting
    // just the "-" of "##-##" gives s = 2, e = 3 and p = 3, so there is nothing to replace.
    if (p < 0 || (s != e && p >= e)) {
        PlatformBeep();
        return true;
    }
    QChar c = text.at(0);
    // A character that does not fit is swallowed without a beep. On success c may have changed
    // case, and that changed character is the one inserted.
    if (!m_pMask->IsValidMaskChar(p, c))
        return true;
    // The selected characters go first, which also frees room for the insertion in a full mask.
    if (s != e)
        m_pMask->DeleteRange(e, p);
    int caret = 0;
    if (m_pMask->InsertChar(p, c, &caret))
        showBuffer(edit, caret);
    else
        PlatformBeep(); // every input position is taken
    return true;
}

bool CDynEdit::OnKeyDown(QKeyEvent* event)
{
    QWidget* edit = maskedEdit();
    if (!edit || (event->modifiers() & Qt::ControlModifier))
        return false;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int length = m_pMask->BufferLength();
    int s = 0, e = 0;
    selection(edit, &s, &e);
    CDynMaskData& mask = *m_pMask;
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (s != e) {
            mask.DeleteRange(e, s);
            const int q = mask.IsLiteral(s) ? mask.NextInputPos(s) : s;
            // Past the last input position the caret stays where the selection began.
            showBuffer(edit, q < 0 ? s : q);
        } else if (const int q = mask.PrevInputPos(s); q >= 0) {
            // Steps back over literals to the previous input position. In "12-34" with the caret
            // at 3, q is 1; the later digits move back, giving "13-4 " with the caret at 1.
            mask.DeleteRange(s, q);
            showBuffer(edit, q);
        }
        return true;
    case Qt::Key_End:
        if (shift)
            select(edit, s, length);
        else
            select(edit, mask.EndOfInput(length), mask.EndOfInput(length));
        return true;
    case Qt::Key_Home:
        if (shift) {
            select(edit, s, 0);
        } else {
            // Skips leading literals: for "(###)" the caret goes to 1. A mask without input
            // positions gives -1, which is raised to 0.
            const int first = qMax(mask.NextInputPos(-1), 0);
            select(edit, first, first);
        }
        return true;
    case Qt::Key_Left:
        if (shift)
            return false;
        if (s != e) {
            // A selection collapses to its start, or to the input position before it when the
            // start is a literal.
            const int q = mask.IsLiteral(s) ? mask.PrevInputPos(s) : s;
            if (q >= 0)
                select(edit, q, q);
            return true;
        }
        if (s == 0)
            return false;
        if (const int q = mask.PrevInputPos(s); q >= 0)
            select(edit, q, q);
        return true;
    case Qt::Key_Right:
        if (shift)
            return false;
        if (s != e) {
            const int q = mask.IsLiteral(e) ? mask.NextInputPos(e) : e;
            if (q >= 0 && q < length)
                select(edit, q, q);
            return true;
        }
        if (s >= length)
            return false;
        if (const int q = mask.NextInputPos(s); q >= 0)
            select(edit, q, q);
        else
            select(edit, mask.EndOfInput(length), mask.EndOfInput(length));
        return true;
    case Qt::Key_Insert:
        if (!shift)
            return false;
        runCommand(edit, Command::Paste);
        return true;
    case Qt::Key_Delete:
        if (s != e) {
            runCommand(edit, shift ? Command::Cut : Command::Clear);
        } else if (const int q = mask.NextInputPos(s); q < 0) {
            // No input position follows, so just the one at s is blanked. At the very end s + 1
            // exceeds the mask and DeleteRange does nothing.
            mask.DeleteRange(s + 1, s);
            showBuffer(edit, s);
        } else if (q > s && q <= length) {
            // Deletes from the caret up to the next input position. In "12-34" with the caret at
            // 1, q is 3 and the result is "13-4 ", the caret staying at 1.
            mask.DeleteRange(q, s);
            showBuffer(edit, s);
        }
        return true;
    default:
        return false;
    }
}
