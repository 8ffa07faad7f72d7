#pragma once

#include "PropertyPage.h"

#include <QStringList>

class CTypedListCtrl;

// What the applicant and vacancy search pages share: Search fills the result list from the
// page's criteria (a single hit opens at once), Select opens the selected row's record
// beside the search, Enter presses Select, Close or Search by where the focus is, and a
// click on a column heading searches again in that column's order.
class CVRSearchPage : public CPropertyPage
{
public:
    enum : int
    {
        IDC_SEARCH = 1244,
        IDC_SELECT = 1004,
        IDC_CLOSE = 1003,
        IDC_ANIMATION = 1211,
        IDC_RESULTS = 1739,
        IDC_DOUBLE_CLICK = 1064,
    };

    bool OnInitDialog() override;
    void OnSearch();
    void OnSelect();
    void OnClose();
    void OnColumnClick(int column);
    // Reads the last search's results again (after recruitment data changed elsewhere),
    // keeping the selected record selected; nothing while no search has run.
    void Refresh();

    CTypedListCtrl* GetResults() const;

    int m_nSortCode = 1;
    bool m_bAscending = true;

protected:
    // busyFromRow: the row whose adding shows the busy indicator; lastClicked: the column
    // last clicked, one value for all pages of the kind.
    CVRSearchPage(int templateId, const QString& columns, int busyFromRow, int& lastClicked);

    // Opens the search for the criteria and writes its rows through AddRow; a search that
    // cannot be opened has shown the database's error and writes none.
    virtual void Search() = 0;
    // The sort code of a column heading; 0 for none.
    virtual int SortCodeOf(int column) const = 0;
    // Opens or activates the window of the row's first cell.
    virtual void Open(const QString& key) = 0;
    // Writes the next row's cells, showing the busy indicator from the busy row on.
    void AddRow(const QStringList& cells);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeDefault(int id);
    // Fills the list from the criteria of the last search; false when the list is missing.
    bool Fill();

    QString m_columns;
    int m_nBusyFromRow;
    int& m_nLastClicked;
    int m_nRows = 0;
    bool m_bSearched = false;
    CTypedListCtrl* m_pFilling = nullptr; // the list while a search writes it
};
