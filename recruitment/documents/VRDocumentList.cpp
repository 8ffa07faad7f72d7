/*
 * Runs the document list of one applicant or vacancy: it fills the list from the table and carries
 * out insert, open, delete and properties. SetOwner gives the columns that, joined with a
 * document's description, find its row, and Attach finds the list control and wires the buttons,
 * so both come before Fill. Inserts, deletes and property changes go through WriteHeld, which
 * holds the owner in a transaction before the statement runs. The four commands share one editor,
 * m_editor, and close it before they work on a row.
 */
#include "VRDocumentList.h"

#include "BeginSave.h"
#include "DBException.h"
#include "Database.h"
#include "DocumentMark.h"
#include "InsertObjectDlg.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "RecruitmentHold.h"
#include "TemplateWnd.h"
#include "TypedListCtrl.h"
#include "VRDocPropertiesDlg.h"
#include "VRTransaction.h"
#include "WaitCursor.h"

#include <QStringList>

namespace {

CDatabase* VRDocumentsDatabase()
{
    return CKybApp::instance()->GetDatabase(false);
}

// Appends the values in the order of the conditions, so the nth "?" meets the nth parameter. An
// owner [VacancyRef] = V7 and the description CV give "[VacancyRef] = ? AND [Description] = ?"
// with V7 and CV added to params. Column names enter the text as they stand, so they must come
// from code, not from input. An empty list would give an empty condition; the callers here add
// [Description] first.
QString VRDocumentsWhere(const CVRDocumentList::Columns& columns, std::vector<QVariant>& params)
{
    QStringList conditions;
    for (const auto& [column, value] : columns) {
        conditions << column + QStringLiteral(" = ?");
        params.push_back(value);
    }
    return conditions.join(QStringLiteral(" AND "));
}

} // namespace

CVRDocumentList::CVRDocumentList(CTemplateWnd* page, QWidget* window, QString table, QObject* parent)
    : QObject(parent), m_page(page), m_window(window), m_table(std::move(table))
{
}

CVRDocumentList::~CVRDocumentList()
{
    CloseDocument();
}

// Only swaps the key. The rows on show stay those of the earlier owner until Fill runs, while the
// commands already build their keys from the new one, so Fill has to follow directly.
void CVRDocumentList::SetOwner(Columns owner, Columns insertOnly)
{
    m_owner = std::move(owner);
    m_insertOnly = std::move(insertOnly);
}

void CVRDocumentList::Attach()
{
    // Without the control m_pList stays null: Fill then does nothing, and UpdateButtons leaves
    // Properties, Activate and Delete disabled.
    m_pList = m_page->GetDlgItem<CTypedListCtrl>(IDC_LIST);
    if (m_pList) {
        // The three columns stand in the order SetRow writes them: 0 description, 1 type, 2
        // location.
        m_pList->SetColumns(QStringLiteral("##Description,#150#Type,Link Location,"));
        connect(m_pList, &CTypedListCtrl::commandRequested, this, [this](int) { OnActivate(); });
    }
    m_page->OnCommand(IDC_INSERT, [this] { OnInsert(); });
    m_page->OnCommand(IDC_PROPERTIES, [this] { OnProperties(); });
    m_page->OnCommand(IDC_ACTIVATE, [this] { OnActivate(); });
    // Edit, Activate and the list's own command all end in OnActivate.
    m_page->OnCommand(IDC_EDIT, [this] { OnActivate(); });
    m_page->OnCommand(IDC_DELETE, [this] { OnDelete(); });
}

// A row is found by the owner's columns plus its description, so descriptions must be unique
// within one owner. DescriptionTaken lets the properties dialog check this before anything is
// written.
CDocumentRow CVRDocumentList::Row(const QString& description) const
{
    Columns key = m_owner;
    key.append({QStringLiteral("[Description]"), description});
    return CDocumentRow(m_table, QStringLiteral("[Document]"), key);
}

