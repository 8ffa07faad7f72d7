/*
 * Turns a message box's answer into whether the caller may go on.
 */
#include "SaveChangesQuestion.h"

#include "MessageBox.h"

bool AskToSaveChanges(const QString& question, const std::function<bool()>& save, unsigned icon)
{
    switch (AfxMessageBox(question, MB_YESNOCANCEL | icon)) {
    case IDYES:
        return save();
    case IDNO:
        return true;
    // Anything but Yes or No counts as Cancel, and nothing is saved.
    default:
        return false;
    }
}

bool AskToDiscard(const QString& question)
{
    return AfxMessageBox(question, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}
