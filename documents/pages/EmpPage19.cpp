/*
 * Lists the employee's stored documents and runs the commands that add, open, rename and delete
 * them. Row() pairs the employee's id with a description, and that pair is how a document is found
 * for writing, opening and marking. The commands that change documents first close the open one
 * and check for read-only, then write in a transaction on the employee and patch the list on
 * screen; Fill reads it anew. Where input can be asked again, the Stored result steers the loop:
 * Refused may bring the dialog back, Yes and Failed end it.
 */
#include "EmpPage19.h"

#include "ActiveEmpDoc.h"
#include "BeginSave.h"
#include "DBException.h"
#include "Database.h"
#include "DocOptionsDlg.h"
#include "DocumentEditor.h"
#include "DocumentMark.h"
#include "DocumentRow.h"
#include "EmpDoc.h"
#include "EmployeeHold.h"
#include "EmployeeMergeFile.h"
#include "InsertObjectDlg.h"
#include "KybApp.h"
#include "MergeThread.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OleContainer.h"
#include "OwnDatabaseFiles.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "SelectDocumentDlg.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStringList>
#include <optional>
#include <tuple>

namespace {

const QString kEmpDocsTable = QStringLiteral("[EmployeeDocuments]");
const QString kEmpDocsColumn = QStringLiteral("[Documents]");
const QString kStandardDocumentType = QStringLiteral("Standard Document");

} // namespace

CDatabase* EmployeeDocumentsDatabase()
{
    return CKybApp::instance()->GetDatabase(false);
}

CEmpPage19::CEmpPage19() : CBasePage(IDD)
{
    SetCaption(LoadResString(336));
    OnCommand(IDC_STD_DOC, &CEmpPage19::OnStdDoc);
    OnCommand(IDC_INSERT, &CEmpPage19::OnInsert);
    OnCommand(IDC_EXPLORER, &CEmpPage19::OnRunExplorer);
    OnCommand(IDC_PROPERTIES, &CEmpPage19::OnProperties);
    OnCommand(IDC_ACTIVATE, &CEmpPage19::OnActivate);
    OnCommand(IDC_DELETE, &CEmpPage19::OnDelete);
}

// The open document is stored and released before the page's controls go.
CEmpPage19::~CEmpPage19()
{
    CloseDocument();
}

CTypedListCtrl* CEmpPage19::List() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

// The record window's own employee comes first; a page without such a document falls back to the
// active employee.
long CEmpPage19::EmpId() const
{
    const CEmpDoc* doc = EmpDocOf(this);
    return doc ? doc->m_nEmpID : GetActiveEmpId();
}

// The page or the user's profile can each forbid changes, the profile with an m_Document of 2.
// Without an application or profile object only the page's state counts.
bool CEmpPage19::DocumentsReadOnly() const
{
    const CKybApp* app = CKybApp::instance();
    const CProfileSet* profile = app ? app->GetUserProfile() : nullptr;
    return IsReadOnly() || (profile && profile->m_Document == 2);
}

QList<QPair<QString, QVariant>> CEmpPage19::Owner() const
{
    return {{QStringLiteral("[empid]"), qlonglong(EmpId())}};
}

// The description is part of the key, so a CDocumentRow built from the old name no longer finds
// the document once it is renamed.
CDocumentRow CEmpPage19::Row(const QString& description) const
{
    return CDocumentRow(kEmpDocsTable, kEmpDocsColumn, Owner() << qMakePair(QStringLiteral("[Description]"), QVariant(description)));
}

// Static, so the key is built from the arguments; Row() would take the page's own employee
// instead.
bool CEmpPage19::IsEmployeeDocumentInUse(const QString& description, long empid)
{
    return CDocumentRow(kEmpDocsTable, kEmpDocsColumn,
                        {{QStringLiteral("[empid]"), qlonglong(empid)}, {QStringLiteral("[Description]"), description}})
        .IsInUse(*EmployeeDocumentsDatabase());
}

bool CEmpPage19::OnInitDialog()
{
    CBasePage::OnInitDialog();
    SetDlgItemText(IDC_PROPERTIES, QStringLiteral("&Properties"));
    SetDlgItemText(IDC_ACTIVATE, QStringLiteral("&Activate"));
    if (CTypedListCtrl* list = List())
        list->SetColumns(QStringLiteral("Description       ,Type                ,Link Location,"));
    m_bInitialised = true;
    return true;
}

