#include "TNAProfileMaintSheet.h"

#include "DataExchange.h"
#include "ExecuteStatement.h"
#include "RecordHold.h"
#include "RowsAsRead.h"
#include "TabSet.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "PickNameDlg.h"
#include "Resources.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TNAProfileSet.h"
#include "TNAProfileStandardCourseSet.h"
#include "TotalSets.h"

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
    ShowMembers();
    return true;
}

void CTNAProfileMainPage::ShowMembers()
{
    auto* list = GetDlgItem<QListWidget>(IDC_MEMBERS);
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
    if (m_members.contains(need)) {
        AfxMessageBox(LoadResString(202), MB_OK);
        return;
    }
    m_removals.removeAll(need);
    m_members << need;
    m_insertions << need;
    ShowMembers();
}

void CTNAProfileMainPage::OnRemoveNeed()
{
    auto* list = GetDlgItem<QListWidget>(IDC_MEMBERS);
    QListWidgetItem* item = list ? list->currentItem() : nullptr;
    if (!item || !item->isSelected()) {
        AfxMessageBox(LoadResString(197), MB_OK);
        return;
    }
    const QString need = item->text();
    m_insertions.removeAll(need);
    m_members.removeAll(need);
    m_removals << need;
    ShowMembers();
}

bool CTNAProfileMainPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* profile = static_cast<CTNAProfileSet*>(set);
    if (!save) {
        m_strProfile = profile->m_TNAProfile;
        m_bInUse = profile->m_InUse;
        m_members.clear();
        CTNAProfileStandardCourseSet members;
        if (OpenSet(QStringLiteral("SELECT * FROM TNAProfile_StandardTrainingNeed WHERE TNAProfile = '%1'")
                        .arg(EscapeSqlQuotes(m_strProfile)),
                    &members, CRecordset::snapshot, CRecordset::readOnly))
            for (; !members.IsEOF(); members.MoveNext())
                m_members << members.m_TrainingNeed;
        m_membersAsRead = m_members;
        ShowMembers();
        return true;
    }
    if (!UpdateData(true))
        return false;
    profile->m_TNAProfile = m_strProfile;
    profile->m_InUse = m_bInUse;
    return WriteMembers(*profile);
}

bool CTNAProfileMainPage::WriteMembers(CTNAProfileSet& profile) const
{
    // The profile is held first: another user's save of it waits, and its delete is found;
    // its needs are then found still as read.
    if (profile.GetEditMode() != CRecordset::addnew) {
        if (!HoldRecordForSave(*profile.m_pDatabase, QStringLiteral("[ValidTNAProfile]"), QStringLiteral("[TNAProfile]"),
                               m_strProfile, QStringLiteral("This TNA profile has been deleted by another user.")))
            return false;
        RowTexts read, stored;
        for (const QString& need : m_membersAsRead)
            read << QStringList{need};
        for (const QString& need :
             ListFromQuery(QStringLiteral("SELECT TrainingNeed AS [keyfield] FROM TNAProfile_StandardTrainingNeed WHERE "
                                          "TNAProfile = '%1'")
                               .arg(EscapeSqlQuotes(m_strProfile)))
                 .mid(1))
            stored << QStringList{need};
        if (!RowsStillAsRead(read, stored))
            return false;
    } else if (!HoldNewRecordForSave(*profile.m_pDatabase, QStringLiteral("[ValidTNAProfile]"),
                                     QStringLiteral("[TNAProfile]"), m_strProfile)) {
        return false;
    }
    // Each statement is one that cannot fail on the data: a pair already stored is not
    // inserted again. A statement the database refuses anyway refuses the whole save, as a
    // failed statement spoils the open transaction on some engines.
    const QString name = EscapeSqlQuotes(m_strProfile);
    for (const QString& need : m_insertions) {
        const QString escaped = EscapeSqlQuotes(need);
        const long stored = CountRows(
            QStringLiteral("TNAProfile_StandardTrainingNeed WHERE TNAProfile = '%1' AND TrainingNeed = '%2'")
                .arg(name, escaped));
        if (stored < 0)
            return false;
        if (stored == 0 &&
            !ExecuteStatement(
                QStringLiteral("INSERT INTO TNAProfile_StandardTrainingNeed(TNAProfile, TrainingNeed) VALUES ('%1', '%2')")
                    .arg(name, escaped)))
            return false;
    }
    if (m_removals.isEmpty())
        return true;
    QStringList quoted;
    for (const QString& need : m_removals)
        quoted << QLatin1Char('\'') + EscapeSqlQuotes(need) + QLatin1Char('\'');
    return ExecuteStatement(
        QStringLiteral("DELETE FROM TNAProfile_StandardTrainingNeed WHERE TNAProfile = '%1' AND TrainingNeed IN (%2)")
            .arg(name, quoted.join(QStringLiteral(", "))));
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
