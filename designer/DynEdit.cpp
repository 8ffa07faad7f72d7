#include "DynEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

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
    m_pMask->SetMask(mask);
    m_pMask->ResetBuffer();
}

void CDynEdit::ApplyProperties(QWidget*)
{
    if (IsTemplateControl())
        return;
    QString mask = m_rec.mask;
    while (mask.endsWith(QLatin1Char(' ')))
        mask.chop(1);
    SetMask(mask);
}

QWidget* CDynEdit::MakeWindow(QWidget* parent, bool dropped)
{
    if (dropped)
        SetMask(QString());
    QWidget* window = nullptr;
    if (m_rec.multiLine) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        window = edit;
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(255);
        edit->installEventFilter(this);
        window = edit;
    }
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
        if (OnKeyDown(key) || OnChar(key))
            return true;
    }
    return CDynControl::eventFilter(watched, event);
}

QLineEdit* CDynEdit::maskedEdit() const
{
    auto* edit = qobject_cast<QLineEdit*>(m_window);
    return edit && m_pMask && m_pMask->HasMask() ? edit : nullptr;
}

void CDynEdit::selection(QLineEdit* edit, int* start, int* end) const
{
    if (edit->hasSelectedText()) {
        *start = edit->selectionStart();
        *end = *start + int(edit->selectedText().size());
    } else {
        *start = *end = edit->cursorPosition();
    }
}

void CDynEdit::showBuffer(QLineEdit* edit, int caret)
{
    edit->setText(m_pMask->GetText());
    edit->setCursorPosition(caret);
}

bool CDynEdit::OnChar(QKeyEvent* event)
{
    QLineEdit* edit = maskedEdit();
    if (!edit || (event->modifiers() & Qt::ControlModifier))
        return false;
    const QString text = event->text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return false;
    int s = 0, e = 0;
    selection(edit, &s, &e);
    const int p = m_pMask->NextInputPos(s - 1);
    if (p < 0 || (s != e && p >= e)) {
        QApplication::beep();
        return true;
    }
    QChar c = text.at(0);
    if (!m_pMask->IsValidMaskChar(p, c))
        return true;
    if (s != e)
        m_pMask->DeleteRange(e, p);
    int caret = 0;
    if (m_pMask->InsertChar(p, c, &caret))
        showBuffer(edit, caret);
    return true;
}

bool CDynEdit::OnKeyDown(QKeyEvent* event)
{
    QLineEdit* edit = maskedEdit();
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
            mask.DeleteRange(s, q);
            showBuffer(edit, q);
        }
        return true;
    case Qt::Key_End:
        if (shift)
            edit->setSelection(s, length - s);
        else
            edit->setCursorPosition(mask.EndOfInput(length));
        return true;
    case Qt::Key_Home:
        if (shift)
            edit->setSelection(s, -s);
        else
            edit->setCursorPosition(qMax(mask.NextInputPos(-1), 0));
        return true;
    case Qt::Key_Left:
        if (shift)
            return false;
        if (s != e) {
            const int q = mask.IsLiteral(s) ? mask.PrevInputPos(s) : s;
            if (q >= 0)
                edit->setCursorPosition(q);
            return true;
        }
        if (s == 0)
            return false;
        if (const int q = mask.PrevInputPos(s); q >= 0)
            edit->setCursorPosition(q);
        return true;
    case Qt::Key_Right:
        if (shift)
            return false;
        if (s != e) {
            const int q = mask.IsLiteral(e) ? mask.NextInputPos(e) : e;
            if (q >= 0 && q < length)
                edit->setCursorPosition(q);
            return true;
        }
        if (s >= length)
            return false;
        if (const int q = mask.NextInputPos(s); q >= 0)
            edit->setCursorPosition(q);
        else
            edit->setCursorPosition(mask.EndOfInput(length));
        return true;
    case Qt::Key_Insert:
        if (!shift)
            return false;
        edit->paste();
        return true;
    case Qt::Key_Delete:
        if (s != e) {
            if (shift)
                edit->cut();
            else
                edit->del();
        } else if (const int q = mask.NextInputPos(s); q < 0) {
            mask.DeleteRange(s + 1, s);
            showBuffer(edit, s);
        } else if (q > s && q <= length) {
            mask.DeleteRange(q, s);
            showBuffer(edit, s);
        }
        return true;
    default:
        return false;
    }
}