bool CEmpPage19::OnSetActive()
{
    // Closed before the list is read, so that Fill sees the rows as the document's last save left
    // them.
    CloseDocument();
    Fill();
    return CBasePage::OnSetActive();
}

void CEmpPage19::Fill()
{
    CTypedListCtrl* list = List();
    if (!list)
        return;
    CWaitCursor wait;
    {
        CTypedListCtrl::FillScope fill(list);
        list->DeleteAllRows();
        // The old rows are already gone when the read starts, so a failed read cannot leave
        // another employee's documents showing. The error is caught here so that the fill still
        // ends and the selection and buttons are still updated.
        try {
            int row = 0;
            for (const CDocumentListRow& doc : ReadDocumentList(*EmployeeDocumentsDatabase(), kEmpDocsTable, Owner()))
                SetRow(row++, doc.description, doc.type, doc.location);
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        }
        fill.End();
    }
    list->SelectRow(0);
    UpdateButtons(list);
}

void CEmpPage19::SetRow(int row, const QString& description, const QString& type, const QString& location)
{
    CTypedListCtrl* list = List();
    list->SetTextCell(row, 0, description, CTypedListCtrl::kString);
    list->SetTextCell(row, 1, type, CTypedListCtrl::kString);
    list->SetTextCell(row, 2, location, CTypedListCtrl::kString);
}

void CEmpPage19::SetDesignMode(bool design)
{
    for (int id : {int(IDC_STD_DOC), int(IDC_INSERT), int(IDC_EXPLORER), int(IDC_PROPERTIES), int(IDC_ACTIVATE),
                   int(IDC_DELETE)}) {
        ShowDlgItem(id, !design);
        EnableDlgItem(id, !design);
    }
    ShowDlgItem(IDC_DESIGNER, false);
    EnableDlgItem(IDC_DESIGNER, false);
}

void CEmpPage19::UpdateButtons(CTypedListCtrl* list)
{
    const bool design = CKybApp::instance() && CKybApp::instance()->m_bDesignMode;
    // Has to come before the loops below: outside design mode it enables the six command buttons,
    // and the loops then take back what read-only or an empty list rules out. A writable page with
    // no rows ends with the three adding and browsing buttons on and the three row buttons off.
    SetDesignMode(design);
    if (design)
        return;
    const bool rows = list && list->GetRowCount() > 0;
    const bool readOnly = DocumentsReadOnly();
    for (int id : {int(IDC_STD_DOC), int(IDC_INSERT), int(IDC_EXPLORER)})
        EnableDlgItem(id, !readOnly);
    for (int id : {int(IDC_PROPERTIES), int(IDC_ACTIVATE), int(IDC_DELETE)})
        EnableDlgItem(id, !readOnly && rows);
}

// Does nothing when no document is open, so callers need not ask first. Afterwards m_editor is
// null, which OpenDocument() reports as no open document.
void CEmpPage19::CloseDocument()
{
    if (m_editor)
        m_editor->Close();
    m_editor.reset();
}

// The outcome is in the row, not in the text: -1 means no list or no selection, and the user has
// been told. An empty return value alone proves nothing, as a cell's text could be empty too.
QString CEmpPage19::SelectedDescription(int* row) const
{
    CTypedListCtrl* list = List();
    *row = list ? list->GetSelectedRow() : -1;
    if (*row < 0) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK | MB_ICONEXCLAMATION);
        return QString();
    }
    return list->GetCellText(*row, 0);
}

bool CEmpPage19::DescriptionTaken(const QString& description, const QString& except) const
{
    return DocumentDescriptionTaken(*EmployeeDocumentsDatabase(), kEmpDocsTable, Owner(), description, except);
}

// The statement is passed as a callback, so it runs inside the employee's transaction and its
// result decides the save. Inserts also pass the new row's key and its bytes for the check of what
// was stored; a delete leaves both at their defaults.
bool CEmpPage19::SaveRow(const QString& sql, const std::vector<QVariant>& params, const CDocumentRow* stored,
                         const QByteArray& document)
{
    CDatabase* db = EmployeeDocumentsDatabase();
    return SaveEmployeeRows(EmpId(),
                            [&] { return ExecuteDocumentStatement(*db, sql, params, stored, document); });
}

