#pragma once

#include "PropertySheet.h"
#include "PropertyPage.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Presses Enter on a wizard's last page as a user does who has typed there: in the page's
// field that has the focus, else its first one-line field, else on the step that has the
// focus (the page holds buttons alone). A field that takes Enter itself (notes) is never
// chosen. False when the sheet is not on its last page with Finish shown.
inline bool PressEnterOnLastPage(CPropertySheet* sheet)
{
    // The steps a page sets once it is shown (some a moment later) are the user's to see first.
    QCoreApplication::processEvents();
    QPushButton* finish = sheet ? sheet->GetButton(ID_WIZFINISH) : nullptr;
    CPropertyPage* page = sheet ? sheet->GetActivePage() : nullptr;
    if (!finish || finish->isHidden() || !page || sheet->GetActiveIndex() != sheet->GetPageCount() - 1)
        return false;
    const auto oneLine = [](QWidget* w) {
        return w && !w->isHidden() && w->isEnabled() &&
               (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w));
    };
    QWidget* target = page->focusWidget();
    if (!oneLine(target)) {
        target = nullptr;
        for (QWidget* w : page->findChildren<QWidget*>())
            if (oneLine(w) && !(qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))) {
                target = w;
                break;
            }
    }
    if (!target)
        target = finish;
    target->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(target, Qt::Key_Return);
    return true;
}
