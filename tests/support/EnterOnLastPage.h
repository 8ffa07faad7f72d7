#pragma once

#include "PropertySheet.h"
#include "PropertyPage.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Presses Enter on a wizard's last page where the user has the focus as he reaches it: the
// wizard's button or one-line field holding it, else the page's first one-line field, else
// Finish. A field that takes Enter itself (notes) is never chosen. False when the sheet is
// not on its last page with Finish shown.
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
    // Where the focus is as the user reaches the page (a step button, Cancel, a field), when
    // it is on the wizard; else the page's own field.
    QWidget* target = sheet->focusWidget();
    const bool onTheWizard = target && sheet->isAncestorOf(target) && target->isVisibleTo(sheet) &&
                             (qobject_cast<QPushButton*>(target) || oneLine(target));
    if (!onTheWizard) {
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
