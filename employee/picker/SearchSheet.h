#pragma once

#include "PropertySheetEX.h"

#include <QVariant>
#include <vector>

class CTypedListCtrl;

// A sheet of search criteria pages that a hosting page embeds: it keeps the order of the
// results (column and direction) between searches; the derived sheet builds and runs the
// search. Embedded, Enter and every key it does not use itself go on to the hosting page.
class CSearchSheet : public CPropertySheetEX
{
public:
    CSearchSheet(const QString& caption, QWidget* parent = nullptr, int selectPage = 0);

    // False when the criteria were refused: the results are then as they were.
    virtual bool Search(CTypedListCtrl* results)
    {
        (void)results;
        return false;
    }
    virtual void ClearCriteria() {}

    // The user's "*" and "?" as the LIKE wildcards "%" and "_".
    static QString ConvertWildcards(const QString& text);
    // " LIKE ? ESCAPE '\'" for a prefix match on what the user typed, its pattern added to
    // values: "*" and "?" are wildcards, while a "%" or "_" typed matches itself. The typed
    // text is bound, never part of the statement.
    static QString LikePrefix(const QString& text, std::vector<QVariant>& values);

    int m_nSortColumn = 0;
    bool m_bAscending = true;
};