bool CEmpPage19::AddDocument(const COleItem& item, const QString& description, const QString& notes)
{
    COleContainer container;
    container.items << item;
    // The row is written whole, document included, in one statement: a failure leaves no
    // row behind.
    const bool linked = item.kind == COleItem::Linked;
    // This test is separate from the one above: an item neither Linked nor Embedded is stored as
    // not linked and still keeps its path. OnDelete therefore cannot take a location alone as the
    // sign of a link.
    const QString location = item.kind == COleItem::Embedded ? QString() : item.path;
    const std::optional<QByteArray> bytes = DocumentBytes(container);
    // Nothing has been written yet. Both callers turn a false from this method into Refused, so
    // the options may be put up again.
    if (!bytes)
        return false;
    const CDocumentRow stored = Row(description);
    // Seven values fill the seven placeholders in column order. [InUse] has no placeholder: it is
    // the literal FALSE between location and document, so a new row starts out held by nobody.
    if (!SaveRow(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [Notes], "
                                "[Type], [ClassType], [Location], [InUse], [Documents]) VALUES "
                                "(?, ?, ?, ?, ?, ?, FALSE, ?)"),
                 {qlonglong(EmpId()), description, notes, linked, item.userType, location, *bytes}, &stored,
                 *bytes))
        return false;
    CTypedListCtrl* list = List();
    if (list) {
        SetRow(0, description, item.userType, location);
        list->SelectRow(0);
    }
    UpdateButtons(list);
    return true;
}

void CEmpPage19::OnStdDoc()
{
    CloseDocument();
    if (DocumentsReadOnly())
        return;
    // A refused copy puts the choice up again as made, until it is stored or the user cancels.
    QString stdDoc;
    QString newName;
    for (;;) {
        // Built anew for each round and given the last choice, so the name is checked again
        // against the documents the employee has by then.
        CSelectDocumentDlg select(EmployeeDocumentsDatabase(), EmpId(), this);
        select.m_strStdDoc = stdDoc;
        select.m_strNewName = newName;
        if (select.DoModal() != IDOK)
            return;
        stdDoc = select.m_strStdDoc;
        newName = select.m_strNewName;
        const Stored stored = CopyStandardDocument(stdDoc, newName);
        if (stored != Stored::Refused || !MayAskAgainForEmployee(EmpId()))
            return;
    }
}

// Reads the template and its group, merges the letter, stores it, then shows and opens it. Each
// return of Failed comes before the insert, so it leaves the employee's documents as they were; a
// failed insert gives Refused, as another name might be accepted.
CEmpPage19::Stored CEmpPage19::CopyStandardDocument(const QString& stdDoc, const QString& newName)
{
    const long empid = EmpId();
    CDatabase* db = EmployeeDocumentsDatabase();
    CWaitCursor wait;
    std::optional<QByteArray> bytes;
    QString group;
    try {
        // A missing value means the standard document's row is gone and ends the copy below. An
        // empty array is a document without content, and that one is still copied.
        bytes = CDocumentRow(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                             {{QStringLiteral("[Description]"), stdDoc}})
                    .ReadDocument(*db);
        OdbcStatement st(*db);
        st.prepare(db->rewrite(QStringLiteral("SELECT [Group] FROM [StdDocs] WHERE [Description] = ?")));
        st.bindParameters({stdDoc});
        st.execute();
        // The row can vanish between the two reads; the group then stays empty and the copy goes
        // on.
        if (st.fetch())
            group = st.getText(1);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return Stored::Failed;
    }
    if (!bytes) {
        AfxMessageBox(DocumentDeletedMessage(), MB_OK | MB_ICONEXCLAMATION);
        return Stored::Failed;
    }
    // The copy is the employee's own letter: its template merged with his values.
    QString error;
    const QByteArray letter = EmployeeLetter(*db, *bytes, empid, CKybApp::instance()->GetUserName(), error);
    if (!error.isEmpty()) {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return Stored::Failed;
    }
    // A standard document never written has no bytes: its copy's column stays NULL.
    const QVariant document = letter.isEmpty() ? QVariant() : QVariant(letter);
    const CDocumentRow copy = Row(newName);
    // The literals make the copy an unlinked document without a location, held by nobody. The five
    // values are the employee, name, type text, group (stored as [DocCat]) and letter.
    if (!SaveRow(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], "
                                "[ClassType], [Location], [Type], [DocCat], [InUse], [Documents]) "
                                "VALUES (?, ?, ?, '', FALSE, ?, FALSE, ?)"),
                 {qlonglong(empid), newName, kStandardDocumentType, group, document},
                 &copy, letter))
        return Stored::Refused;
    CTypedListCtrl* list = List();
    const int selected = list->GetSelectedRow();
    // The count before adding is the index of the new last row: with three rows, numbered 0 to 2,
    // the copy goes to 3. A selection the user had is kept, and the new row is selected only when
    // there was none.
    const int row = list->GetRowCount();
    SetRow(row, newName, kStandardDocumentType, QString());
    list->SelectRow(selected < 0 ? row : selected);
    UpdateButtons(list);
    WriteEmployeeMergeFile(empid, false);
    // The copy is already stored here, so an editor that does not open is merely dropped and the
    // result stays Yes. Refused would ask the user again for a document that exists.
    m_editor = std::make_unique<CDocumentEditor>(db, Row(newName));
    if (!m_editor->Activate())
        m_editor.reset();
    return Stored::Yes;
}