void CVRDocumentList::Fill()
{
    if (!m_pList)
        return;
    CWaitCursor wait;
    CTypedListCtrl::FillScope fill(m_pList);
    // The old rows go before the read, so a read that fails cannot leave another owner's documents
    // on show. The buttons are still set afterwards from whatever rows there are.
    m_pList->DeleteAllRows();
    try {
        int row = 0;
        for (const CDocumentListRow& doc : ReadDocumentList(*VRDocumentsDatabase(), m_table, m_owner))
            SetRow(row++, doc.description, doc.type, doc.location);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
    }
    fill.End();
    m_pList->SelectRow(0);
    UpdateButtons();
}

void CVRDocumentList::SetRow(int row, const QString& description, const QString& type,
                             const QString& location)
{
    m_pList->SetTextCell(row, 0, description, CTypedListCtrl::kString);
    m_pList->SetTextCell(row, 1, type, CTypedListCtrl::kString);
    m_pList->SetTextCell(row, 2, location, CTypedListCtrl::kString);
}

void CVRDocumentList::UpdateButtons()
{
    const bool rows = m_pList && m_pList->GetRowCount() > 0;
    m_page->EnableDlgItem(IDC_INSERT, true);
    m_page->EnableDlgItem(IDC_PROPERTIES, rows);
    m_page->EnableDlgItem(IDC_ACTIVATE, rows);
    m_page->EnableDlgItem(IDC_DELETE, rows);
}

// May be called with nothing open, or twice in a row: the reset leaves m_editor null and a second
// call finds nothing to close. Close has to come before the reset, while the editor still exists.
void CVRDocumentList::CloseDocument()
{
    if (m_editor)
        m_editor->Close();
    m_editor.reset();
}

// Returns the key text in column 0 and puts the row number in *row. With no selection it tells the
// user and sets *row to -1. Callers test the row, not the text, to know whether to go on.
QString CVRDocumentList::SelectedDescription(int* row) const
{
    *row = m_pList ? m_pList->GetSelectedRow() : -1;
    if (*row < 0) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK | MB_ICONEXCLAMATION);
        return QString();
    }
    return m_pList->GetCellText(*row, 0);
}

// except is a name that does not count as taken: empty for a new document, the present name when
// an existing one is edited, so that keeping its name is not refused.
bool CVRDocumentList::DescriptionTaken(const QString& description, const QString& except) const
{
    return DocumentDescriptionTaken(*VRDocumentsDatabase(), m_table, m_owner, description, except);
}

// True means go on: either nobody holds the document, and no question is put, or the user answered
// Yes.
bool CVRDocumentList::WarnInUse(const QString& description, const QString& doing) const
{
    const std::optional<QString> holder = Row(description).Holder(*VRDocumentsDatabase());
    return !holder || AskGoOnInUse(doing, *holder);
}

