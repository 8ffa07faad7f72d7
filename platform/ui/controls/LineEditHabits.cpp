#include "LineEditHabits.h"

#include "Beep.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <utility>

namespace {

// One filter serves every limited edit; it holds no state of its own.
class EditLimitFilter : public QObject
{
public:
    using QObject::QObject;

    static EditLimitFilter* instance()
    {
        static auto* filter = new EditLimitFilter(QGuiApplication::instance());
        return filter;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || event->type() != QEvent::KeyPress || edit->isReadOnly())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int room = edit->maxLength() - int(edit->text().size()) + int(edit->selectedText().size());
        if (key == QKeySequence::Paste) {
            QString pasted = QGuiApplication::clipboard()->text();
            // A line edit pastes the first line only, as QLineEdit itself does.
            if (const qsizetype end = pasted.indexOf(QLatin1Char('\n')); end >= 0)
                pasted.truncate(end);
            if (pasted.size() <= room)
                return false;
            const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            const QString kept = pasted.left(std::max(room, 0));
            edit->insert(kept);
            PlatformBeep();
            // The caret, and so the view, rests at the end of the selection: where the paste
            // was cut.
            edit->setSelection(start, int(kept.size()));
            return true;
        }
        return false; // a character that does not fit beeps through inputRejected
    }
};

} // namespace

void BeepAtEditLimit(QLineEdit* edit)
{
    if (!edit || edit->property("personnelBeepAtLimit").toBool())
        return;
    edit->setProperty("personnelBeepAtLimit", true);
    edit->installEventFilter(EditLimitFilter::instance());
    // What the edit cuts itself at the limit: a typed character, or a paste from the context
    // menu or the middle button, which reach the edit without a key the filter sees. A
    // refusal of the edit's validator leaves room and stays silent here.
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        if (edit->text().size() >= edit->maxLength())
            PlatformBeep();
    });
}

namespace {

// Tells a change the user makes from one the program makes. A change made while the edit
// handles the user's key, input or drop (the program answering what was typed: capitals,
// completion) counts as the user's, as does one that emits textEdited.
class TextStartKeeper : public QObject
{
public:
    explicit TextStartKeeper(QLineEdit* edit) : QObject(edit), m_edit(edit)
    {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this] { m_edited = true; });
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (std::exchange(m_edited, false) || m_userEvent)
                return;
            m_edit->setCursorPosition(0);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::MouseButtonPress:
            if (watched == m_edit && !m_userEvent) {
                m_userEvent = true;
                // Over once the event and whatever it set off have been handled.
                QTimer::singleShot(0, this, [this] { m_userEvent = false; });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit* m_edit;
    bool m_edited = false;
    bool m_userEvent = false;
};

} // namespace

void ShowSetTextFromStart(QLineEdit* edit)
{
    if (!edit || edit->property("personnelShowTextFromStart").toBool())
        return;
    edit->setProperty("personnelShowTextFromStart", true);
    new TextStartKeeper(edit);
}

void ShowUnchangedTextFromStart(QLineEdit* edit)
{
    if (edit && edit->property("personnelShowTextFromStart").toBool() && !edit->hasFocus())
        edit->setCursorPosition(0);
}