// False covers a cancel, a failure and a refusal that may not be repeated. A caller that must tell
// them apart keeps its own flag, as OnProperties does with gone.
bool CEmpPage19::OptionsUntilStored(const QString& mode, const std::function<void(CDocOptionsDlg&)>& setUp,
                                    const std::function<Stored(const CDocOptionsDlg&)>& store)
{
    std::optional<std::tuple<QString, QString, bool>> typed;
    for (;;) {
        CDocOptionsDlg options(mode, this);
        // Runs before the typed values are put back. In the other order the setUp of OnProperties
        // would overwrite what the user typed with the stored description and notes on each new
        // round.
        setUp(options);
        if (typed)
            std::tie(options.m_strDescription, options.m_strNotes, options.m_bLinked) = *typed;
        if (options.DoModal() != IDOK)
            return false;
        typed = std::make_tuple(options.m_strDescription, options.m_strNotes, options.m_bLinked);
        const Stored stored = store(options);
        if (stored == Stored::Yes)
            return true;
        if (stored == Stored::Failed || !MayAskAgainForEmployee(EmpId()))
            return false;
    }
}

void CEmpPage19::OnInsert()
{
    CloseDocument();
    if (DocumentsReadOnly())
        return;
    CInsertObjectDlg insert(CInsertObjectDlg::SelectCreateFromFile, this);
    if (insert.DoModal() != IDOK)
        return;
    QString description;
    const bool stored = OptionsUntilStored(
        QStringLiteral("ADD"),
        [&](CDocOptionsDlg& options) {
            // Exactly one of the two is allowed, so the options dialog settles the choice itself:
            // with m_bLink set, embedding is off and m_bLinked becomes true; without it, linking
            // is off and m_bLinked becomes false.
            options.m_bLinkAllowed = insert.m_bLink;
            options.m_bEmbedAllowed = !insert.m_bLink;
            options.m_descriptionTaken = [this](const QString& d) { return DescriptionTaken(d, QString()); };
        },
        [&](const CDocOptionsDlg& options) {
            CWaitCursor wait;
            // Created only once the options are accepted, so a cancel creates no item, and created
            // again for each repeated attempt.
            const std::optional<COleItem> item = insert.CreateItem();
            if (!item) {
                AfxMessageBox(QStringLiteral("Unable to link/embed this document."), MB_OK | MB_ICONEXCLAMATION);
                return Stored::Failed;
            }
            if (!AddDocument(*item, options.m_strDescription, options.m_strNotes))
                return Stored::Refused;
            // Handed out only after the row is stored, because the editor below finds the new
            // document by this name.
            description = options.m_strDescription;
            return Stored::Yes;
        });
    // A new document is opened for the user to write; a file is stored as it is.
    if (stored && insert.m_bCreateNew) {
        m_editor = std::make_unique<CDocumentEditor>(EmployeeDocumentsDatabase(), Row(description));
        if (!m_editor->Activate())
            m_editor.reset();
    }
}

