/*
 * Edits a TNA profile together with the list of its member needs. Loading copies the member names
 * twice, into a working list that the add and remove buttons change and into a copy that stays as
 * read. The list box is only a sorted view of the working list, redrawn after each change. On save
 * both lists go to SaveOwnedRows, so the database sees nothing of the members until then.
 */
#include "TNAProfileMaintSheet.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "OwnedRows.h"
#include "PickNameDlg.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TNAProfileSet.h"
#include "TNAProfileStandardCourseSet.h"
#include "TabSet.h"

#include <QLineEdit>
#include <QListWidget>

CTNAProfileMainPage::CTNAProfileMainPage() : CMaintPage(IDD)
{
    OnCommand(IDC_ADD, &CTNAProfileMainPage::OnAddNeed);
    OnCommand(IDC_REMOVE, &CTNAProfileMainPage::OnRemoveNeed);
}

bool CTNAProfileMainPage::OnInitDialog()
{
    CMaintPage::OnInitDialog();
    // Shows members that were loaded before the list box existed.
    ShowMembers();
    return true;
}

void CTNAProfileMainPage::ShowMembers()
{
    auto* list = GetDlgItem<QListWidget>(IDC_MEMBERS);
    // Without a list box the names just stay in m_members until OnInitDialog calls again.
    if (!list)
        return;
    list->clear();
    list->addItems(m_members);
    list->sortItems();
}

void CTNAProfileMainPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_PROFILE, m_strProfile);
    DDV_MaxChars(pDX, m_strProfile, 30);
    DDX_CheckBox(pDX, IDC_IN_USE, m_bInUse);
    DDV_Required(pDX, IDC_PROFILE, QStringLiteral("Profile name must be entered."));
}

void CTNAProfileMainPage::OnAddNeed()
{
    CAddTrainingNeedDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    const QString& need = dlg.m_strName;
    // A need may be a member once only; a second choice of it is reported and the list left as it
    // is.
    if (m_members.contains(need)) {
        AfxMessageBox(LoadResString(202), MB_OK);
        return;
    }
    m_members << need;
    ShowMembers();
}

void CTNAProfileMainPage::OnRemoveNeed()
{
    auto* list = GetDlgItem<QListWidget>(IDC_MEMBERS);
    QListWidgetItem* item = list ? list->currentItem() : nullptr;
    // A list can have a current item that is not selected, so both are tested before anything is
    // removed.
    if (!item || !item->isSelected()) {
        AfxMessageBox(LoadResString(197), MB_OK);
        return;
    }
    // Copied out now, because ShowMembers clears the list and so deletes the item.
    const QString need = item->text();
    // Removed by name and not by row, since the box is sorted and m_members is in the order read
    // and added.
    m_members.removeAll(need);
    ShowMembers();
}

bool CTNAProfileMainPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* profile = static_cast<CTNAProfileSet*>(set);
    if (!save) {
        m_strProfile = profile->m_TNAProfile;
        m_bInUse = profile->m_InUse;
        // Emptied first, so that loading again does not list the members twice.
        m_members.clear();
        CTNAProfileStandardCourseSet members;
        members.m_params = {m_strProfile};
        if (OpenSet(QStringLiteral("SELECT * FROM TNAProfile_StandardTrainingNeed WHERE TNAProfile = ?"),
                    &members, CRecordset::snapshot, CRecordset::readOnly))
            for (; !members.IsEOF(); members.MoveNext())
                m_members << members.m_TrainingNeed;
        // Stays unchanged while the user edits; WriteMembers needs it to tell other users' changes
        // from this user's.
        m_membersAsRead = m_members;
        ShowMembers();
        return true;
    }
    if (!UpdateData(true))
        return false;
    profile->m_TNAProfile = m_strProfile;
    profile->m_InUse = m_bInUse;
    // The members are part of the save: when they are refused, the whole transfer fails.
    return WriteMembers(*profile);
}

// The profile is held first: another user's save of it waits, and its delete is found; its
// needs are then found still as read.
bool CTNAProfileMainPage::WriteMembers(CTNAProfileSet& profile) const
{
    // The last argument is true for a profile being added, which has no stored row yet that could
    // be held or found deleted.
    OwnedRows needs(QStringLiteral("[ValidTNAProfile]"), {QStringLiteral("[TNAProfile]")}, {m_strProfile},
                    QStringLiteral("This TNA profile has been deleted by another user."),
                    profile.GetEditMode() == CRecordset::addnew);
    needs.rowsQuery =
        QStringLiteral("SELECT [TrainingNeed] FROM [TNAProfile_StandardTrainingNeed] WHERE [TNAProfile] = ?");
    needs.rowsParameters = {m_strProfile};
    // Each row is a list of one column, the need's name, matching the single column of rowsQuery.
    for (const QString& need : m_membersAsRead)
        needs.asRead << QStringList{need};
    // With A and B read and B and C wanted, C is the member to insert and A the one to delete; B
    // needs neither.
    for (const QString& need : m_members)
        needs.wanted << QStringList{need};
    needs.insertSql = QStringLiteral(
        "INSERT INTO [TNAProfile_StandardTrainingNeed] ([TNAProfile], [TrainingNeed]) VALUES (?, ?)");
    needs.deleteSql = QStringLiteral(
        "DELETE FROM [TNAProfile_StandardTrainingNeed] WHERE [TNAProfile] = ? AND [TrainingNeed] = ?");
    // Values in the order of the insert's placeholders: the profile, then the need. The lambda
    // captures by reference, which holds because it is used within this call.
    needs.insertValues = [&](const QStringList& need) {
        return std::vector<QVariant>{m_strProfile, need.value(0)};
    };
    return SaveOwnedRows(*profile.m_pDatabase, needs);
}

void CTNAProfileMainPage::OnRecordLoaded()
{
    if (auto* edit = GetDlgItem<QLineEdit>(IDC_PROFILE))
        edit->setReadOnly(true);
}

CTNAProfileMaintSheet::CTNAProfileMaintSheet(QWidget* parent) : CMaintSheet(198, parent)
{
    AddPage(&m_mainPage);
}
