/*
 * Gives an employee training profiles and takes them away, and shows how far each is completed.
 * Giving one inserts the profile and a need for each valid member not yet held; taking one away
 * deletes the profile and the outstanding needs the user ticked. Both build a list of statements
 * and run it inside SaveEmployeeRows, where a false result refuses the save, and both read the
 * rows again there because another user may have changed them since they were shown. The list on
 * the page is changed after the save has succeeded.
 */
#include "EmpPageTrainingProfiles.h"

#include "ActiveEmpDoc.h"
#include "DBException.h"
#include "EmpDoc.h"
#include "EmployeeTrainingNeedSet.h"
#include "EmployeeHold.h"
#include "ExecuteStatement.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "OutstandingTrainingNeedsDlg.h"
#include "PickNameDlg.h"
#include "Resources.h"
#include "RowsAsRead.h"
#include "SavePause.h"
#include "TabSet.h"
#include "NeedCourse.h"
#include "TotalSets.h"
#include "TrainingIds.h"
#include "TypedListCtrl.h"

namespace {

// A statement of the profile's save with the values of its ? markers.
struct ProfileStatement {
    QString sql;
    // In the order of the ? markers in sql.
    std::vector<QVariant> values;
};

} // namespace

CEmpPageTrainingProfiles::CEmpPageTrainingProfiles() : CBasePage(IDD)
{
    SetCaption(LoadResString(343));
    m_bDesignable = false;
    OnCommand(IDC_ADD, &CEmpPageTrainingProfiles::OnAddProfile);
    OnCommand(IDC_DELETE, &CEmpPageTrainingProfiles::OnDeleteProfile);
}

CTypedListCtrl* CEmpPageTrainingProfiles::List() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

long CEmpPageTrainingProfiles::EmpId() const
{
    const CEmpDoc* doc = EmpDocOf(this);
    return doc ? doc->m_nEmpID : GetActiveEmpId();
}

bool CEmpPageTrainingProfiles::OnInitDialog()
{
    CBasePage::OnInitDialog();
    List()->SetColumns(QStringLiteral("TNA Profile     ,No. Needs,Completed Needs,#R#% Completed,"));
    m_bInitialised = true;
    return true;
}

bool CEmpPageTrainingProfiles::OnSetActive()
{
    CTabSet profiles;
    // When the profiles can't be read, the page refuses activation before the base class is asked.
    if (!FillList(QStringLiteral("SELECT TNAProfile FROM Employee_TNAProfile WHERE EmployeeID = %1").arg(EmpId()),
                  &profiles, List()))
        return false;
    List()->SelectRow(0);
    const bool active = CBasePage::OnSetActive();
    UpdateButtons(List());
    return active;
}

void CEmpPageTrainingProfiles::AddRow(int index, CRecordset* set, const QString& mode)
{
    // The cast is unchecked: the set must be a CTabSet, whose key field here is the query's single
    // column, the profile name.
    AddProfileRow(index, static_cast<CTabSet*>(set)->m_keyfield, mode == QLatin1String("ADD"));
}

// Writes the three figures of a profile's row, and its name when the row is new. Counts come from
// the database, so a row shows the needs as they stand when it is written.
void CEmpPageTrainingProfiles::AddProfileRow(int index, const QString& profile, bool insert)
{
    CTypedListCtrl* list = List();
    if (insert)
        list->SetTextCell(index, 0, profile);
    const QString members = QStringLiteral("TNAProfile_StandardTrainingNeed WHERE TNAProfile = ?");
    const long total = CountRows(members, {profile});
    // Counts the profile's needs that this employee holds as completed, whichever way he came by
    // them. The values follow the markers: profile, then status.
    const long completed =
        CountRows(members + QStringLiteral(" AND EXISTS (SELECT * FROM Employee_TrainingNeed WHERE EmployeeID = %1 AND "
                                           "TNAProfile_StandardTrainingNeed.TrainingNeed = "
                                           "Employee_TrainingNeed.TrainingNeed AND Status = ?)")
                                .arg(EmpId()),
                  {profile, LoadResString(IDS_COMPLETED)});
    // A negative count means the query failed; the figures are then left unwritten rather than
    // shown wrong.
    if (total < 0 || completed < 0)
        return;
    list->SetNumericCell(index, 1, double(total), CTypedListCtrl::kNumber);
    list->SetNumericCell(index, 2, double(completed), CTypedListCtrl::kNumber);
    // A profile without needs counts as fully completed, which also avoids dividing by zero. With
    // 3 of 8 completed the cell gets 37.5.
    list->SetNumericCell(index, 3, total == 0 ? 100.0 : double(completed) / double(total) * 100.0,
                         CTypedListCtrl::kCurrency);
}

