#include "LineEditHabits.h"

#include "Beep.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>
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
        const QString typed = key->text();
        if (room <= 0 && !typed.isEmpty() && typed.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            PlatformBeep(); // the edit refuses the character itself
        return false;
    }
};

} // namespace

void BeepAtEditLimit(QLineEdit* edit)
{
    if (!edit || edit->property("personnelBeepAtLimit").toBool())
        return;
    edit->setProperty("personnelBeepAtLimit", true);
    edit->installEventFilter(EditLimitFilter::instance());
}

void ShowSetTextFromStart(QLineEdit* edit)
{
    if (!edit || edit->property("personnelShowTextFromStart").toBool())
        return;
    edit->setProperty("personnelShowTextFromStart", true);
    // A user's change emits textEdited just before textChanged; a change by the program
    // emits textChanged alone.
    auto userEdit = std::make_shared<bool>(false);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [userEdit] { *userEdit = true; });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, userEdit] {
        if (std::exchange(*userEdit, false))
            return;
        edit->setCursorPosition(0);
    });
}
