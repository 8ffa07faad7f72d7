/*
 * Edits one user record together with its department/location access rows. InitRecordDialog fills
 * the profile combo and the access list, and TransferRecord moves the fields between the record
 * and the controls by way of DoDataExchange. On a save it validates first, then sets the record's
 * fields and ends in SaveAccessRows. Add and Delete change only the list on screen; the access
 * rows in the database change when SaveAccessRows compares that list with m_accessAsRead, the rows
 * as they were loaded.
 */
#include "UserDlg.h"

#include "DeptLoc.h"
#include "DeptLocDlg.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "OwnedRows.h"
#include "PasswordHash.h"
#include "ProfileSet.h"
#include "RecordHold.h"
#include "StandardExchange.h"
#include "TypedListCtrl.h"
#include "UserAccess.h"
#include "UserSet.h"

#include <QLineEdit>
#include <QSpinBox>
#include <stdexcept>

namespace {

// Bounds both the typed level in DoDataExchange and the spin box, so the two controls accept the
// same range.
constexpr int kMaxLevel = 999;

} // namespace

CUserDlg::CUserDlg(QWidget* parent) : CBaseMaintDlg(IDD, parent)
{
    OnCommand(IDC_ADD, &CUserDlg::OnAdd);
    OnCommand(IDC_DELETE, &CUserDlg::OnDelete);
}

// Looks at the record that was opened, not at the ID box, so it can be asked before the first data
// exchange. In "ADD" it is false whatever the set holds.
bool CUserDlg::IsExistingAdmin() const
{
    return m_strMode != QLatin1String("ADD") && m_pSet &&
           static_cast<const CUserSet*>(m_pSet)->m_Initials == CUserSet::kAdmin;
}

// Looks at the ID as last exchanged with the box. DoDataExchange relies on this: the ID is
// transferred at its top, before the profile check asks here.
bool CUserDlg::IsAdminId() const
{
    return m_strUserID == CUserSet::kAdmin;
}

void CUserDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_PROFILE, m_pProfileCombo);
    DDX_Control(pDX, IDC_ACCESS, m_pAccessList);
    DDX_Text(pDX, IDC_USERID, m_strUserID);
    DDV_MaxChars(pDX, m_strUserID, 50);
    DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
    DDV_MaxChars(pDX, m_strPassword, 50);
    DDX_Text(pDX, IDC_CONFIRM, m_strConfirm);
    DDV_MaxChars(pDX, m_strConfirm, 50);
    DDX_Text(pDX, IDC_USERNAME, m_strUserName);
    DDV_MaxChars(pDX, m_strUserName, 50);
    DDX_Text(pDX, IDC_LEVEL, m_nSecLevel);
    DDV_MinMaxInt(pDX, m_nSecLevel, 0, kMaxLevel);

    DDV_Required(pDX, IDC_USERID, QStringLiteral("User ID must be entered."));
    // A new user needs a password; an existing one keeps the stored password when none is
    // typed, since the stored one is never shown.
    if (m_strMode == QLatin1String("ADD") || !m_strPassword.isEmpty() || !m_strConfirm.isEmpty())
        DDV_Required(pDX, IDC_PASSWORD, QStringLiteral("Password must be entered."));
    DDV_NoInvalidChars(pDX, IDC_USERID, m_strUserID, IDS_INVALID_CODE_CHARS);
    DDV_NoInvalidChars(pDX, IDC_PASSWORD, m_strPassword, IDS_INVALID_CODE_CHARS);
    // The boxes are compared only on the way out of the dialog; when the record is loaded both are
    // empty.
    if (pDX->m_bSaveAndValidate && m_strPassword != m_strConfirm) {
        pDX->PrepareEditCtrl(IDC_CONFIRM);
        AfxMessageBox(QStringLiteral("Passwords entered do not match."), MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    DDV_Required(pDX, IDC_USERNAME, QStringLiteral("Username must be entered."));

    DDX_ComboCode(pDX, IDC_PROFILE, m_strProfile);
    // The admin user is let through without a profile because TransferRecord neither loads nor
    // stores one for it.
    if (pDX->m_bSaveAndValidate && m_strProfile.isEmpty() && !IsAdminId()) {
        AfxMessageBox(QStringLiteral("Profile must be entered."), MB_OK);
        pDX->Fail();
    }
}

// Sets both control pointers before anything else, since the rest of this method, EnableDelete and
// AccessListRows use them directly.
void CUserDlg::InitRecordDialog()
{
    m_pProfileCombo = GetDlgItem<CLookupCombo>(IDC_PROFILE);
    m_pAccessList = GetDlgItem<CTypedListCtrl>(IDC_ACCESS);
    const bool admin = IsExistingAdmin();
    if (admin)
        m_pProfileCombo->addItem(CLookupCombo::kBlankEntry);
    CProfileSet profiles;
    m_pProfileCombo->FillFromRecordset(profiles, &profiles.m_Profile, 0,
                                       QStringLiteral("[v-profile] ORDER BY [Profile]"), false, true);
    BindCodeColumn(m_pProfileCombo, QStringLiteral("Users"), QStringLiteral("Profile"));
    m_pProfileCombo->setCurrentIndex(0);

    m_pAccessList->SetColumns(QStringLiteral("Department    ,Location     ,"));
    // A new user starts with one row that covers every department and location. m_accessAsRead
    // stays empty, so that row counts as added when the user is saved.
    if (m_strMode == QLatin1String("ADD")) {
        m_pAccessList->SetTextCell(0, 0, CDeptLoc::kAll);
        m_pAccessList->SetTextCell(0, 1, CDeptLoc::kAll);
    } else {
        CDeptLoc rows;
        const QString initials = static_cast<CUserSet*>(m_pSet)->m_Initials;
        if (OpenSet(CDeptLoc::UserRowsSql(rows, initials), &rows, CRecordset::snapshot,
                    CRecordset::readOnly)) {
            CTypedListCtrl::FillScope fill(m_pAccessList);
            for (int row = 0; !rows.IsEOF(); rows.MoveNext(), ++row) {
                m_pAccessList->SetTextCell(row, 0, rows.m_DeptCode);
                m_pAccessList->SetTextCell(row, 1, rows.m_LocCode);
                // Kept in the same column order as AccessListRows, department then location, so
                // that the two lists can be compared at the save.
                m_accessAsRead << QStringList{rows.m_DeptCode, rows.m_LocCode};
            }
        }
    }
    m_pAccessList->SelectRow(0);

    GetDlgItem<QSpinBox>(IDC_SPIN)->setRange(0, kMaxLevel);
    EnableDelete();
    // Must come after EnableDelete, which would turn the Delete button on again for a list with
    // rows. With Add and Delete both off, the admin user's access rows stay as loaded.
    if (admin) {
        EnableDlgItem(IDC_DELETE, false);
        EnableDlgItem(IDC_ADD, false);
        EnableDlgItem(IDC_PROFILE, false);
        EnableDlgItem(IDC_LEVEL, false);
        EnableDlgItem(IDC_SPIN, false);
    }
}

// Returns false on a save when validation, hashing or the access rows fail. The members are filled
// before UpdateData(false) because that call copies them into the controls.
bool CUserDlg::TransferRecord(bool save)
{
    auto* user = static_cast<CUserSet*>(m_pSet);
    if (!save) {
        m_strUserID = user->m_Initials;
        m_strPassword.clear();
        m_strConfirm.clear();
        m_strUserName = user->m_UserName;
        // For the admin user the profile and level members keep their initial values, empty and 0.
        // They are not the stored ones, which is why the save below skips them too.
        if (user->m_Initials != CUserSet::kAdmin) {
            m_strProfile = user->m_Profile;
            m_nSecLevel = user->m_SecLevel;
            GetDlgItem<QSpinBox>(IDC_SPIN)->setValue(m_nSecLevel);
        }
        return UpdateData(false);
    }

    if (!UpdateData(true))
        return false;
    // The hash is made before any field of the record is touched, so a failure leaves the record
    // unchanged. An empty hash means that no password was typed, and the stored one stays.
    QString hash;
    if (!m_strPassword.isEmpty()) {
        try {
            hash = hashPassword(m_strPassword);
        } catch (const std::runtime_error& e) {
            AfxMessageBox(QString::fromLocal8Bit(e.what()), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    user->m_Initials = m_strUserID;
    if (!hash.isEmpty())
        user->m_Password = hash;
    user->m_UserName = m_strUserName;
    if (!IsAdminId()) {
        user->m_Profile = m_strProfile;
        user->m_SecLevel = m_nSecLevel;
    }
    return SaveAccessRows();
}

// Inside the save's transaction, so a refused row refuses the whole save. The user is held
// first: another administrator's save of him waits, and his delete is found.
bool CUserDlg::SaveAccessRows()
{
    CDatabase& db = *m_pSet->m_pDatabase;
    OwnedRows rows(QStringLiteral("[Users]"), {QStringLiteral("[Initials]")}, {m_strUserID},
                   QStringLiteral("This user has been deleted by another user."),
                   m_strMode == QLatin1String("ADD"));
    // The profile the user is given is held too (after the user), so that a delete of it
    // either waits for this save and then finds the user, or is found here.
    rows.checkHeld = [&] {
        // An empty profile, as the admin user has here, leaves nothing to hold and passes.
        return m_strProfile.isEmpty() ||
               HoldRecordForSave(db, QStringLiteral("[v-profile]"), QStringLiteral("[Profile]"), m_strProfile,
                                 QStringLiteral("This profile has been deleted by another user."));
    };
    rows.rowsQuery = QStringLiteral("SELECT [DeptCode], [LocCode] FROM [v-deptlocover] WHERE [Initials] = ?");
    rows.rowsParameters = {m_strUserID};
    // The difference between the two lists decides what is written: with A/X and B/Y as read, and
    // B/Y and C/Z wanted, A/X is deleted and C/Z inserted.
    rows.asRead = m_accessAsRead;
    rows.wanted = AccessListRows();
    rows.insertSql =
        QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES (?, ?, ?)");
    rows.deleteSql = QStringLiteral(
        "DELETE FROM [v-deptlocover] WHERE [Initials] = ? AND [DeptCode] = ? AND [LocCode] = ?");
    // The values follow the order of the placeholders in insertSql: initials, department,
    // location.
    rows.insertValues = [&](const QStringList& row) {
        return std::vector<QVariant>{m_strUserID, row.value(0), row.value(1)};
    };
    return SaveOwnedRows(db, rows);
}

RowTexts CUserDlg::AccessListRows() const
{
    RowTexts list;
    for (int row = 0; row < m_pAccessList->GetRowCount(); ++row)
        list << QStringList{m_pAccessList->GetCellText(row, 0), m_pAccessList->GetCellText(row, 1)};
    return list;
}

void CUserDlg::LockKeyFields()
{
    // m_strUserID is the key by which SaveAccessRows reads, inserts and deletes the access rows,
    // so it must not change for a user already stored.
    GetDlgItem<QLineEdit>(IDC_USERID)->setReadOnly(true);
    GotoDlgCtrl(GetDlgItem(IDC_PASSWORD));
}

void CUserDlg::EnableDelete()
{
    // Called after each change to the list, so that Delete is off once the last row is gone.
    EnableDlgItem(IDC_DELETE, m_pAccessList->GetRowCount() > 0);
}

void CUserDlg::OnAdd()
{
    CDeptLocDlg dlg(*m_pAccessList, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_pAccessList->SetTextCell(0, 0, dlg.m_strDeptCode);
    m_pAccessList->SetTextCell(0, 1, dlg.m_strLocCode);
    m_pAccessList->SelectRow(0);
    EnableDelete();
}

void CUserDlg::OnDelete()
{
    const int row = m_pAccessList->GetSelectedRow();
    // A negative row means that nothing is selected.
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Do you want to delete this department/location access record?"),
                      MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        m_pAccessList->SelectRow(row);
        return;
    }
    // The row leaves the list only; its record is deleted when the user is saved, and cancelling
    // the dialog before that leaves it in the database.
    m_pAccessList->DeleteRow(row);
    EnableDelete();
    m_pAccessList->SelectRow(row - 1);
}
