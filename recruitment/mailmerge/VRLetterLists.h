#pragma once

#include <QList>

class CTypedListCtrl;
class CView;
class CVRActionFilter;

// What the mail-merge queue and the applicant's and vacancy's Mail Merge pages share.
namespace VRLetterLists {

// The ids kept with the selected rows, in list order.
QList<long> SelectedIds(const CTypedListCtrl* list);

// "Do you want to delete the selected mail merge letters?"; on Yes takes the letters off
// their actions and refreshes the other recruitment windows. False when nothing was done.
bool DeleteLetters(const QList<long>& actionIds, CView* sender);

// A page's filter: the letters of the applicant or vacancy, produced ones too when asked,
// in the page's default order (still to produce, date produced, action date).
CVRActionFilter PageFilter(long applicantId, const QString& vacancyRef, bool includeProduced);

// Fills a page's list: "Action Date", "Produced", "Date Produced", on the vacancy page
// "Applicant", then "Template".
void FillPage(CTypedListCtrl* list, const CVRActionFilter& filter, bool applicantColumn);

// A click on a page's or the queue's column heading: sorts on the column's code, ascending
// unless the same column was clicked last, which reverses the order.
void SortOnColumn(CVRActionFilter& filter, int code, int column, int& lastColumn);

} // namespace VRLetterLists
