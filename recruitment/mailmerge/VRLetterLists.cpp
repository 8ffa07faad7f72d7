#include "VRLetterLists.h"

#include "MessageBox.h"
#include "RecruitmentRules.h"
#include "RulesPatterns.h"
#include "RecruitmentViews.h"
#include "TypedListCtrl.h"
#include "VRActionFilter.h"
#include "VRApplicantAction.h"
#include "VRTransaction.h"
#include "WaitCursor.h"

#include <QCheckBox>
#include <QHash>
#include <QHeaderView>
#include <QTreeWidgetItem>

namespace VRLetterLists {

QList<long> SelectedIds(const CTypedListCtrl* list)
{
    QList<long> ids;
    for (int row = 0; list && row < list->topLevelItemCount(); ++row)
        if (const QTreeWidgetItem* item = list->topLevelItem(row); item && item->isSelected())
            ids << long(list->GetRowData(row));
    return ids;
}

namespace {

// The role that keeps a letter's applicant with its row, beside the action's id.
constexpr int kApplicantRole = Qt::UserRole + 1;

// The applicant kept with the letter's row.
long ApplicantOfRow(const CTypedListCtrl* list, long actionId)
{
    for (int row = 0; list && row < list->topLevelItemCount(); ++row)
        if (long(list->GetRowData(row)) == actionId)
            return list->topLevelItem(row)->data(0, kApplicantRole).toLongLong();
    return 0;
}

// The letter as its row shows it, the cells that hold something.
QString RowText(const CTypedListCtrl* list, long id)
{
    for (int row = 0; list && row < list->GetRowCount(); ++row) {
        if (long(list->GetRowData(row)) != id)
            continue;
        QStringList cells;
        for (int column = 0; column < list->columnCount(); ++column)
            if (const QString cell = list->GetCellText(row, column).trimmed(); !cell.isEmpty())
                cells << cell;
        return cells.join(QStringLiteral(", "));
    }
    return QString();
}

} // namespace

bool DeleteLetters(const CTypedListCtrl* list, const QList<long>& actionIds, CView* sender)
{
    if (AfxMessageBox(QStringLiteral("Do you want to delete the selected mail merge letters?"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    bool deleted = false;
    QList<long> gone;
    {
        CWaitCursor wait;
        CRecruitmentRules rules;
        // All the letters go or none: a refusal is shown in the database's words and every
        // letter stays on its action. An action no longer there has no letter to take off.
        deleted = CVRTransaction::Run([&] {
            gone.clear();
            // The letters' applicants as the list shows them held first, in order; each
            // letter is found by its action and applicant.
            QStringList applicants;
            for (long id : actionIds)
                applicants << QString::number(ApplicantOfRow(list, id));
            if (CDatabase* db = VRRules::Connection())
                HoldApplicants(*db, QStringLiteral("[Applicant].[ApplicantID] IN (%1)")
                                        .arg(applicants.join(QStringLiteral(", "))));
            for (long id : actionIds) {
                const long applicant = ApplicantOfRow(list, id);
                if (rules.SetLetterState(id, applicant, 2))
                    continue;
                CVRApplicantAction action;
                if (rules.LoadApplicantAction(id, applicant, action))
                    return false;
                gone << id;
            }
            return true;
        });
    }
    if (!deleted)
        return false;
    if (!gone.isEmpty()) {
        QStringList letters;
        for (long id : gone)
            letters << RowText(list, id);
        QString message = (gone.size() == 1 ? QStringLiteral("The action of this letter no longer exists (another "
                                                             "user deleted it):\n%1")
                                            : QStringLiteral("The actions of these letters no longer exist (another "
                                                             "user deleted them):\n%1"))
                              .arg(letters.join(QLatin1Char('\n')));
        if (gone.size() < actionIds.size())
            message += QStringLiteral("\n\nThe other selected letters were deleted.");
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    }
    UpdateRecruitmentViews(sender);
    return true;
}

CVRActionFilter PageFilter(long applicantId, const QString& vacancyRef, bool includeProduced)
{
    CVRActionFilter filter;
    filter.ApplicantID = applicantId;
    filter.VacancyRef = vacancyRef;
    filter.ClosedState = 2;
    filter.TemplateTest = true;
    filter.TemplateMode = includeProduced ? 2 : 0;
    filter.SortColumns = {7, 8, 9};
    filter.Ascending = true;
    return filter;
}

void Fill(CTypedListCtrl* list, const CVRActionFilter& filter,
          const std::function<void(int row, const CVRApplicantAction&)>& writeRow)
{
    if (!list)
        return;
    CWaitCursor wait;
    QList<CVRApplicantAction> actions;
    CRecruitmentRules rules;
    const bool loaded = rules.LoadApplicantActions(filter, actions);
    list->DeleteAllRows();
    if (!loaded)
        return;
    CTypedListCtrl::FillScope fill(list);
    int row = 0;
    QHash<long, long> applicants;
    for (const CVRApplicantAction& action : actions) {
        writeRow(row, action);
        list->SetRowData(row, quint32(action.ID));
        applicants.insert(action.ID, action.ApplicantID);
        ++row;
    }
    fill.End();
    for (row = 0; row < list->topLevelItemCount(); ++row)
        list->topLevelItem(row)->setData(0, kApplicantRole, qlonglong(applicants.value(long(list->GetRowData(row)))));
}

void SetUpPage(CTypedListCtrl* list, const QString& headings, QCheckBox* box, bool includeProduced,
               QObject* page, const std::function<void(int column)>& onColumnClick,
               const std::function<void()>& onProduce, const std::function<void()>& refill)
{
    if (list) {
        list->SetColumns(headings);
        list->header()->setSectionsClickable(true);
        QObject::connect(list, &CTypedListCtrl::commandRequested, page, [onProduce](int) { onProduce(); });
        QObject::connect(list->header(), &QHeaderView::sectionClicked, page, onColumnClick);
    }
    if (box) {
        box->setChecked(includeProduced);
        QObject::connect(box, &QCheckBox::clicked, page, [refill] { refill(); });
    }
}

void FillPage(CTypedListCtrl* list, const CVRActionFilter& filter, bool applicantColumn)
{
    Fill(list, filter, [list, applicantColumn](int row, const CVRApplicantAction& action) {
        list->SetTextCell(row, 0, action.NeedToGenerate ? action.ActionDate : QString(),
                          CTypedListCtrl::kDate);
        list->SetNumericCell(row, 1, action.NeedToGenerate ? 0 : 1, CTypedListCtrl::kBool,
                             QStringLiteral("Yes"), QStringLiteral("No"));
        list->SetTextCell(row, 2, action.DateProduced, CTypedListCtrl::kDate);
        int column = 3;
        if (applicantColumn)
            list->SetTextCell(row, column++,
                              QStringLiteral("(%1) %2").arg(action.ApplicantID).arg(action.ApplicantName));
        list->SetTextCell(row, column, action.DocTemplate);
    });
}

void SortOnColumn(CVRActionFilter& filter, int code, int column, int& lastColumn)
{
    filter.Ascending = column != lastColumn || !filter.Ascending;
    lastColumn = column;
    filter.SortColumns = {code};
}

} // namespace VRLetterLists
