#include "EmpView.h"

#include "BasePage.h"
#include "BeginSave.h"
#include "CmdUI.h"
#include "DBException.h"
#include "DocTemplate.h"
#include "Database.h"
#include "DynBasePage.h"
#include "DynUserDef.h"
#include "EmpDeleteHooks.h"
#include "EmpDesignedFields.h"
#include "EmpDoc.h"
#include "EmployeeHold.h"
#include "EmpPageBlank.h"
#include "EmpPageServices.h"
#include "EmpRecordWindows.h"
#include "EmpWindowHooks.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OleContainer.h"
#include "OnCloseButton.h"
#include "ProfileSet.h"
#include "PropertySheetEX.h"
#include "RecordHold.h"
#include "Resources.h"
#include "SavePause.h"
#include "SqlText.h"
#include "TotalSets.h"
#include "UserAccess.h"
#include "VRApplicant.h"
#include "VRApplicantSet.h"
#include "VRApplicantEmpIDset.h"
#include "VRVacancySet.h"
#include "WaitCursor.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMimeData>
#include <QRubberBand>
#include <QUrl>

#include <optional>

namespace {

constexpr int kSheetMargin = 7;
constexpr int kUserTabTemplate = CEmpPageBlank::kTemplateId;
constexpr int ID_NEW_EMPLOYEE = 32788;
constexpr int IDS_DELEGATE_PLACE_OPEN = 313;
constexpr int IDS_HAS_REPORTEES = 1533;

CProfileSet* userProfile()
{
    return CKybApp::instance() ? CKybApp::instance()->GetUserProfile() : nullptr;
}

template <class Right> bool denied(Right CProfileSet::*right)
{
    const CProfileSet* profile = userProfile();
    return profile && profile->*right;
}

// A one-value query's answer; none when there is no value (or it cannot be read: the error
// has been shown). Employee ids may be 0, so no id can stand for "none".
std::optional<long> queryEmpId(const QString& sql)
{
    CLongTotalSet set;
    if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly) || set.IsEOF() ||
        set.IsFieldNull(&set.m_Total))
        return std::nullopt;
    return set.m_Total;
}

// The nearest employee id beyond empid in a direction ("<" or ">"), none when there is none.
std::optional<long> neighbour(long empid, bool after)
{
    return queryEmpId(after ? QStringLiteral("SELECT MIN([empid]) AS [Total] FROM [Employee] WHERE [empid] > %1").arg(empid)
                            : QStringLiteral("SELECT MAX([empid]) AS [Total] FROM [Employee] WHERE [empid] < %1").arg(empid));
}

bool isWindowOpenFor(unsigned commandId)
{
    CMDIFrameWnd* main = AfxGetMainWnd();
    if (!main)
        return false;
    const QString caption = CKybApp::GetCommandCaption(commandId);
    for (QMdiSubWindow* window : main->MDIClient()->subWindowList())
        if (auto* child = qobject_cast<CMDIChildWnd*>(window); child && child->GetWindowText() == caption)
            return true;
    return false;
}

} // namespace

CEmpView::CEmpView() : CRecordView(IDD)
{
    RegisterCommands();
    setAcceptDrops(true);
}

// The pages are the view's children or the sheet's, and go with them.
CEmpView::~CEmpView() = default;

CEmpDoc* CEmpView::GetDocument() const
{
    return static_cast<CEmpDoc*>(CRecordView::GetDocument());
}

CRecordset* CEmpView::OnGetRecordset()
{
    return GetDocument() ? &GetDocument()->m_empSet : nullptr;
}

std::vector<CBasePage*> CEmpView::BuiltPages() const
{
    std::vector<CBasePage*> pages;
    for (CBasePage* page : m_pages)
        if (page)
            pages.push_back(page);
    return pages;
}

