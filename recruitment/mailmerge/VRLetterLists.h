#pragma once

#include <QList>
#include <QString>
#include <functional>

class CTypedListCtrl;
class CView;
class CVRActionFilter;
class CVRApplicantAction;
class QCheckBox;
class QObject;

// What the mail-merge queue and the applicant's and vacancy's Mail Merge pages share.
namespace VRLetterLists {

// The ids kept with the selected rows, in list order.
QList<long> SelectedIds(const CTypedListCtrl* list);

// "Do you want to delete the selected mail merge letters?"; on Yes takes the letters off
// their actions, all of them or none, and refreshes the other recruitment windows. A letter
// whose action another user deleted meanwhile is named, as its row in the list shows it,
// and the others are deleted. False when nothing was done (a refusal is shown).
bool DeleteLetters(const CTypedListCtrl* list, const QList<long>& actionIds, CView* sender);

// A page's filter: the letters of the applicant or vacancy, produced ones too when asked,
// in the page's default order (still to produce, date produced, action date).
CVRActionFilter PageFilter(long applicantId, const QString& vacancyRef, bool includeProduced);

// Empties the list and writes a row per action of the filter, the action's id kept with it;
// the list stays empty when the actions cannot be read.
void Fill(CTypedListCtrl* list, const CVRActionFilter& filter,
          const std::function<void(int row, const CVRApplicantAction&)>& writeRow);

// A page's list and box as it opens: the columns, heading clicks and double-clicks routed,
// the box ticked or clear, a click on it refilling.
void SetUpPage(CTypedListCtrl* list, const QString& headings, QCheckBox* box, bool includeProduced,
               QObject* page, const std::function<void(int column)>& onColumnClick,
               const std::function<void()>& onProduce, const std::function<void()>& refill);

// Fills a page's list: "Action Date", "Produced", "Date Produced", on the vacancy page
// "Applicant", then "Template".
void FillPage(CTypedListCtrl* list, const CVRActionFilter& filter, bool applicantColumn);

// A click on a page's or the queue's column heading: sorts on the column's code, ascending
// unless the same column was clicked last, which reverses the order.
void SortOnColumn(CVRActionFilter& filter, int code, int column, int& lastColumn);

} // namespace VRLetterLists