bool CVRDocumentList::AskGoOnInUse(const QString& doing, const QString& holder)
{
    // No is the default button, so a stray Enter does not override the other user.
    return AfxMessageBox(CDocumentMark::WithHolder(doing, holder), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void CVRDocumentList::OnInsert()
{
    CloseDocument();
    // The object is chosen once, outside the loop below. A refused write brings back only the
    // properties dialog, not this one.
    CInsertObjectDlg insert(CInsertObjectDlg::SelectCreateFromFile, m_window);
    if (insert.DoModal() != IDOK)
        return;
    // A refused write puts the properties up again as typed, until they are stored or the user
    // cancels; not once the owner or the login is gone, when nothing can be stored.
    QString description;
    QString notes;
    for (;;) {
        CVRDocPropertiesDlg properties(QStringLiteral("ADD"), m_window);
        properties.m_descriptionTaken = [this](const QString& d) { return DescriptionTaken(d, QString()); };
        properties.m_strDescription = description;
        properties.m_strNotes = notes;
        if (properties.DoModal() != IDOK)
            return;
        description = properties.m_strDescription;
        notes = properties.m_strNotes;
        // Stored::Yes and Stored::Failed both end the command; only a refusal that may be asked
        // again goes round, with description and notes carrying what was typed.
        if (InsertDocument(insert, description, notes) != Stored::Refused || !MayAskAgainAfterRefusal())
            return;
    }
}

// Builds the object, turns it into bytes, writes the row under the held owner and only then
// touches the list, so the list does not show a document that was not stored.
CVRDocumentList::Stored CVRDocumentList::InsertDocument(const CInsertObjectDlg& insert, const QString& description,
                                                        const QString& notes)
{
    CWaitCursor wait;
    const std::optional<COleItem> item = insert.CreateItem();
    if (!item) {
        AfxMessageBox(QStringLiteral("An error occured. Document not added."), MB_OK | MB_ICONEXCLAMATION);
        return Stored::Failed;
    }
    COleContainer container;
    container.items << *item;
    const std::optional<QByteArray> bytes = DocumentBytes(container);
    if (!bytes)
        return Stored::Failed;
    // The row is written whole, document included, in one statement: a failure leaves no
    // row behind.
    Columns columns = m_owner + m_insertOnly;
    columns.append({QStringLiteral("[Description]"), description});
    columns.append({QStringLiteral("[Notes]"), notes});
    columns.append({QStringLiteral("[InUse]"), false});
    columns.append({QStringLiteral("[ClassType]"), item->userType});
    columns.append({QStringLiteral("[Location]"), item->kind == COleItem::Embedded ? QString() : item->path});
    // The linked flag that OnProperties reads back as text. [Location] above holds a path only
    // when the item is not embedded.
    columns.append({QStringLiteral("[Type]"), item->kind == COleItem::Linked});
    columns.append({QStringLiteral("[Document]"), *bytes});
    const CDocumentRow stored = Row(description);
    QStringList names;
    QStringList marks;
    std::vector<QVariant> params;
    // Names, marks and values grow together, so their order cannot drift apart. With one owner
    // column and no insertOnly columns there are 1 + 7 = 8 names, 8 "?" and 8 parameters.
    for (const auto& [column, value] : columns) {
        names << column;
        marks << QStringLiteral("?");
        params.push_back(value);
    }
    const auto write = [&] {
        return ExecuteDocumentStatement(*VRDocumentsDatabase(),
                                        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(m_table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                        params, &stored, *bytes);
    };
    // Tells a deleted owner, where asking again is useless, from other refusals, where the user
    // may try again with what he typed.
    bool ownerGone = false;
    // Every refusal of the write has said why already.
    if (!WriteHeld(write, &ownerGone))
        return ownerGone ? Stored::Failed : Stored::Refused;
    // The new row goes at the end: with 3 rows on show (0 to 2) the count, 3, is the index of the
    // next one.
    const int row = m_pList ? m_pList->GetRowCount() : 0;
    if (m_pList) {
        SetRow(row, description, item->userType,
               item->kind == COleItem::Embedded ? QString() : item->path);
        m_pList->SelectRow(row);
    }
    UpdateButtons();
    // A new document is opened for the user to write; a file is stored as it is.
    if (insert.m_bCreateNew) {
        // The row is already committed here, so if the editor cannot open, the document stays
        // stored and listed and the result is still Yes.
        m_editor = std::make_unique<CDocumentEditor>(VRDocumentsDatabase(), Row(description));
        if (!m_editor->Activate())
            m_editor.reset();
    }
    return Stored::Yes;
}

// Runs write only once the owner's row is held, so the owner cannot be found present and then
// vanish before the document is written. The return is true only if write succeeded and the commit
// did too; callers change the list on nothing less.
bool CVRDocumentList::WriteHeld(const std::function<bool()>& write, bool* ownerGone) const
{
    CDatabase* db = VRDocumentsDatabase();
    CVRTransaction transaction(db);
    if (!transaction.Began())
        return false;
    try {
        // An applicant's documents are his, else the vacancy's are its.
        bool there = true;
        QString gone;
        const auto owner = [this](const char* name) {
            for (const auto& [column, value] : m_owner)
                if (column == QLatin1String(name))
                    return value;
            // An invalid QVariant stands for a column the owner does not have, which is what the
            // isValid tests below rely on. With neither column present nothing is held and the
            // write goes ahead.
            return QVariant();
        };
        if (const QVariant applicant = owner("[ApplicantID]"); applicant.isValid()) {
            there = HoldApplicant(*db, applicant.toLongLong());
            gone = ApplicantDeletedMessage();
        } else if (const QVariant vacancy = owner("[VacancyRef]"); vacancy.isValid()) {
            there = HoldVacancy(*db, vacancy.toString());
            gone = VacancyDeletedMessage();
        }
        if (!there) {
            AfxMessageBox(gone, MB_OK | MB_ICONEXCLAMATION);
            if (ownerGone)
                *ownerGone = true;
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // A write that returns false stops the && before Commit, so nothing is committed for it.
    return write() && transaction.Commit();
}

// Chooses the words after a document's row was not found: it looks up the owner itself, and an
// empty result means the owner is still there or could not be read.
QString CVRDocumentList::OwnerGone() const
{
    CDatabase* db = VRDocumentsDatabase();
    for (const auto& [column, value] : m_owner) {
        const bool applicant = column == QLatin1String("[ApplicantID]");
        // Only these two column names get past this test, so the name placed in the statement
        // below is one of two known texts; the value is bound.
        if (!applicant && column != QLatin1String("[VacancyRef]"))
            continue;
        try {
            OdbcStatement st(*db);
            st.prepare(db->rewrite(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                                       .arg(applicant ? QStringLiteral("[Applicant]") : QStringLiteral("[Vacancy]"),
                                            column)));
            st.bindParameters({value});
            st.execute();
            if (!st.fetch())
                return applicant ? ApplicantDeletedMessage() : VacancyDeletedMessage();
        } catch (const CDBException&) {
            // Unread, the owner is taken as there: the document's own words are said.
        }
    }
    return QString();
}

void CVRDocumentList::OnActivate()
{
    int row = -1;
    const QString description = SelectedDescription(&row);
    // The description is taken from the list before the close, and an open document is closed even
    // when no line was selected.
    CloseDocument();
    if (row < 0)
        return;
    CWaitCursor wait;
    m_editor = std::make_unique<CDocumentEditor>(VRDocumentsDatabase(), Row(description));
    // The callback is asked when someone else holds the document, and its answer decides whether
    // opening goes on. If Activate returns false the editor is dropped, so OpenDocument gives null
    // rather than an editor with nothing open.
    if (!m_editor->Activate([](const QString& holder) {
            return AskGoOnInUse(QStringLiteral("It appears that this document is currently being edited by another "
                                               "user.\nWe recommend that you do not try to edit it until they have "
                                               "finished.\n\nAttempt to edit the document anyway?"),
                                holder);
        }))
        m_editor.reset();
}

void CVRDocumentList::OnDelete()
{
    int row = -1;
    const QString description = SelectedDescription(&row);
    CloseDocument();
    if (row < 0)
        return;
    // Read before the questions are put, so that TakeForDelete can compare the state the user
    // answered for with the state at the moment of deletion.
    const bool heldWhenAsked = Row(description).IsInUse(*VRDocumentsDatabase());
    if (!WarnInUse(
            description,
            QStringLiteral("It appears that this document is currently being edited by another user.\nWe "
                           "recommend that you do not try to delete it until they have finished.\n\nAttempt "
                           "to delete the document anyway?")))
        return;
    if (AfxMessageBox(QStringLiteral("Are you sure you wish to delete this record?"), MB_YESNO) != IDYES)
        return;
    CWaitCursor wait;
    // The answers were given over the document as it was when asked: one another user opened
    // meanwhile is not deleted under him.
    CDocumentMark mark(Row(description));
    if (!mark.TakeForDelete(*VRDocumentsDatabase(), heldWhenAsked))
        return;
    Columns key = m_owner;
    key.append({QStringLiteral("[Description]"), description});
    std::vector<QVariant> params;
    if (!WriteHeld([&] {
            return ExecuteDocumentStatement(
                *VRDocumentsDatabase(),
                QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, VRDocumentsWhere(key, params)), params);
        }))
        return;
    m_pList->DeleteRow(row);
    // The row after the deleted one has moved up to the same index. Deleting row 2 of 3 leaves a
    // count of 2, and qMin(2, 1) selects row 1; deleting the only row gives -1.
    m_pList->SelectRow(qMin(row, m_pList->GetRowCount() - 1));
    UpdateButtons();
}

void CVRDocumentList::OnProperties()
{
    int row = -1;
    const QString description = SelectedDescription(&row);
    CloseDocument();
    if (row < 0)
        return;
    Columns key = m_owner;
    key.append({QStringLiteral("[Description]"), description});
    std::vector<QVariant> params;
    const QString sql = QStringLiteral("SELECT [Notes], [Type] FROM %1 WHERE %2")
                            .arg(m_table, VRDocumentsWhere(key, params));
    QString notes;
    bool linked = false;
    CDatabase* db = VRDocumentsDatabase();
    try {
        OdbcStatement st(*db);
        st.prepare(db->rewrite(sql));
        st.bindParameters(params);
        st.execute();
        if (!st.fetch()) {
            // Gone with its owner, or on its own, since the list was read: said, and the list
            // read again, as there is nothing left to change.
            const QString gone = OwnerGone();
            AfxMessageBox(gone.isEmpty() ? DocumentDeletedMessage() : gone, MB_OK | MB_ICONEXCLAMATION);
            Fill();
            return;
        }
        notes = st.getText(1);
        // The flag comes as text whose form may differ: "0", an empty text and "false" in any case
        // mean embedded, anything else, such as "1" or "True", means linked.
        const QString kind = st.getText(2).trimmed();
        linked = kind != QLatin1String("0") && !kind.isEmpty() &&
                 kind.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A refused rename puts the properties up again as typed, until they are stored or the user
    // cancels.
    CDocumentProperties asRead{description, notes};
    CDocumentProperties typed = asRead;
    for (bool again = false;; again = true) {
        CVRDocPropertiesDlg dialog(QStringLiteral("UPDATE"), m_window);
        dialog.m_strDescription = typed.description;
        dialog.m_strNotes = typed.notes;
        dialog.m_bLinked = linked;
        dialog.m_descriptionTaken = [this, description](const QString& d) { return DescriptionTaken(d, description); };
        // An unchanged dialog is left without a write only in the first round. After a refusal it
        // opens with the typed values, so IsChanged can be false although they still differ from
        // the stored row.
        if (dialog.DoModal() != IDOK || (!again && !dialog.IsChanged()))
            return;
        typed = {dialog.m_strDescription, dialog.m_strNotes};
        // Not asked whether to go on over another user who has the document open: its name and
        // notes wait until he closes it, so the save refuses them in words and the properties
        // stand again as typed. Written over the row as read: one another user changed meanwhile
        // is refused the same way; one renamed or deleted is said, and the list read again, as
        // there is nothing left to name.
        PropertiesWritten written = PropertiesWritten::Refused;
        bool ownerGone = false;
        if (WriteHeld(
                [&] {
                    written = WriteDocumentProperties(*VRDocumentsDatabase(), m_table, m_owner, asRead, typed);
                    return written == PropertiesWritten::Yes;
                },
                &ownerGone)) {
            // Only the name changes; column 0 alone would insert a row.
            m_pList->SetTextCell(row, CTypedListCtrl::kFirstColumnOfRow, typed.description, CTypedListCtrl::kString);
            return;
        }
        if (written == PropertiesWritten::Gone) {
            Fill();
            return;
        }
        if (ownerGone || !MayAskAgainAfterRefusal())
            return;
    }
}