void CEmpView::RegisterCommands()
{
    const auto move = [this](const char* direction) { return [this, direction] { MoveRecord(QLatin1String(direction)); }; };
    OnCommand(ID_FIRST_EMPLOYEE, move("<<"));
    OnCommand(ID_PREV_EMPLOYEE, move("<"));
    OnCommand(ID_NEXT_EMPLOYEE, move(">"));
    OnCommand(ID_LAST_EMPLOYEE, move(">>"));
    const auto notFirst = [this](CCmdUI* ui) { ui->Enable(!m_bOnFirst); };
    const auto notLast = [this](CCmdUI* ui) { ui->Enable(!m_bOnLast); };
    OnUpdateCommandUI(ID_FIRST_EMPLOYEE, notFirst);
    OnUpdateCommandUI(ID_PREV_EMPLOYEE, notFirst);
    OnUpdateCommandUI(ID_NEXT_EMPLOYEE, notLast);
    OnUpdateCommandUI(ID_LAST_EMPLOYEE, notLast);

    OnCommand(ID_FILE_SAVE, &CEmpView::OnSave);
    OnUpdateCommandUI(ID_FILE_SAVE, [this](CCmdUI* ui) {
        const CEmpDoc* doc = GetDocument();
        // A save posted by a second Finish reaches a window already closing with its employee.
        if (!doc)
            ui->Enable(false);
        else if (doc->IsNew())
            ui->Enable(m_pSheet && m_pSheet->GetActiveIndex() == m_pSheet->GetPageCount() - 1);
        else
            ui->Enable(!m_bRestricted && !m_bEmployeeMissing);
    });
    OnCommand(ID_FILE_CANCEL, [this] { OnCloseButton(this); });
    OnUpdateCommandUI(ID_FILE_CANCEL, [](CCmdUI* ui) { ui->Enable(true); });

    // The employee's own windows: never for a restricted or a new employee.
    const auto forEmployee = [this](bool rightDenies, bool available) {
        return !m_bRestricted && !m_bEmployeeMissing && !GetDocument()->IsNew() && !rightDenies && available;
    };
    OnCommand(ID_DELETE_EMPLOYEE, &CEmpView::OnDeleteEmployee);
    OnUpdateCommandUI(ID_DELETE_EMPLOYEE, [forEmployee](CCmdUI* ui) {
        ui->Enable(forEmployee(denied(&CProfileSet::m_DeleteEmployee), true));
    });
    OnCommand(ID_HOLIDAY_CARD, [this] {
        if (CommandEnabled(ID_HOLIDAY_CARD))
            GetEmpWindowHooks().openHolidayCard(GetDocument()->m_nEmpID);
    });
    OnUpdateCommandUI(ID_HOLIDAY_CARD, [forEmployee](CCmdUI* ui) {
        ui->Enable(forEmployee(denied(&CProfileSet::m_HolidayCard), bool(GetEmpWindowHooks().openHolidayCard)));
    });
    OnCommand(ID_ATTENDANCE_RECORD, [this] {
        if (CommandEnabled(ID_ATTENDANCE_RECORD))
            GetEmpWindowHooks().openAttendanceRecord(GetDocument()->m_nEmpID);
    });
    OnUpdateCommandUI(ID_ATTENDANCE_RECORD, [forEmployee](CCmdUI* ui) {
        ui->Enable(
            forEmployee(denied(&CProfileSet::m_AttendanceRecord), bool(GetEmpWindowHooks().openAttendanceRecord)));
    });
    OnCommand(ID_PERSONNEL_DIARY, [this] {
        if (!CommandEnabled(ID_PERSONNEL_DIARY))
            return;
        CKybApp* app = CKybApp::instance();
        GetEmpWindowHooks().openPersonnelDiary(app->m_bPersonnelDiaryOpened, GetDocument()->m_nEmpID);
        app->m_bPersonnelDiaryOpened = true;
    });
    OnUpdateCommandUI(ID_PERSONNEL_DIARY, [](CCmdUI* ui) {
        ui->Enable(GetEmpWindowHooks().openPersonnelDiary && !denied(&CProfileSet::m_Diary_Personnel) &&
                   !isWindowOpenFor(ID_PERSONNEL_DIARY));
    });

    // The employee's reports: the main frame's greying, for this employee.
    const std::pair<unsigned, const char*> reports[] = {
        {ID_ATTENDANCE_REPORT, "CRepAttendance"},         {ID_EMPLOYEE_DETAILS_REPORT, "CRepEmployee"},
        {ID_QUALIFICATIONS_REPORT, "CRepQualifications"}, {ID_TRAINING_DETAILS_REPORT, "CRepTrainingDetails"},
        {ID_TRAINING_NEEDS_REPORT, "CRepTrainingNeeds"},
    };
    for (const auto& [id, view] : reports) {
        OnCommand(int(id), [this, id, view] {
            if (CommandEnabled(int(id)))
                OpenReport(id, view);
        });
        OnUpdateCommandUI(int(id), [id](CCmdUI* ui) {
            CMDIFrameWnd* main = AfxGetMainWnd();
            // The frame's own handler, not its routing, which would come back here.
            if (!main || !main->CCmdTarget::OnCmdMsg(int(id), ui))
                ui->Enable(false);
        });
    }
}

bool CEmpView::CommandEnabled(int id)
{
    // A posted command (the start-up posts some) arrives without its menu's update.
    CCmdUI ui{id};
    ui.DoUpdate(this, true);
    return ui.m_bEnabled;
}

