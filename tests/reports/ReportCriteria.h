/*
 * Looks up controls by id on an already opened report view and changes them directly; a failed
 * check ends only the helper, not the calling test.
 */
#pragma once

#include "MaskedEdit.h"
#include "ReportView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

// Setting a report form's criteria as a user does.
namespace ReportCriteria {

inline void choose(CReportView& view, int comboId, const QString& text)
{
    auto* combo = view.GetDlgItem<QComboBox>(comboId);
    QVERIFY(combo);
    const int index = combo->findText(text);
    // findText gives -1 for a missing text, and setting that index would clear the selection.
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
}

inline void tick(CReportView& view, int id, bool on)
{
    auto* button = view.GetDlgItem<QAbstractButton>(id);
    QVERIFY(button);
    // A click toggles, so a button already in the wanted state is left alone.
    if (button->isChecked() != on)
        button->click();
}

// The form must have both date fields.
inline void period(CReportView& view, const QString& start, const QString& end)
{
    view.GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)->SetData(start);
    view.GetDlgItem<CMaskedEdit>(CReportView::IDC_END_DATE)->SetData(end);
}

} // namespace ReportCriteria
