/*
 * Edits one export profile: its name and frequency, and its lines in four lists, one a category,
 * with one list visible at a time. TransferRecord loads the lists and keeps the rows as read in
 * m_linesAsRead. The field buttons then change the lists alone, through CPayrollLineDlg and
 * InsertLine, and nothing reaches the database until the save. The save copies the header into the
 * record set, and SaveLines hands the rows as read and the rows wanted to SaveOwnedRows.
 */
#include "PayrollProfileDlg.h"

#include "BaseSet.h"
#include "DBException.h"
#include "DataExchange.h"
#include "Database.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OwnedRows.h"
#include "PayrollLineDlg.h"
#include "PayrollSet.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TypedListCtrl.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int IDS_PAYROLL_PROFILE_EXISTS = 182;
// The categories in the order a profile's lines are saved.
const QString kPayrollCategories = QStringLiteral("NUDL");

} // namespace

CPayrollProfileDlg::CPayrollProfileDlg(QWidget* parent) : CBaseMaintDlg(IDD, parent)
{
    OnCommand(IDC_ADD_FIELD, &CPayrollProfileDlg::OnAddField);
    OnCommand(IDC_UPDATE_FIELD, &CPayrollProfileDlg::OnUpdateField);
    OnCommand(IDC_DELETE_FIELD, &CPayrollProfileDlg::OnDeleteField);
}

// Any letter other than N, U or D falls to the leavers' list, so callers pass a category already
// checked or one the combo gave.
CTypedListCtrl* CPayrollProfileDlg::ListOf(QChar category) const
{
    switch (category.unicode()) {
    case 'N':
        return GetDlgItem<CTypedListCtrl>(IDC_LIST_NEW);
    case 'U':
        return GetDlgItem<CTypedListCtrl>(IDC_LIST_UPDATED);
    case 'D':
        return GetDlgItem<CTypedListCtrl>(IDC_LIST_DELETED);
    default:
        return GetDlgItem<CTypedListCtrl>(IDC_LIST_LEAVERS);
    }
}

// The first letter of the item's text is the category code, so "Leaver" gives L; the items'
// wording must keep these initials. With nothing selected N is taken.
QChar CPayrollProfileDlg::ShownCategory() const
{
    const QString text = GetDlgItem<QComboBox>(IDC_CATEGORY)->currentText();
    return text.isEmpty() ? QChar(u'N') : text.at(0);
}

void CPayrollProfileDlg::InitRecordDialog()
{
    for (QChar category : kPayrollCategories)
        ListOf(category)->SetColumns(QStringLiteral("Field                 ,Order,"));
    auto* frequency = GetDlgItem<QComboBox>(IDC_FREQUENCY);
    CTabSet periods;
    if (OpenSet(QStringLiteral("[v-period]"), &periods, CRecordset::forwardOnly, CRecordset::readOnly)) {
        QStringList items;
        for (; !periods.IsEOF(); periods.MoveNext())
            items << periods.m_keyfield;
        items.sort(Qt::CaseInsensitive);
        frequency->addItems(items);
    }
    NoteCodeList(frequency, QStringLiteral("[v-period]"));
    BindCodeColumn(frequency, QStringLiteral("v-ProfileHeader"), QStringLiteral("Frequency"));
    auto* category = GetDlgItem<QComboBox>(IDC_CATEGORY);
    category->addItems({QStringLiteral("Deleted"), QStringLiteral("Leaver"), QStringLiteral("New"),
                        QStringLiteral("Updated")});
    // Index 2 is "New" in the items just added, the same category ShownCategory falls back to.
    category->setCurrentIndex(2);
    // activated comes from the user's choice and not from setCurrentIndex, so InitRecordDialog
    // calls OnCategoryChange itself at its end.
    connect(category, &QComboBox::activated, this, [this] { OnCategoryChange(); });
    if (m_strMode == QLatin1String("ADD")) {
        frequency->setCurrentIndex(frequency->count() ? 0 : -1);
        EnableDlgItem(IDC_DELETE_FIELD, false);
        EnableDlgItem(IDC_UPDATE_FIELD, false);
    }
    OnCategoryChange();
}

void CPayrollProfileDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 50);
    DDX_CBString(pDX, IDC_FREQUENCY, m_strFrequency);
    DDV_MaxChars(pDX, m_strFrequency, 50);
    // The name is required when the controls are read; an empty one must pass when they are first
    // filled.
    if (pDX->m_bSaveAndValidate) {
        DDV_Required(pDX, IDC_NAME, QStringLiteral("Profile name must be entered."));
        DDV_NoInvalidChars(pDX, IDC_NAME, m_strName, IDS_INVALID_CODE_CHARS);
    }
}

// Counts the stored headers of that name. A failed query shows its error and answers true, so that
// a name that could not be checked is not taken as free; without a database the answer is false.
bool CPayrollProfileDlg::ProfileExists(const QString& name)
{
    CDatabase* db = m_pSet ? m_pSet->m_pDatabase : nullptr;
    if (!db)
        return false;
    try {
        OdbcStatement st(*db);
        st.prepare(db->rewrite(
            QStringLiteral("SELECT COUNT(*) FROM [v-ProfileHeader] WHERE [v-ProfileHeader].[Name] = ?")));
        st.bindParameters({name});
        st.execute();
        return st.fetch() && st.getText(1).toLong() > 0;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
}

// With save false, loads the record set and its lines into the controls; with save true, checks
// the controls and saves them, false meaning that the save was refused.
bool CPayrollProfileDlg::TransferRecord(bool save)
{
    auto* profile = static_cast<CPayrollSet*>(m_pSet);
    CDatabase* db = profile ? profile->m_pDatabase : nullptr;
    if (!profile || !db)
        return false;
    if (!save) {
        m_strName = profile->m_Name;
        m_strFrequency = profile->m_Frequency;
        UpdateData(false);
        try {
            OdbcStatement st(*db);
            st.prepare(
                db->rewrite(QStringLiteral("SELECT [v-ProfileLines].[Category], [v-ProfileLines].[Field], "
                                           "[v-ProfileLines].[Order] FROM [v-ProfileLines] WHERE "
                                           "[v-ProfileLines].[Name] = ? ORDER BY [v-ProfileLines].[Order]")));
            st.bindParameters({m_strName});
            st.execute();
            m_linesAsRead.clear();
            while (st.fetch()) {
                const QString category = st.getText(1);
                const QString field = st.getText(2);
                const long order = st.getText(3).toLong();
                // Kept before the category test, so that the snapshot also has a row that no list
                // shows.
                m_linesAsRead << LineRow(category, field, QString::number(order));
                if (category.isEmpty() || !kPayrollCategories.contains(category.at(0)))
                    continue;
                CTypedListCtrl* list = ListOf(category.at(0));
                const int row = list->GetRowCount();
                list->SetTextCell(row, 0, field);
                list->SetNumericCell(row, 1, order, CTypedListCtrl::kNumber);
            }
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        }
        OnCategoryChange();
        return true;
    }
    if (!UpdateData(true)) {
        ReopenName(false); // the refused field has the focus already
        return false;
    }
    profile->m_Name = m_strName;
    profile->m_Frequency = m_strFrequency;
    return SaveLines(*db);
}

// Inside the save's transaction, so a refusal of any line refuses the save. The profile is
// held before anything is read, a new one's name asked after: another user's save of it
// waits, and its delete is found; on SQLite a transaction that had read before another user's
// commit could no longer write. The lines have no key of their own.
bool CPayrollProfileDlg::SaveLines(CDatabase& db)
{
    OwnedRows lines(QStringLiteral("[v-ProfileHeader]"), {QStringLiteral("[Name]")}, {m_strName},
                    QStringLiteral("This payroll profile has been deleted by another user."),
                    m_strMode == QLatin1String("ADD"));
    // Matters for a new profile: false refuses the save, with the name open again for another.
    lines.checkHeld = [&] {
        if (!lines.adding || !ProfileExists(m_strName))
            return true;
        AfxMessageBox(LoadResString(IDS_PAYROLL_PROFILE_EXISTS), MB_OK);
        ReopenName(true);
        return false;
    };
    lines.rowsQuery = QStringLiteral(
        "SELECT [Category], [Field], [Order] FROM [v-ProfileLines] WHERE [v-ProfileLines].[Name] = ?");
    lines.rowsParameters = {m_strName};
    lines.rowOf = [](const QStringList& columns) {
        return LineRow(columns.value(0), columns.value(1), columns.value(2));
    };
    lines.asRead = m_linesAsRead;
    // All four lists count, the hidden ones too, since the user may have changed several
    // categories before saving.
    for (QChar category : kPayrollCategories) {
        CTypedListCtrl* list = ListOf(category);
        for (int row = 0; row < list->GetRowCount(); ++row)
            lines.wanted << LineRow(QString(category), list->GetCellText(row, 0), list->GetCellText(row, 1));
    }
    lines.insertSql = QStringLiteral("INSERT INTO [v-ProfileLines] ([Name], [Category], [Field], [Order]) "
                                     "VALUES (?, ?, ?, ?)");
    lines.deleteSql = QStringLiteral("DELETE FROM [v-ProfileLines] WHERE [Name] = ? AND [Category] = ? "
                                     "AND [Field] = ? AND [Order] = ?");
    // The values follow the insert's placeholders: the name, then the line's three columns as
    // LineRow orders them.
    lines.insertValues = [&](const QStringList& line) {
        return std::vector<QVariant>{m_strName, line.value(0), line.value(1), line.value(2).toLongLong()};
    };
    return SaveOwnedRows(db, lines);
}

// Gives a line one form whether it comes from the database or a list. The order goes through a
// number, so "007" and "7" both become "7" and equal lines compare equal as text; text that is no
// number becomes 0.
QStringList CPayrollProfileDlg::LineRow(const QString& category, const QString& field, const QString& order)
{
    return {category, field, QString::number(order.toLong())};
}

// A read-only name is also the mark that it has passed its checks: OnAddField skips them while it
// is set.
void CPayrollProfileDlg::LockKeyFields()
{
    if (auto* name = GetDlgItem<QLineEdit>(IDC_NAME))
        name->setReadOnly(true);
    if (auto* frequency = GetDlgItem<QComboBox>(IDC_FREQUENCY))
        frequency->setFocus();
}

void CPayrollProfileDlg::ReopenName(bool focus)
{
    // A new profile's lines are kept only in the lists until it is saved, so its name may
    // change after a refusal; a stored profile's name is its lines' key and stays.
    auto* name = GetDlgItem<QLineEdit>(IDC_NAME);
    if (!name || m_strMode != QLatin1String("ADD"))
        return;
    // Open again, the name is checked anew at the next OnAddField.
    name->setReadOnly(false);
    if (focus) {
        name->setFocus();
        name->selectAll();
    }
}

// Follows the shown list alone, so it must run after a change of category and after a line is
// added or deleted.
void CPayrollProfileDlg::UpdateFieldButtons()
{
    const bool rows = ListOf(ShownCategory())->GetRowCount() > 0;
    EnableDlgItem(IDC_DELETE_FIELD, rows);
    EnableDlgItem(IDC_UPDATE_FIELD, rows);
}

void CPayrollProfileDlg::OnCategoryChange()
{
    const QChar shown = ShownCategory();
    for (QChar category : kPayrollCategories)
        ListOf(category)->setVisible(category == shown);
    ListOf(shown)->SelectRow(0);
    UpdateFieldButtons();
    if (auto* combo = GetDlgItem<QComboBox>(IDC_CATEGORY))
        combo->setFocus();
}

// The row where a line of this order belongs: the first with a greater order, else the row count.
// With orders 10, 20 and 30, order 25 gives row 2 and order 40 gives row 3. It needs the list in
// ascending order, as the load's ORDER BY leaves it.
int CPayrollProfileDlg::FindOrderPosition(CTypedListCtrl* list, long order)
{
    for (int row = 0; row < list->GetRowCount(); ++row)
        if (list->GetCellText(row, 1).toLong() > order)
            return row;
    return list->GetRowCount();
}

void CPayrollProfileDlg::InsertLine(CTypedListCtrl* list, const QString& field, long order)
{
    const int row = FindOrderPosition(list, order);
    list->SetTextCell(row, 0, field);
    list->SetNumericCell(row, 1, order, CTypedListCtrl::kNumber);
    list->SelectRow(row);
}

void CPayrollProfileDlg::OnAddField()
{
    auto* nameEdit = GetDlgItem<QLineEdit>(IDC_NAME);
    const QString name = nameEdit->text();
    if (name.isEmpty()) {
        AfxMessageBox(QStringLiteral("You must specify a Profile Name."), MB_OK);
        nameEdit->setFocus();
        return;
    }
    // The name is locked once the profile has lines, so it passes the save's checks first.
    if (m_strMode == QLatin1String("ADD") && !nameEdit->isReadOnly() && !UpdateData(true))
        return;
    // An early answer before any line is entered; SaveLines asks again under its hold, since
    // another user may store the name meanwhile.
    if (m_strMode == QLatin1String("ADD") && !nameEdit->isReadOnly() && ProfileExists(name)) {
        AfxMessageBox(LoadResString(IDS_PAYROLL_PROFILE_EXISTS), MB_OK);
        ReopenName(true);
        return;
    }
    CTypedListCtrl* list = ListOf(ShownCategory());
    CPayrollLineDlg dlg(this);
    dlg.m_strLineMode = QStringLiteral("ADD");
    dlg.m_pFieldList = list;
    if (dlg.DoModal() != IDOK)
        return;
    InsertLine(list, dlg.m_strField, dlg.m_nOrder);
    UpdateFieldButtons();
    // Locked after an accepted line; a cancelled line dialog leaves the name open.
    LockKeyFields();
}

void CPayrollProfileDlg::OnUpdateField()
{
    CTypedListCtrl* list = ListOf(ShownCategory());
    const int row = list->GetSelectedRow();
    if (row < 0) {
        // An empty list stays silent, as there is nothing to select.
        if (list->GetRowCount() > 0)
            AfxMessageBox(QStringLiteral("Please select a line."), MB_OK);
        return;
    }
    CPayrollLineDlg dlg(this);
    dlg.m_strLineMode = QStringLiteral("UPDATE");
    dlg.m_pFieldList = list;
    dlg.m_nRow = row;
    dlg.m_strField = list->GetCellText(row, 0);
    dlg.m_nOrder = list->GetCellText(row, 1).toLong();
    if (dlg.DoModal() != IDOK)
        return;
    // Deleted first, so that the new place is found among the other lines: changing 10 to 25 in
    // 10, 20, 30 leaves 20 and 30, and FindOrderPosition gives row 1. One line goes and one comes,
    // so the buttons need no update.
    list->DeleteRow(row);
    InsertLine(list, dlg.m_strField, dlg.m_nOrder);
}

void CPayrollProfileDlg::OnDeleteField()
{
    CTypedListCtrl* list = ListOf(ShownCategory());
    const int row = list->GetSelectedRow();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Do you want to delete this Field?"), MB_YESNO | MB_ICONEXCLAMATION) !=
        IDYES)
        return;
    list->DeleteRow(row);
    // The line above takes the selection: deleting row 2 selects row 1, and deleting row 0 asks
    // for row 0 again.
    list->SelectRow(row > 0 ? row - 1 : 0);
    UpdateFieldButtons();
}