void CEmpView::OpenReport(unsigned commandId, const char* viewClass)
{
    CKybApp* app = CKybApp::instance();
    CDocTemplate* docTemplate = app->GetDocTemplate(QLatin1String(viewClass));
    if (!docTemplate || !docTemplate->HasView())
        return;
    app->SetPendingNumber(GetDocument()->m_nEmpID);
    app->SetPendingCaption(commandId);
    docTemplate->OpenDocumentFile();
}

void CEmpView::OnInitialUpdate()
{
    CWaitCursor wait;
    CKybApp* app = CKybApp::instance();
    CEmpDoc* doc = GetDocument();
    const QString mode = app->GetPendingString();
    doc->m_nEmpID = app->GetPendingNumber();
    const QString caption = app->GetPendingCaption();
    if (CMDIChildWnd* frame = GetParentFrame()) {
        frame->SetWindowText(caption);
        // A larger window shows more of the tabs and longer lists.
        frame->SetSizeable();
    }
    doc->SetTitle(caption);

    bool ok = false;
    if (mode == QLatin1String("APPTOEMP") || mode == QLatin1String("NEW")) {
        // A new employee's rows are added to sets that read nothing: there is nothing to
        // show, and reading the whole table first would only cost time.
        ok = OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] IS NULL"), &doc->m_empSet) &&
             OpenSet(QStringLiteral("[Employee2] WHERE [Employee2].[empid] IS NULL"), &doc->m_empSet2);
        doc->m_strMode = QStringLiteral("NEW");
        if (ok) {
            BuildPages(false);
            if (mode == QLatin1String("APPTOEMP")) {
                app->SetPendingString(QStringLiteral("NEW"));
                m_bFromApplicant = true;
                m_nApplicantID = doc->m_nEmpID;
                CopyApplicant(m_nApplicantID);
            }
            doc->m_nEmpID = 0;
        }
    } else {
        doc->m_strMode = QStringLiteral("OPEN");
        const long empid = doc->m_nEmpID;
        m_bOnLast = !neighbour(empid, true);
        m_bOnFirst = !neighbour(empid, false);
        ok = OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] = %1").arg(empid), &doc->m_empSet) &&
             OpenSet(QStringLiteral("[Employee2] WHERE [Employee2].[empid] = %1").arg(empid), &doc->m_empSet2);
        if (ok && (doc->m_empSet.IsEOF() || doc->m_empSet2.IsEOF())) {
            AfxMessageBox(QStringLiteral("This employee no longer exists."), MB_OK | MB_ICONEXCLAMATION);
            ok = false;
        }
        m_bEmployeeMissing = !ok;
        if (ok) {
            BuildPages(true);
            OpenDesignedFieldSets();
            const CEmpSet& e = doc->m_empSet;
            SetCaption(e.m_empid, e.m_left, e.m_Surname, e.m_Firstname, false);
        }
    }
    if (ok) {
        doc->UpdateAllViews(nullptr);
        if (CPropertyPage* page = m_pSheet ? m_pSheet->GetActivePage() : nullptr; page && page->IsCreated())
            page->UpdateData(false);
    }
}

bool CEmpView::DecideRestricted() const
{
    const CEmpSet& e = GetDocument()->m_empSet;
    const CProfileSet* profile = userProfile();
    return !IsEmployeeVisibleToUser(e) || (profile && profile->m_Total == 1);
}

void CEmpView::BuildPages(bool existing)
{
    QByteArray layout;
    const bool userTabDesigned = CDynUserDef::LoadLayout(kUserTabTemplate, layout) && !layout.isEmpty();
    const CProfileSet* profile = userProfile();
    CEmpDoc* doc = GetDocument();

    m_bRestricted = existing && DecideRestricted();
    std::vector<CBasePage*> removed;
    for (const EmpPageRow& row : EmpPageTable::Rows()) {
        CBasePage*& slot = m_pages[size_t(row.page)];
        // A restricted employee shows the Main page alone; the other pages wait as they are.
        if (m_bRestricted && row.page != EmpPage::Main)
            continue;
        const bool wanted = EmpPageTable::IsBuilt(row.page, existing, profile, userTabDesigned);
        if (wanted && !slot) {
            slot = EmpPageTable::FactoryOf(row.page)();
            slot->setParent(this);
            slot->hide();
            if (row.page == EmpPage::UserTab)
                slot->SetCaption(CEmpPageBlank::TabTitle());
            if (auto* designable = dynamic_cast<CDynBasePage*>(slot)) {
                designable->SetOwnerSets(EmployeeDesignedFieldsSql(), &doc->m_dynSet1, Employee2DesignedFieldsSql(),
                                         &doc->m_dynSet2);
                // Typing into a designed field changes the employee as typing into any other.
                designable->Designer().m_onFieldEdited = [doc] { doc->SetModifiedFlag(true); };
            }
        } else if (!wanted && slot) {
            removed.push_back(slot);
            slot = nullptr;
        }
        if (slot && existing && row.windowAppliesReadOnly && EmpPageTable::RightOf(row.page, profile) == 2)
            slot->SetReadOnly();
    }

    std::vector<CBasePage*> shown;
    for (CBasePage* page : BuiltPages())
        if (!m_bRestricted || shown.empty())
            shown.push_back(page);
    RebuildSheet(shown, !existing);
    for (CBasePage* page : removed)
        delete page;
}

