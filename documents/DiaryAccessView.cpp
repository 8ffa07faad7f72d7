/*
 * Lets an administrator choose whose action diaries a user may look at. The view lists the users
 * and opens the dialog for the selected one, once the database confirms that he still exists. The
 * dialog ticks the diaries granted now and keeps that reading in m_grantedAsRead; on OK it hands
 * both the reading and the ticks to SaveOwnedRows, inside a transaction it began itself. FillUsers
 * must therefore have run before SaveTicks, or the grants as read would be empty. A refused save
 * leaves the dialog open with its ticks.
 */
#include "DiaryAccessView.h"

#include "BaseSet.h"
#include "BeginSave.h"
#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "DiaryAccessSet.h"
#include "Document.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OnCloseButton.h"
#include "OwnedRows.h"
#include "TabSet.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// Throws CDBException.
bool UserExists(CDatabase& db, const QString& initials)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT [Initials] FROM [Users] WHERE [Initials] = ?")));
    st.bindParameters({initials});
    st.execute();
    return st.fetch();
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
    // The query leaves out ADMIN and the edited user, who gets no row for his own diary. mid(1)
    // drops the first entry of what ListFromQuery returns, as at the other calls here.
    for (const QString& initials :
         ListFromQuery(
             QStringLiteral(
                 "SELECT [Users].[Initials] AS [keyfield] FROM [Users] WHERE [Users].[Initials] NOT IN "
                 "('ADMIN', ?) ORDER BY [Users].[Initials]"),
             {m_strInitials})
             .mid(1)) {
        auto* item = new QListWidgetItem(initials, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (list->count() > 0)
        list->setCurrentRow(0);
    const QStringList granted =
        ListFromQuery(
            QStringLiteral(
                "SELECT [Action_Diary_Access].[Diary] AS [keyfield] FROM [Action_Diary_Access] WHERE "
                "[Action_Diary_Access].[UserID] = ? ORDER BY [Action_Diary_Access].[Diary]"),
            {m_strInitials})
            .mid(1);
    // Kept as read, apart from the ticks, because SaveTicks needs both: what was stored when the
    // dialog opened and what is ticked at OK.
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
    // Opened without a filter; its rows are not walked, the set serves for its database and its
    // transaction.
    if (!OpenSet(QString(), &set))
        return;
    // One transaction: the user never ends up with half of the rights ticked. A refusal is
    // shown once it has ended, so that the user reading it holds none of the rows.
    const CMessagesAfterSave messagesAfter;
    // own is true only if BeginSave returned true here, and the short circuit on the next line
    // keeps SaveTicks from writing outside that transaction.
    const bool own = set.m_pDatabase && BeginSave(*set.m_pDatabase);
    const bool saved = own && SaveTicks(set, *list);
    if (!saved) {
        if (own && set.m_pDatabase->InTransaction())
            set.m_pDatabase->Rollback();
        return;
    }
    // EndDialog comes after the commit, so a refused commit leaves the dialog open and the ticks
    // as set.
    if (!set.CommitTrans())
        return;
    EndDialog(IDOK);
}

// The user is held first: another administrator's save of his access waits, and his
// delete is found. Only the ticks this administrator set and cleared are written.
bool CDiaryAccessDlg::SaveTicks(CDiaryAccessSet& set, const QListWidget& list)
{
    OwnedRows ticks(
        QStringLiteral("[Users]"), {QStringLiteral("[Initials]")}, {m_strInitials},
        QStringLiteral("This user is no longer available. It may have been deleted by another user."), false);
    ticks.rowsQuery = QStringLiteral("SELECT [Diary] FROM [Action_Diary_Access] WHERE [UserID] = ?");
    ticks.rowsParameters = {m_strInitials};
    // A row is a list of its column values, so a diary is wrapped in a list of one; insertValues
    // and mayAdd unwrap it with value(0).
    for (const QString& diary : m_grantedAsRead)
        ticks.asRead << QStringList{diary};
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->checkState() == Qt::Checked)
            ticks.wanted << QStringList{list.item(row)->text()};
    ticks.insertSql = QStringLiteral("INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) VALUES (?, ?)");
    ticks.deleteSql = QStringLiteral("DELETE FROM [Action_Diary_Access] WHERE [UserID] = ? AND [Diary] = ?");
    // The order follows the placeholders of insertSql: ticking CD for user AB gives {AB, CD}.
    ticks.insertValues = [&](const QStringList& diary) {
        return std::vector<QVariant>{m_strInitials, diary.value(0)};
    };
    // A diary whose user another administrator deleted meanwhile is granted to nobody. Its
    // user is found under a hold of his row, so that a delete of him under way is waited for
    // and then found, and one that comes later clears this grant with him.
    const CodeReference* diaryUser =
        CodeReferenceOf(QStringLiteral("Action_Diary_Access"), QStringLiteral("Diary"));
    ticks.mayAdd = [&](const QStringList& diary) { return HoldCode(*set.m_pDatabase, *diaryUser, diary.value(0)); };
    return SaveOwnedRows(*set.m_pDatabase, ticks);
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
    // Sorted here and not by the query; QStringList::sort is case-sensitive by default, so "a"
    // comes after "B".
    users.sort();
    list->addItems(users);
    // A double click goes round the Update button, so it checks the button's state itself.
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
    try {
        // The list was read when the window opened, so the user is looked up again before the
        // dialog is built on his initials. A database error is shown and stops the update too.
        if (!UserExists(*CKybApp::instance()->GetDatabase(false), initials)) {
            AfxMessageBox(
                QStringLiteral("This user is no longer available. It may have been deleted by another user."),
                MB_OK);
            return;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CDiaryAccessDlg dlg(initials, this);
    dlg.DoModal();
}
