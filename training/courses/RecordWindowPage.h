#pragma once

#include "BasePage.h"

#include <QSet>

// The base of the pages of the course and delegate place windows: Escape closes the whole
// window through its close check, and the screen designer never designs them (in design mode
// they show no buttons at all).
class CRecordWindowPage : public CBasePage
{
public:
    using CBasePage::CBasePage;

    bool OnQueryCancel() override;
    void SetDesignMode(bool design) override;

protected:
    // From now on a change of any field of the page (typed, chosen, ticked) marks its window's
    // record changed, so that the window's close and the program's exit ask about it; the
    // page's own loading of its fields (m_bLoadingFields) marks nothing.
    void MarkChangesOfFields();
    bool m_bLoadingFields = false;
    // The selected row, -1 after "Please select a line.".
    int SelectedRow(CTypedListCtrl* list) const;
    // After the question (Yes/No), deletes the record of the selected row, whose item data is
    // its [idColumn] in [table], a row of the course (and of the delegate, empId above 0):
    // in one transaction that holds the course, then the delegate, and finds the row by its
    // id and its owner; then removes the row and selects the one before. -1 when nothing was
    // deleted (a refusal has been shown, and the page has read its rows again), else the row
    // that was deleted.
    int DeleteSelectedRow(CTypedListCtrl* list, const QString& table, const QString& idColumn,
                          const QString& question, unsigned flags, long courseId, long empId);
    // The item data (record ids) of every row. The list is refilled in its own order after an
    // Add or Update, so the row to select again is found by its id, not by its position.
    static QSet<quint32> RowIds(CTypedListCtrl* list);
    // Selects the row of the record id; row 0 when no row has it.
    static void SelectRowOfId(CTypedListCtrl* list, quint32 id);
    // Selects the row whose id is not among those listed before an addition.
    static void SelectAddedRow(CTypedListCtrl* list, const QSet<quint32>& before);
};