void CEmpView::RebuildSheet(const std::vector<CBasePage*>& pages, bool wizard)
{
    if (m_pSheet && m_pSheet->IsWizard() == wizard && m_pSheet->GetPageCount() == int(pages.size())) {
        bool same = true;
        for (int i = 0; same && i < int(pages.size()); ++i)
            same = m_pSheet->GetPage(i) == pages[size_t(i)];
        if (same)
            return;
    }
    int activeIndex = 0;
    if (m_pSheet) {
        activeIndex = qMax(0, m_pSheet->GetActiveIndex());
        // The pages keep what they hold; only the sheet that shows them is made again.
        for (CBasePage* page : m_pages)
            if (page && page->parentWidget() != this) {
                page->hide();
                page->setParent(this);
            }
        delete m_pSheet;
        m_pSheet = nullptr;
    }
    m_pSheet = new CPropertySheetEX(QString(), this, qMin(activeIndex, qMax(0, int(pages.size()) - 1)));
    if (wizard)
        m_pSheet->SetWizardMode();
    for (CBasePage* page : pages)
        m_pSheet->AddPage(page);
    m_pSheet->Create(this);
    m_pSheet->move(kSheetMargin, kSheetMargin);
    m_pSheet->adjustSize();
    setMinimumSize(sizeHint());
    updateGeometry();
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->ResizeToFitView(false);
    FitSheet();
}

void CEmpView::FitSheet()
{
    if (m_pSheet)
        m_pSheet->resize((size() - (sizeHint() - m_pSheet->sizeHint())).expandedTo(m_pSheet->sizeHint()));
}

void CEmpView::resizeEvent(QResizeEvent* event)
{
    CRecordView::resizeEvent(event);
    FitSheet();
}

QSize CEmpView::sizeHint() const
{
    if (!m_pSheet)
        return CRecordView::sizeHint();
    return m_pSheet->sizeHint() + QSize(2 * kSheetMargin + 8, 2 * kSheetMargin + 8);
}

bool CEmpView::ActivatePageByCaption(const QString& caption)
{
    if (!m_pSheet || caption.isEmpty())
        return false;
    for (int i = 0; i < m_pSheet->GetPageCount(); ++i)
        if (m_pSheet->GetPage(i)->GetCaption() == caption)
            return m_pSheet->SetActivePage(i);
    return false;
}

namespace {

// What the data offers to keep: its local files, or else its picture or text as a file of
// its own (which can be embedded but not linked to).
QList<DroppedDocument> droppedDocuments(const QMimeData* data)
{
    QList<DroppedDocument> dropped;
    for (const QUrl& url : data->urls()) {
        const QFileInfo info(url.toLocalFile());
        if (!url.isLocalFile() || !info.exists())
            continue;
        DroppedDocument document;
        document.file = info.filePath();
        document.linkAllowed = true;
        // A folder can be linked to, not kept whole; nor can a file past what a document holds.
        document.embedAllowed = info.isFile() && COleContainer::TooLarge(info.filePath(), info.size()).isEmpty();
        dropped << document;
    }
    if (!dropped.isEmpty())
        return dropped;
    DroppedDocument document;
    document.embedAllowed = true;
    if (data->hasImage()) {
        QBuffer buffer(&document.data);
        buffer.open(QIODevice::WriteOnly);
        qvariant_cast<QImage>(data->imageData()).save(&buffer, "PNG");
        document.name = QStringLiteral("Dropped picture.png");
    } else if (data->hasHtml()) {
        document.data = data->html().toUtf8();
        document.name = QStringLiteral("Dropped text.html");
    } else if (data->hasText()) {
        document.data = data->text().toUtf8();
        document.name = QStringLiteral("Dropped text.txt");
    }
    if (!document.data.isEmpty())
        dropped << document;
    return dropped;
}

} // namespace

