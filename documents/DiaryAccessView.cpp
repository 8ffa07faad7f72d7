#include "DiaryAccessView.h"

#include "BaseSet.h"
#include "Database.h"
#include "DiaryAccessSet.h"
#include "ExecuteStatement.h"
#include "Document.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "RecordHold.h"
#include "RowsAsRead.h"
#include "SqlText.h"
#include "TabSet.h"

#include <QListWidget>
#include <QPushButton>

namespace {

bool UserExists(const QString& initials)
{
    return !ListFromQuery(QStringLiteral("SELECT [Users].[Initials] AS [keyfield] FROM [Users] WHERE [Users].[Initials] = '%1'")
                              .arg(EscapeSqlQuotes(initials)))
                .mid(1)
                .isEmpty();
}

} // namespace

CDiaryAccessDlg::CDiaryAccessDlg(const QString& initials, QWidget* parent) : CDialog(IDD, parent), m_strInitials(initials)
{
}

bool CDiaryAccessDlg::OnInitDialog()
{
    SetDlgItemText(IDC_USER, QStringLiteral("User: ") + m_strInitials);
    FillUsers();
    return CDialog::OnInitDialog();
}

void CDiaryAccessDlg::FillUsers()
{
    auto* list = GetDlgItem<QListWidget>(IDC_DIARIES);
    list->clear();
    const QString user = EscapeSqlQuotes(m_strInitials);
    for (const QString& initials :
         ListFromQuery(QStringLiteral("SELECT [Users].[Initials] AS [keyfield] FROM [Users] WHERE [Users].[Initials] NOT IN "
                                      "('ADMIN', '%1') ORDER BY [Users].[Initials]")
                           .arg(user))
             .mid(1)) {
        auto* item = new QListWidgetItem(initials, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (list->count() > 0)
        list->setCurrentRow(0);
    const QStringList granted =
        ListFromQuery(QStringLiteral("SELECT [Action_Diary_Access].[Diary] AS [keyfield] FROM [Action_Diary_Access] WHERE "
                                     "[Action_Diary_Access].[UserID] = '%1' ORDER BY [Action_Diary_Access].[Diary]")
                          .arg(user))
            .mid(1);
    m_grantedAsRead = granted;
    for (const QString& diary : granted)
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text() == diary)
                list->item(row)->setCheckState(Qt::Checked);
}

void CDiaryAccessDlg::OnOK()
{
    auto* list = GetDlgItem<QListWidget>(IDC_DIARIES);
    CDiaryAccessSet set;
    if (!OpenSet(QString(), &set))
        return;
    // One transaction: the user never ends up with half of the rights ticked. A refusal is
    // shown once it has ended, so that the user reading it holds none of the rows.
    const CMessagesAfterSave messagesAfter;
    const bool own = set.BeginTrans();
    const bool saved = own && SaveTicks(set, *list);
    if (!saved) {
        if (own && set.m_pDatabase->InTransaction())
            set.m_pDatabase->Rollback();
        return;
    }
    if (!set.CommitTrans())
        return;
    EndDialog(IDOK);
}

// The user is held first: another administrator's save of his access waits, and his
// delete is found. Only the ticks this administrator set and cleared are written.
bool CDiaryAccessDlg::SaveTicks(CDiaryAccessSet& set, const QListWidget& list)
{
    if (!HoldRecordForSave(*set.m_pDatabase, QStringLiteral("[Users]"), QStringLiteral("[Initials]"), m_strInitials,
                           QStringLiteral("This user is no longer available. It may have been deleted by another user.")))
        return false;
    const QString user = EscapeSqlQuotes(m_strInitials);
    RowTexts stored;
    for (const QString& diary :
         ListFromQuery(QStringLiteral("SELECT [Action_Diary_Access].[Diary] AS [keyfield] FROM [Action_Diary_Access] WHERE "
                                      "[Action_Diary_Access].[UserID] = '%1'")
                           .arg(user))
             .mid(1))
        stored << QStringList{diary};
    RowTexts read;
    for (const QString& diary : m_grantedAsRead)
        read << QStringList{diary};
    if (!RowsStillAsRead(read, stored))
        return false;
    RowTexts wanted;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->checkState() == Qt::Checked)
            wanted << QStringList{list.item(row)->text()};
    for (const QStringList& diary : RowsLess(stored, wanted))
        if (!ExecuteStatement(QStringLiteral("DELETE FROM [Action_Diary_Access] WHERE [Action_Diary_Access].[UserID] = '%1' "
                                             "AND [Action_Diary_Access].[Diary] = '%2'")
                                  .arg(user, EscapeSqlQuotes(diary.value(0)))))
            return false;
    for (const QStringList& diary : RowsLess(wanted, stored)) {
        if (!UserExists(diary.value(0)))
            continue;
        set.AddNew();
        set.m_UserID = m_strInitials;
        set.m_Diary = diary.value(0);
        if (!set.SafeUpdate())
            return false;
    }
    return true;
}

CDiaryAccessView::CDiaryAccessView(QWidget* parent) : CRecordView(IDD, parent)
{
    OnCommand(IDC_UPDATE, &CDiaryAccessView::OnUpdate);
    OnCommand(IDC_CLOSE, [this] { OnCloseButton(this); });
}

void CDiaryAccessView::OnInitialUpdate()
{
    if (CKybApp* app = CKybApp::instance()) {
        if (CMDIChildWnd* frame = GetParentFrame())
            frame->SetWindowText(app->GetPendingCaption());
        if (CDocument* doc = GetDocument())
            doc->SetTitle(app->GetPendingCaption());
    }
    ResizeParentToFit(false);
    CRecordView::OnInitialUpdate();
    auto* list = GetDlgItem<QListWidget>(IDC_LIST);
    list->clear();
    QStringList users =
        ListFromQuery(QStringLiteral("SELECT [Users].[Initials] AS [keyfield] FROM [Users] WHERE [Users].[Initials] <> 'ADMIN'"))
            .mid(1);
    users.sort();
    list->addItems(users);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] {
        if (GetDlgItem(IDC_UPDATE)->isEnabled())
            OnUpdate();
    });
    if (list->count() > 0) {
        list->setCurrentRow(0);
        return;
    }
    EnableDlgItem(IDC_UPDATE, false);
    auto* close = GetDlgItem<QPushButton>(IDC_CLOSE);
    close->setDefault(true);
    close->setFocus();
}

void CDiaryAccessView::OnUpdate()
{
    auto* list = GetDlgItem<QListWidget>(IDC_LIST);
    if (!list->currentItem()) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK);
        return;
    }
    const QString initials = list->currentItem()->text();
    if (!UserExists(initials)) {
        AfxMessageBox(QStringLiteral("This user is no longer available. It may have been deleted by another user."), MB_OK);
        return;
    }
    CDiaryAccessDlg dlg(initials, this);
    dlg.DoModal();
}