bool CEmpPage19::DropDocument(const DroppedDocument& dropped)
{
    if (DocumentsReadOnly())
        return false;
    CloseDocument();
    // A symbolic link is the desktop's shortcut: the document links to its target.
    const QFileInfo info(dropped.file);
    const bool shortcut = !dropped.file.isEmpty() && info.isSymLink();
    // For a link, canonicalFilePath gives the target's real path, or an empty string when the
    // target does not exist. An ordinary file keeps its own absolute path.
    const QString file = shortcut ? info.canonicalFilePath() : info.absoluteFilePath();
    // Dropped data without a file has no path to compare, so this check is only for files. It
    // looks at the resolved path, so a link to such a file is refused as well.
    if (!dropped.file.isEmpty() && RefuseOwnDatabaseFile(file))
        return false;
    return OptionsUntilStored(
        QStringLiteral("ADD"),
        [&](CDocOptionsDlg& options) {
            options.m_bLinkAllowed = dropped.linkAllowed;
            // A shortcut cannot be embedded whatever the drop allows, which makes the options
            // dialog choose linked. An ordinary file allowed both ways starts as embedded, since
            // m_bLinked is false by default.
            options.m_bEmbedAllowed = dropped.embedAllowed && !shortcut;
            options.m_descriptionTaken = [this](const QString& d) { return DescriptionTaken(d, QString()); };
        },
        [&](const CDocOptionsDlg& options) {
            CWaitCursor wait;
            std::optional<COleItem> item;
            if (!dropped.file.isEmpty()) {
                item = CInsertObjectDlg::ItemFromFile(file, options.m_bLinked);
            } else if (!options.m_bLinked) {
                item = COleItem();
                item->name = dropped.name;
                item->userType = QMimeDatabase().mimeTypeForFileNameAndData(dropped.name, dropped.data).comment();
                item->data = dropped.data;
            }
            if (!item) {
                AfxMessageBox(QStringLiteral("Unable to link/embed this document."), MB_OK | MB_ICONEXCLAMATION);
                return Stored::Failed;
            }
            if (shortcut)
                item->userType = QStringLiteral("Shortcut");
            return AddDocument(*item, options.m_strDescription, options.m_strNotes) ? Stored::Yes : Stored::Refused;
        });
}

QString CEmpPage19::BeginRowCommand(int* row)
{
    // Comes before the holder is looked up: closing clears this page's own in-use flag, and
    // otherwise the page could refuse the very document it had open itself.
    CloseDocument();
    *row = -1;
    if (DocumentsReadOnly())
        return QString();
    const QString description = SelectedDescription(row);
    if (*row < 0)
        return QString();
    // The selection has already put a valid index into the row, so a held document must set it
    // back to -1: callers test the row alone.
    if (const std::optional<QString> holder = Row(description).Holder(*EmployeeDocumentsDatabase())) {
        AfxMessageBox(QStringLiteral("Document is in use and cannot be opened") + CDocumentMark::HeldBy(*holder),
                      MB_OK | MB_ICONEXCLAMATION);
        *row = -1;
        return QString();
    }
    return description;
}

void CEmpPage19::OnActivate()
{
    CWaitCursor wait;
    int row = -1;
    const QString description = BeginRowCommand(&row);
    if (row < 0)
        return;
    // The editor is kept only if it opens, so a non-null m_editor stands for a document that was
    // really activated.
    m_editor = std::make_unique<CDocumentEditor>(EmployeeDocumentsDatabase(), Row(description));
    if (!m_editor->Activate())
        m_editor.reset();
    List()->SelectRow(row);
}