bool CEmpView::DropDocuments(const QMimeData* data)
{
    CBasePage* page = GetPage(EmpPage::Documents);
    const EmpWindowHooks& hooks = GetEmpWindowHooks();
    if (!data || !page || !m_pSheet || m_pSheet->GetActivePage() != page || !hooks.dropDocument)
        return false;
    const QList<DroppedDocument> dropped = droppedDocuments(data);
    if (dropped.isEmpty()) {
        AfxMessageBox(QStringLiteral("You cannot link or embed this type of document."), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    bool stored = false;
    for (const DroppedDocument& document : dropped) {
        if (!document.linkAllowed)
            AfxMessageBox(QStringLiteral("You cannot link this type of document."), MB_OK | MB_ICONEXCLAMATION);
        else if (!document.embedAllowed)
            AfxMessageBox(QStringLiteral("You cannot embed this type of document."), MB_OK | MB_ICONEXCLAMATION);
        stored = hooks.dropDocument(page, document) || stored;
    }
    return stored;
}

void CEmpView::ShowDragMark(const QPoint& at)
{
    if (!m_dragMark) {
        m_dragMark = new QRubberBand(QRubberBand::Rectangle, this);
        m_dragMark->resize(2, 2);
    }
    if (m_dragMark->isVisible() && m_dragMark->pos() == at)
        return;
    m_dragMark->move(at);
    m_dragMark->raise();
    m_dragMark->show();
}

void CEmpView::HideDragMark()
{
    if (m_dragMark)
        m_dragMark->hide();
}

// Ctrl and Shift link, Ctrl copies, anything else moves, as the desktop's file managers do;
// whether the data can be kept is told when it is dropped.
void CEmpView::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void CEmpView::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!rect().contains(at)) {
        HideDragMark();
        event->ignore();
        return;
    }
    const Qt::KeyboardModifiers keys = event->modifiers();
    const bool control = keys & Qt::ControlModifier;
    const bool shift = keys & Qt::ShiftModifier;
    event->setDropAction(control && shift ? Qt::LinkAction : control ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
    ShowDragMark(at);
}

void CEmpView::dragLeaveEvent(QDragLeaveEvent* event)
{
    HideDragMark();
    event->accept();
}

void CEmpView::dropEvent(QDropEvent* event)
{
    HideDragMark();
    if (DropDocuments(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CEmpView::SetCaption(long empid, bool leaver, const QString& surname, const QString& forename,
                          bool shortCaption)
{
    const QString caption = shortCaption ? QStringLiteral("%1 - %2,%3").arg(empid).arg(surname, forename)
                                         : QStringLiteral("Employee Maintenance - %1 - %2,%3%4")
                                               .arg(empid)
                                               .arg(surname, forename,
                                                    leaver ? QStringLiteral(" - [LEFT]") : QString());
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->SetWindowText(caption);
    GetDocument()->SetTitle(caption);
}

void CEmpView::RefreshCaption(bool shortCaption)
{
    const CEmpSet& e = GetDocument()->m_empSet;
    SetCaption(e.m_empid, e.m_left, e.m_Surname, e.m_Firstname, shortCaption);
}

void CEmpView::OnSysCommand(unsigned nID)
{
    if (GetDocument()->IsNew())
        return;
    if (nID == SC_MINIMIZE)
        RefreshCaption(true);
    else if (nID == SC_RESTORE)
        RefreshCaption(false);
}

bool CEmpView::SaveRecord(bool save)
{
    CPropertyPage* page = m_pSheet ? m_pSheet->GetActivePage() : nullptr;
    if (!save)
        return !page || !page->IsCreated() || (page->UpdateData(false) && page->OnSetActive());

    CWaitCursor wait;
    if (page && page->IsCreated() && !page->UpdateData(true))
        return false;
    CEmpDoc* doc = GetDocument();
    const bool created = doc->IsNew();
    if (!UpdateRecord())
        return false;
    // Stored: nothing of it is left for a later close or exit to ask about.
    doc->SetModifiedFlag(false);
    if (created) {
        const long empid = doc->m_nEmpID;
        if (AfxMessageBox(QStringLiteral("Employee has been created successfully, do you wish to enter additional "
                                         "details for this employee?"),
                          MB_YESNO | MB_ICONINFORMATION) == IDYES)
            OpenEmployeeRecord(empid, -1);
        OnCloseButton(this);
    }
    return true;
}


void CEmpView::ShowRefusedControl(CBasePage* page, int control)
{
    QWidget* field = control ? page->GetDlgItem(control) : nullptr;
    if (!field || !m_pSheet || !m_pSheet->SetActivePage(page))
        return;
    field->setFocus();
}

bool CEmpView::UpdateRecord()
{
    CEmpDoc* doc = GetDocument();
    CEmpSet& employee = doc->m_empSet;
    CEmpSet2& employee2 = doc->m_empSet2;
    CDatabase* db = employee.m_pDatabase;
    // Every question first: the save then holds what it writes until it ends, and tells
    // the user what it refused only after its rollback.
    for (CBasePage* page : BuiltPages())
        if (auto* services = dynamic_cast<CEmpPageServices*>(page); services && !services->AskBeforeSave())
            return false;
    // The designed fields are checked with the record's own, before anything is written: a
    // refusal later would come with the record stored.
    for (CDynBasePage* designable : BuiltDesignablePages())
        if (!designable->CheckDesignedFields())
            return false;
    const bool writeDesigned = doc->IsNew() || m_bDesignedFieldsRead;
    const CMessagesAfterSave messagesAfter;
    if (!db || !BeginSave(*db))
        return false;
    // A row written before the refusal is back as it was, but its set took the written values
    // as the ones read: the next save would take the row for another user's change. Only
    // the rows written are read again, so that a change another user made to a row not
    // written yet is still caught. The pages keep what the user typed.
    bool employeeWritten = false;
    bool employee2Written = false;
    const auto abandon = [&] {
        if (db->InTransaction())
            db->Rollback();
        employee.CancelUpdate();
        employee2.CancelUpdate();
        // The designed sets are opened afresh by the next save.
        for (CDynODBC* designed : {&doc->m_dynSet1, &doc->m_dynSet2})
            if (designed->IsOpen())
                designed->CancelUpdate();
        if (doc->IsNew()) {
            doc->m_nEmpID = 0;
            return false;
        }
        for (auto [set, written] : {std::pair<CRecordset*, bool>{&employee, employeeWritten},
                                    std::pair<CRecordset*, bool>{&employee2, employee2Written}}) {
            if (!written)
                continue;
            try {
                set->Requery();
            } catch (const CDBException& e) {
                AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            }
        }
        return false;
    };
    try {
        if (!doc->IsNew()) {
            // Held before anything of his is read or written: another user's delete either
            // waits for this save or has removed him, and then nothing is stored.
            if (!HoldEmployee(*db, doc->m_nEmpID)) {
                AfxMessageBox(EmployeeDeletedMessage(), MB_OK | MB_ICONEXCLAMATION);
                return abandon();
            }
            employee.Edit();
            employee2.Edit();
        } else {
            CEmpPageServices* main = dynamic_cast<CEmpPageServices*>(GetPage(EmpPage::Main));
            long empid = main ? main->EmpValueOf(EmpValue::EmployeeId).toInt() : 0;
            // Inside the transaction, so that the id is the highest when the row goes in. An
            // id made up for an earlier, refused save is made up again: another user may
            // have taken it meanwhile.
            if (empid == 0 || empid == m_nGeneratedEmpId) {
                empid = NextEmployeeId(*db);
                m_nGeneratedEmpId = empid;
                if (main)
                    main->SetEmployeeId(empid);
            } else if (!HoldTypedEmployeeId(*db, empid)) {
                // A typed id is held as a made-up one is: another user's new employee then
                // reads his id after this one is stored, and is never refused for a key he
                // did not type. One of an employee deleted meanwhile is never given again.
                AfxMessageBox(DeletedEmployeeIdMessage(), MB_OK | MB_ICONEXCLAMATION);
                return abandon();
            }
            doc->m_nEmpID = empid;
            employee.AddNew();
            employee2.AddNew();
            employee.m_empid = empid;
            employee2.m_empid = empid;
            employee.m_left = false;
            employee.m_dateleft.clear();
            employee.m_leavereas.clear();
            employee.m_reemploy = false;
            employee.m_leavenotes.clear();
        }
        for (CBasePage* page : BuiltPages())
            if (auto* services = dynamic_cast<CEmpPageServices*>(page))
                if (const QString refusal = services->RefusalUnderHold(*db, doc->m_nEmpID); !refusal.isEmpty()) {
                    AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
                    abandon();
                    ShowRefusedControl(page, services->RefusedControl());
                    return false;
                }
        for (CBasePage* page : BuiltPages())
            page->PageToRecord();
        PauseBeforeWrite();
        employee.Update();
        employeeWritten = true;
        employee2.Update();
        employee2Written = true;
    } catch (const CDBException& e) {
        AfxMessageBox(e.isDuplicateKey() ? QStringLiteral("Record already exists.") : e.m_strError,
                      MB_OK | MB_ICONEXCLAMATION);
        return abandon();
    }
    // The applicant is linked in the same transaction, so a refused save links nothing.
    if (m_bFromApplicant && !CVRApplicantEmpIDset::SetEmpID(m_nApplicantID, doc->m_nEmpID))
        return abandon();
    // Designed fields that could not be read for this employee show no value of his: writing
    // them would put blanks or another employee's values into his row.
    if (writeDesigned && !WriteDesignedFields(*db))
        return abandon();
    if (writeDesigned)
        try {
            if (const QString refusal = DesignedManagerRefusal(*db, doc->m_nEmpID, employee.m_ReportsTo);
                !refusal.isEmpty()) {
                AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
                return abandon();
            }
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            return abandon();
        }
    if (!employee.CommitTrans())
        return abandon();
    // Stored: a save from here on edits him, and never adds him again.
    doc->m_strMode = QStringLiteral("OPEN");
    if (writeDesigned)
        for (CDynBasePage* designable : BuiltDesignablePages())
            designable->NoteDesignedFieldsStored();
    return true;
}

std::vector<CDynBasePage*> CEmpView::BuiltDesignablePages() const
{
    std::vector<CDynBasePage*> pages;
    for (CBasePage* page : BuiltPages())
        if (auto* designable = dynamic_cast<CDynBasePage*>(page); designable && designable->IsCreated())
            pages.push_back(designable);
    return pages;
}

bool CEmpView::WriteDesignedFields(CDatabase& db)
{
    // Read inside the save's transaction, on its connection: the rows just written (a new
    // employee's first) are the ones the designed fields go into.
    CEmpDoc* doc = GetDocument();
    const long empid = doc->m_nEmpID;
    CDynODBC& designed1 = doc->m_dynSet1;
    CDynODBC& designed2 = doc->m_dynSet2;
    try {
        for (auto [set, sql] : {std::pair{&designed1, EmployeeDesignedFieldsSql(empid)},
                                std::pair{&designed2, Employee2DesignedFieldsSql(empid)}}) {
            set->Close();
            set->m_pDatabase = &db;
            set->SetSQL(sql);
            set->SetRowCondition(QStringLiteral("[empid] = %1").arg(empid));
            set->Open(CRecordset::dynaset, QString(), CRecordset::none);
            if (set->IsEOF()) {
                AfxMessageBox(QStringLiteral("The employee's designed fields could not be read."),
                              MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
        }
        designed1.Edit();
        designed2.Edit();
        for (CDynBasePage* designable : BuiltDesignablePages())
            if (!designable->UpdateDesignedFields(true, true))
                return false;
        PauseBeforeWrite();
        designed2.Update();
        designed1.Update();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_bDesignedFieldsRead = true;
    return true;
}

QString CEmpView::DesignedManagerRefusal(CDatabase& db, long empid, long written)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT [ReportsTo] FROM [Employee] WHERE [empid] = ?")));
    st.bindParameters({qlonglong(empid)});
    st.execute();
    const long manager = st.fetch() ? st.getText(1).toLong() : 0;
    st.closeCursor();
    // The record's own manager was checked by its page.
    if (manager == 0 || manager == written)
        return {};
    if (manager == empid)
        return QStringLiteral(
            "Invalid employee ID. Employee cannot report to themselves. Enter 0 or a valid employee ID.");
    if (!FindCodeHeld(db, QStringLiteral("[Employee]"), QStringLiteral("[empid]"), qlonglong(manager)))
        return QStringLiteral("Invalid employee ID. Employee ID does not exist. Enter 0 or a valid employee ID.");
    return {};
}

void CEmpView::OpenDesignedFieldSets()
{
    CEmpDoc* doc = GetDocument();
    bool read = true;
    for (auto [set, sql] : {std::pair{&doc->m_dynSet1, EmployeeDesignedFieldsSql(doc->m_nEmpID)},
                            std::pair{&doc->m_dynSet2, Employee2DesignedFieldsSql(doc->m_nEmpID)}}) {
        set->Close();
        set->m_pDatabase = CKybApp::instance()->GetDatabase(false);
        set->SetSQL(sql);
        read = OpenSet(QString(), set) && !set->IsEOF() && read;
    }
    m_bDesignedFieldsRead = read;
    for (CBasePage* page : BuiltPages())
        page->RecordToPage(doc);
    // A page shown for an earlier employee still holds that employee's designed fields, and
    // not every page reloads them with its own fields: the save would write them here.
    if (read)
        for (CBasePage* page : BuiltPages())
            if (auto* designable = dynamic_cast<CDynBasePage*>(page); designable && designable->IsCreated())
                designable->ReadDesignedFields();
}

void CEmpView::MoveRecord(const QString& direction)
{
    const bool forward = direction == QLatin1String(">") || direction == QLatin1String(">>");
    if ((forward && m_bOnLast) || (!forward && m_bOnFirst))
        return;
    CWaitCursor wait;
    CEmpDoc* doc = GetDocument();
    doc->CloseDocumentRow();
    // With nothing to save, the window of an employee another user has deleted moves on as
    // from any other; a change typed for him is refused by the save, and the window stays.
    const bool gone = m_bEmployeeMissing ||
                      (!doc->IsModified() &&
                       !queryEmpId(QStringLiteral("SELECT [empid] AS [Total] FROM [Employee] WHERE [empid] = %1")
                                       .arg(doc->m_nEmpID)));
    if (!gone && !SaveRecord(true))
        return;

    const long from = doc->m_nEmpID;
    std::optional<long> found;
    if (direction == QLatin1String(">") || direction == QLatin1String("<"))
        found = neighbour(from, direction == QLatin1String(">"));
    else
        found = queryEmpId(direction == QLatin1String("<<") ? QStringLiteral("SELECT MIN([empid]) AS [Total] FROM [Employee]")
                                                             : QStringLiteral("SELECT MAX([empid]) AS [Total] FROM [Employee]"));
    if (!found) {
        // Every employee that way has gone since the command was offered.
        AfxMessageBox(QStringLiteral("There is no other employee in that direction."), MB_OK | MB_ICONINFORMATION);
        (forward ? m_bOnLast : m_bOnFirst) = true;
        return;
    }
    const long target = *found;

    if (CEmpDoc* other = FindOpenEmployeeDoc(target)) {
        ActivateDocumentView(other);
        doc->SetModifiedFlag(false);
        OnCloseButton(this);
        return;
    }
    CEmpSet& employee = doc->m_empSet;
    CEmpSet2& employee2 = doc->m_empSet2;
    employee.Close();
    employee2.Close();
    if (!OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] = %1").arg(target), &employee) ||
        !OpenSet(QStringLiteral("[Employee2] WHERE [Employee2].[empid] = %1").arg(target), &employee2))
        return;
    m_bOnLast = !neighbour(target, true);
    m_bOnFirst = !neighbour(target, false);
    doc->m_nEmpID = target;
    m_bEmployeeMissing = employee.IsEOF() || employee2.IsEOF();
    if (m_bEmployeeMissing) {
        // The pages keep the employee shown before; the window can only move on or close.
        AfxMessageBox(QStringLiteral("This employee no longer exists."), MB_OK | MB_ICONEXCLAMATION);
        RekeyEmployeeRecord(from, target);
        doc->SetModifiedFlag(false);
        return;
    }
    BuildPages(true);
    OpenDesignedFieldSets();
    SaveRecord(false);
    RekeyEmployeeRecord(from, target);
    RefreshCaption(false);
    doc->SetModifiedFlag(false);
}

void CEmpView::CopyApplicant(long applicantId)
{
    CVRApplicantSet applicants;
    if (!OpenSet(QStringLiteral("[Applicant] WHERE [ApplicantID] = %1").arg(applicantId), &applicants,
                 CRecordset::forwardOnly, CRecordset::readOnly) ||
        applicants.IsEOF())
        return;
    const CVRApplicant applicant = applicants.GetApplicant();
    CVRVacancySet vacancies;
    CVRVacancy vacancy;
    vacancies.m_params = {applicant.VacancyRef};
    if (OpenSet(QStringLiteral("[Vacancy] WHERE [VacancyRef] = ?"), &vacancies, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !vacancies.IsEOF())
        vacancy = vacancies.GetVacancy();
    for (CBasePage* page : BuiltPages())
        page->CopyFromApplicant(applicant, vacancy);
}

void CEmpView::OnSave()
{
    if (!CommandEnabled(ID_FILE_SAVE))
        return;
    CEmpDoc* doc = GetDocument();
    doc->CloseDocumentRow();
    const bool wasNew = doc->IsNew();
    if (!SaveRecord(true))
        return;
    doc->SetModifiedFlag(false);
    // A new employee's window has closed itself.
    if (!wasNew)
        OnCloseButton(this);
}

void CEmpView::OnDeleteEmployee()
{
    if (!CommandEnabled(ID_DELETE_EMPLOYEE))
        return;
    CEmpDoc* doc = GetDocument();
    const long empid = doc->m_nEmpID;
    const EmpDeleteHooks& hooks = GetEmpDeleteHooks();
    if (hooks.hasOpenDelegatePlace && hooks.hasOpenDelegatePlace(empid)) {
        AfxMessageBox(LoadResString(IDS_DELEGATE_PLACE_OPEN));
        return;
    }
    // The places the user is asked about: the delete, under its hold, refuses one booked
    // since.
    QList<long> placesAsked;
    try {
        if (hooks.coursePlaces)
            placesAsked = hooks.coursePlaces(empid);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Are you sure you want to permanently delete employee - ") +
                          doc->m_empSet.m_Firstname + QLatin1Char(' ') + doc->m_empSet.m_Surname,
                      MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    if (CEmpDoc::HasReportees(empid, true))
        AfxMessageBox(LoadResString(IDS_HAS_REPORTEES));
    if (doc->DeleteEmployee(&placesAsked))
        OnCloseButton(this);
}