void CEmpPageTrainingProfiles::UpdateButtons(CTypedListCtrl* list)
{
    CBasePage::UpdateButtons(list);
    // Done after the base call, so whatever it did with these two buttons is overridden: a profile
    // is added or deleted here, not edited.
    for (int id : {int(IDC_EDIT), int(IDC_DESIGNER)}) {
        ShowDlgItem(id, false);
        EnableDlgItem(id, false);
    }
}

void CEmpPageTrainingProfiles::OnAddProfile()
{
    // A profile refused puts the choice up again as made, until one is given or the user
    // cancels; not once the employee or the login is gone, when nothing can be given.
    QString profile;
    for (;;) {
        CNewTrainingProfileDlg dlg(this);
        // Puts the refused name back into the dialog; the first time round it is empty.
        dlg.m_strName = profile;
        if (dlg.DoModal() != IDOK)
            return;
        profile = dlg.m_strName;
        const Given given = AddProfile(profile);
        if (given != Given::Refused || !MayAskAgainForEmployee(EmpId()))
            return;
    }
}

// Refused lets the caller ask for another profile, while Stopped ends the matter: a count that
// failed, or a user who answered No. Yes means the profile is saved and its row is in the list.
CEmpPageTrainingProfiles::Given CEmpPageTrainingProfiles::AddProfile(const QString& profile)
{
    CTypedListCtrl* list = List();
    // A quick test against the rows on show. GiveProfile asks the database again, as the list may
    // be out of date.
    for (int row = 0; row < list->GetRowCount(); ++row)
        if (list->GetCellText(row, 0) == profile) {
            AfxMessageBox(LoadResString(201), MB_OK);
            return Given::Refused;
        }
    // Counts the profile's needs the employee already has, in any status. They are not inserted
    // again, so with one or more the user is asked first, and No is the default button.
    const long held = CountRows(
        QStringLiteral("Employee_TrainingNeed WHERE EmployeeID = %1 AND TrainingNeed IN (SELECT TrainingNeed FROM "
                       "TNAProfile_StandardTrainingNeed WHERE TNAProfile = ?)")
            .arg(EmpId()),
        {profile});
    if (held < 0)
        return Given::Stopped;
    if (held > 0 && AfxMessageBox(LoadResString(287), MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return Given::Stopped;
    if (!GiveProfile(profile))
        return Given::Refused;
    // The count before the insertion is the index of the new last row.
    const int row = list->GetRowCount();
    AddProfileRow(row, profile, true);
    list->SelectRow(row);
    UpdateButtons(list);
    return Given::Yes;
}

namespace {

// In the save's transaction, stopping at the first refusal (shown after it).
bool RunProfileStatements(const std::vector<ProfileStatement>& statements)
{
    for (const ProfileStatement& statement : statements)
        if (!ExecuteStatement(statement.sql, statement.values))
            return false;
    return true;
}

} // namespace

bool CEmpPageTrainingProfiles::GiveProfile(const QString& profile)
{
    const long empid = EmpId();
    // His needs are read under the hold, so that what another user gave him meanwhile counts.
    return SaveEmployeeRows(empid, [&] {
        // Another user may have given him the profile since his list was read.
        const long given =
            CountRows(QStringLiteral("Employee_TNAProfile WHERE EmployeeID = %1 AND TNAProfile = ?").arg(empid), {profile});
        // A positive count means he has the profile already and is told so; a negative one is a
        // failed query. Both refuse the save.
        if (given != 0) {
            if (given > 0)
                AfxMessageBox(LoadResString(201), MB_OK);
            return false;
        }
        CTabSet2 members;
        members.m_params = {profile};
        // Needs he already holds are left out, so giving a profile adds no second row for them and
        // their status and target date stay as they are.
        if (!OpenSet(QStringLiteral("SELECT TrainingNeed, CourseCode FROM ValidStandardTrainingNeed WHERE TrainingNeed IN "
                                    "(SELECT TrainingNeed FROM TNAProfile_StandardTrainingNeed WHERE TNAProfile = ? AND "
                                    "NOT TrainingNeed IN (SELECT TrainingNeed FROM Employee_TrainingNeed WHERE EmployeeID "
                                    "= %1))")
                         .arg(empid),
                     &members, CRecordset::forwardOnly, CRecordset::readOnly))
            return false;
        // The names are copied out and the set closed before the loop below makes further reads.
        // The course code fetched with them is not used, because it is read again under the hold.
        QStringList names;
        for (; !members.IsEOF(); members.MoveNext())
            names << members.m_keyfield;
        members.Close();
        // The profile's own row comes first, then one row per need. A profile of 5 needs, 2 of
        // them already held, yields 3 names and so up to 4 statements.
        std::vector<ProfileStatement> statements{
            {QStringLiteral("INSERT INTO Employee_TNAProfile (EmployeeID, TNAProfile) VALUES (%1, ?)").arg(empid),
             {profile}}};
        for (const QString& name : names) {
            // Each need's course read again under a hold of the need, as the need's sheet
            // reads it: another user's change of it either reaches the row given here or
            // waits for this save and is read.
            QString code;
            try {
                // False skips this need alone; the profile and the remaining needs are still
                // given.
                if (!NeedCourse::HeldStandardCourse(*CKybApp::instance()->GetDatabase(false), name, &code))
                    continue;
            } catch (const CDBException& e) {
                // An exception refuses the whole save, after its message is shown.
                AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            // A need starts as outstanding and becomes completed when the employee has at least
            // one completed place on its course. Without a course there is nothing to count, so it
            // stays outstanding.
            QString status = LoadResString(IDS_OUTSTANDING);
            if (!code.isEmpty()) {
                const long completed = NeedCourse::CompletedPlaces(empid, code);
                if (completed < 0)
                    return false;
                if (completed > 0)
                    status = LoadResString(IDS_COMPLETED);
            }
            // Three values for three markers: name, course and status. An empty code is bound as a
            // null QVariant, so the column gets NULL and not an empty string.
            statements.push_back({QStringLiteral("INSERT INTO Employee_TrainingNeed(EmployeeID, TrainingNeed, CourseCode, "
                                                 "TargetDate, Status, Narrative) VALUES (%1, ?, ?, NULL, ?, NULL)")
                                      .arg(empid),
                                  {name, code.isEmpty() ? QVariant() : QVariant(code), status}});
        }
        // The reads are finished by now, and nothing has been written yet.
        PauseBeforeWrite();
        return RunProfileStatements(statements);
    });
}

// Removes the selected profile. Needs that are already completed stay with the employee, and an
// outstanding one goes only if it was ticked in the dialog.
void CEmpPageTrainingProfiles::OnDeleteProfile()
{
    CTypedListCtrl* list = List();
    const int index = list->GetSelectedRow();
    if (index < 0) {
        AfxMessageBox(LoadResString(197), MB_OK);
        return;
    }
    const QString profile = list->GetCellText(index, 0);
    const long empid = EmpId();
    // The same text and values serve the first read and the one under the hold; if they differed,
    // the comparison of the two would mean nothing.
    const QString outstandingRows = QStringLiteral("Employee_TrainingNeed WHERE EmployeeID = %1 AND Status = ? AND "
                                                   "TrainingNeed IN (SELECT TrainingNeed FROM "
                                                   "TNAProfile_StandardTrainingNeed WHERE TNAProfile = ?)")
                                        .arg(empid);
    const std::vector<QVariant> outstandingValues{LoadResString(IDS_OUTSTANDING), profile};
    CEmployeeTrainingNeedSet outstanding;
    outstanding.m_params = outstandingValues;
    if (!OpenSet(outstandingRows, &outstanding, CRecordset::forwardOnly, CRecordset::readOnly))
        return;
    std::vector<ProfileStatement> statements;
    RowTexts listed;
    // With nothing outstanding a plain question is enough. The listed rows stay empty, so an
    // outstanding need that turns up before the save makes the comparison fail.
    if (outstanding.IsEOF()) {
        if (AfxMessageBox(QStringLiteral("Do you want to permanently dissociate this training profile from the employee?"),
                          MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
    } else {
        COutstandingTrainingNeedsDlg dlg(this);
        // The dialog reads from the open set, which is why the set is closed after this branch and
        // not before. Cancelling leaves everything as it was.
        if (!dlg.RunWithSet(&outstanding))
            return;
        listed = dlg.m_listed;
        for (const QString& need : dlg.m_ticked)
            statements.push_back(
                {QStringLiteral("DELETE FROM Employee_TrainingNeed WHERE EmployeeID = %1 AND TrainingNeed = ?").arg(empid),
                 {need}});
    }
    outstanding.Close();
    // The ticked needs go with the profile, or nothing changes.
    statements.push_back(
        {QStringLiteral("DELETE FROM Employee_TNAProfile WHERE EmployeeID = %1 AND TNAProfile = ?").arg(empid), {profile}});
    // The outstanding needs are read again under his hold and must be the ones listed: a need
    // another user completed meanwhile stays with him whatever its tick, and one he gave him
    // meanwhile was never offered.
    const auto stillAsListed = [&] {
        CEmployeeTrainingNeedSet now;
        now.m_params = outstandingValues;
        // A failed read counts as a change and refuses the save.
        if (!OpenSet(outstandingRows, &now, CRecordset::forwardOnly, CRecordset::readOnly))
            return false;
        RowTexts rows;
        for (; !now.IsEOF(); now.MoveNext())
            rows << now.Texts();
        now.Close();
        return RowsStillAsRead(listed, rows);
    };
    // The && matters: when the rows differ, no delete is run.
    if (!SaveEmployeeRows(empid, [&] { return stillAsListed() && RunProfileStatements(statements); }))
        return;
    list->DeleteRow(index);
    // Selects the row above the deleted one, or the new first row when the first was deleted:
    // deleting row 3 selects row 2.
    list->SelectRow(index > 0 ? index - 1 : 0);
    UpdateButtons(list);
}