void CEmpPage19::OnProperties()
{
    int row = -1;
    const QString description = BeginRowCommand(&row);
    if (row < 0)
        return;
    CDatabase* db = EmployeeDocumentsDatabase();
    QString notes;
    bool linked = false;
    try {
        OdbcStatement st(*db);
        st.prepare(db->rewrite(QStringLiteral(
            "SELECT [Notes], [Type] FROM [EmployeeDocuments] WHERE [empid] = ? AND [Description] = ?")));
        st.bindParameters({qlonglong(EmpId()), description});
        st.execute();
        if (!st.fetch()) {
            // Gone with the employee, or on its own, since the list was read: said, and the
            // list read again, as there is nothing left to change. A count that cannot run
            // says the document's words.
            AfxMessageBox(CountRows(QStringLiteral("[Employee] WHERE [empid] = %1").arg(EmpId())) == 0
                              ? EmployeeDeletedMessage()
                              : DocumentDeletedMessage(),
                          MB_OK | MB_ICONEXCLAMATION);
            Fill();
            return;
        }
        notes = st.getText(1);
        const QString type = st.getText(2).trimmed();
        // The flag is read as text, so several spellings must count as false: an empty value, 0,
        // and false in any letter case. Anything else, such as 1 or True, means linked.
        linked = !type.isEmpty() && type != QLatin1String("0") &&
                 type.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Made once, outside the callback, so a repeated attempt is still measured against this object
    // and not against what was typed in the round before.
    CDocumentProperties asRead{description, notes};
    QString renamed;
    bool gone = false;
    if (!OptionsUntilStored(
            QStringLiteral("UPDATE"),
            [&](CDocOptionsDlg& asked) {
                asked.m_strDescription = description;
                asked.m_strNotes = notes;
                asked.m_bLinked = linked;
                // The current name is passed as the exception, so a user who changes only the
                // notes is not told that the name is taken.
                asked.m_descriptionTaken = [this, description](const QString& d) { return DescriptionTaken(d, description); };
            },
            [&](const CDocOptionsDlg& asked) {
                // Written over the row as read: one another user changed meanwhile is refused
                // and the options stand again; one renamed or deleted is said, and the list
                // read again, as there is nothing left to name.
                PropertiesWritten written = PropertiesWritten::Refused;
                if (!SaveEmployeeRows(EmpId(), [&] {
                        written = WriteDocumentProperties(*db, kEmpDocsTable, Owner(), asRead,
                                                          {asked.m_strDescription, asked.m_strNotes});
                        return written == PropertiesWritten::Yes;
                    })) {
                    gone = written == PropertiesWritten::Gone;
                    return gone ? Stored::Failed : Stored::Refused;
                }
                renamed = asked.m_strDescription;
                return Stored::Yes;
            })) {
        // A cancel arrives here too and leaves the list as it is; only a vanished row makes it out
        // of date.
        if (gone)
            Fill();
        return;
    }
    // Patching the description is enough: the notes have no column, and type and location cannot
    // be changed here.
    List()->SetTextCell(row, CTypedListCtrl::kFirstColumnOfRow, renamed, CTypedListCtrl::kString);
}

void CEmpPage19::OnDelete()
{
    int row = -1;
    const QString description = BeginRowCommand(&row);
    if (row < 0)
        return;
    // Chooses only the wording of the question; the delete is the same for both. A location
    // normally marks a link, but a Package can have one without being linked, so its type is
    // tested as well.
    const bool linked = !List()->GetCellText(row, 2).isEmpty() &&
                        List()->GetCellText(row, 1) != QLatin1String("Package");
    const QString question = linked ? QStringLiteral("Do you want to delete the link %1 has to this document ?")
                                    : QStringLiteral("Do you want to delete this document embedded in %1 ?");
    if (AfxMessageBox(question.arg(LoadResString(288)), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // Free when asked: one another user opened meanwhile is not deleted under him.
    CDocumentMark mark(Row(description));
    if (!mark.TakeForDelete(*EmployeeDocumentsDatabase(), false))
        return;
    // Only the row goes; a linked file stays where it is.
    if (!SaveRow(QStringLiteral("DELETE FROM [EmployeeDocuments] WHERE [empid] = ? AND [Description] = ?"),
                 {qlonglong(EmpId()), description}))
        return;
    CTypedListCtrl* list = List();
    list->DeleteRow(row);
    // Selects the row above: after row 3 goes, row 2. Deleting row 0 would give -1, so 0 is used,
    // the row that moved up. If none is left, UpdateButtons turns the row commands off.
    list->SelectRow(qMax(0, row - 1));
    UpdateButtons(list);
}

// The desktop's file manager on the folder the open document is edited in (the user's
// temporary folder when none is open), through the same opener as the documents.
void CEmpPage19::OnRunExplorer()
{
    // The open document is not closed for this command, as its folder is the one to show.
    const QString folder = m_editor && m_editor->IsOpen() ? m_editor->TemporaryFolder() : QDir::tempPath();
    QStringList command = CDocumentEditor::OpenerCommand();
    // takeFirst needs a list that is not empty. The first entry is the program and the others are
    // its arguments, with the folder added last.
    if (command.isEmpty())
        return;
    const QString program = command.takeFirst();
    QProcess::startDetached(program, command << folder);
}
