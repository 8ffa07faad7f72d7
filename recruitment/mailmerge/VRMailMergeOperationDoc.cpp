#include "VRMailMergeOperationDoc.h"

#include "DBException.h"
#include "Database.h"
#include "DocTemplate.h"
#include "DocumentEditor.h"
#include "DocumentRow.h"
#include "EmployeeMergeFile.h"
#include "KybApp.h"
#include "MergeDocument.h"
#include "MergeThread.h"
#include "MessageBox.h"
#include "OfficeSuite.h"
#include "OleContainer.h"
#include "OwnDatabaseFiles.h"
#include "RecruitmentRules.h"
#include "RegularFile.h"
#include "RulesPatterns.h"
#include "RecruitmentViews.h"
#include "SavedFile.h"
#include "TemporaryFiles.h"
#include "VRApplicant.h"
#include "VRMergeDataFile.h"
#include "VRTransaction.h"
#include "VRVacancy.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

// The letters' fields in file order: the name templates are bound to, and the value.
using VRApplicantText = QString CVRApplicant::*;
struct VRMergeTextField
{
    const char* name;
    VRApplicantText member;
    CVRMergeDataFile::Kind kind;
};

constexpr auto kVRText = CVRMergeDataFile::Text;
constexpr auto kVRDate = CVRMergeDataFile::Date;

const VRMergeTextField kVRAddressFields[] = {
    {"Address 1", &CVRApplicant::Address1, kVRText},
    {"Address 2", &CVRApplicant::Address2, kVRText},
    {"Address 3", &CVRApplicant::Address3, kVRText},
    {"Address 4", &CVRApplicant::Address4, kVRText},
    {"Address 5", &CVRApplicant::Address5, kVRText},
    {"Postcode", &CVRApplicant::Postcode, kVRText},
    {"Work Email", &CVRApplicant::WorkEmail, kVRText},
    {"Home Email", &CVRApplicant::HomeEmail, kVRText},
    {"Event 1 Date", &CVRApplicant::Event1Date, kVRDate},
    {"Event 1 Time", &CVRApplicant::Event1Time, kVRText},
    {"Event 1 Type", &CVRApplicant::Event1Type, kVRText},
    {"Event 1 Location", &CVRApplicant::Event1Location, kVRText},
    {"Event 1 Participants", &CVRApplicant::Event1Participants, kVRText},
    {"Event 2 Date", &CVRApplicant::Event2Date, kVRDate},
    {"Event 2 Time", &CVRApplicant::Event2Time, kVRText},
    {"Event 2 Type", &CVRApplicant::Event2Type, kVRText},
    {"Event 2 Location", &CVRApplicant::Event2Location, kVRText},
    {"Event 2 Participants", &CVRApplicant::Event2Participants, kVRText},
    {"Event 3 Date", &CVRApplicant::Event3Date, kVRDate},
    {"Event 3 Time", &CVRApplicant::Event3Time, kVRText},
    {"Event 3 Type", &CVRApplicant::Event3Type, kVRText},
    {"Event 3 Location", &CVRApplicant::Event3Location, kVRText},
    {"Event 3 Participants", &CVRApplicant::Event3Participants, kVRText},
    {"Event 4 Date", &CVRApplicant::Event4Date, kVRDate},
    {"Event 4 Time", &CVRApplicant::Event4Time, kVRText},
    {"Event 4 Type", &CVRApplicant::Event4Type, kVRText},
    {"Event 4 Location", &CVRApplicant::Event4Location, kVRText},
    {"Event 4 Participants", &CVRApplicant::Event4Participants, kVRText},
    {"Reference 1 Surname", &CVRApplicant::Ref1Surname, kVRText},
    {"Reference 1 Forenames", &CVRApplicant::Ref1Forenames, kVRText},
    {"Reference 1 Title", &CVRApplicant::Ref1Title, kVRText},
    {"Reference 1 Position", &CVRApplicant::Ref1Position, kVRText},
    {"Reference 1 Organisation", &CVRApplicant::Ref1Organisation, kVRText},
    {"Reference 1 Address 1", &CVRApplicant::Ref1Address1, kVRText},
    {"Reference 1 Address 2", &CVRApplicant::Ref1Address2, kVRText},
    {"Reference 1 Address 3", &CVRApplicant::Ref1Address3, kVRText},
    {"Reference 1 Address 4", &CVRApplicant::Ref1Address4, kVRText},
    {"Reference 1 Address 5", &CVRApplicant::Ref1Address5, kVRText},
    {"Reference 1 Postcode", &CVRApplicant::Ref1Postcode, kVRText},
    {"Reference 2 Surname", &CVRApplicant::Ref2Surname, kVRText},
    {"Reference 2 Forenames", &CVRApplicant::Ref2Forenames, kVRText},
    {"Reference 2 Title", &CVRApplicant::Ref2Title, kVRText},
    {"Reference 2 Position", &CVRApplicant::Ref2Position, kVRText},
    {"Reference 2 Organisation", &CVRApplicant::Ref2Organisation, kVRText},
    {"Reference 2 Address 1", &CVRApplicant::Ref2Address1, kVRText},
    {"Reference 2 Address 2", &CVRApplicant::Ref2Address2, kVRText},
    {"Reference 2 Address 3", &CVRApplicant::Ref2Address3, kVRText},
    {"Reference 2 Address 4", &CVRApplicant::Ref2Address4, kVRText},
    {"Reference 2 Address 5", &CVRApplicant::Ref2Address5, kVRText},
    {"Reference 2 Postcode", &CVRApplicant::Ref2Postcode, kVRText},
};

const QString kVRMergeFailed = QStringLiteral("Failed to create mail merge documents.");

// The template file of a stored document: its first item that is an OpenDocument text or an
// Office Open XML document, written into the folder. Empty when it holds none, or when the file
// could not be written: then reason receives the file and the system's reason.
QString WriteVRTemplateFile(const QByteArray& stored, const QString& folder, QString& reason)
{
    COleContainer container;
    if (!container.Read(stored))
        return QString();
    for (const COleItem& item : container.items) {
        const QString source = item.kind == COleItem::Linked ? item.path : item.name;
        const QString suffix = QFileInfo(source).suffix().toLower();
        if (suffix != QLatin1String("odt") && suffix != QLatin1String("docx"))
            continue;
        QByteArray bytes = item.data;
        if (item.kind == COleItem::Linked) {
            if (RefuseOwnDatabaseFile(item.path))
                continue;
            QFile linked;
            if (!RegularFile::Open(linked, item.path))
                continue;
            bytes = linked.readAll();
        }
        const QString path = QDir(folder).filePath(QStringLiteral("Template.") + suffix);
        return CSavedFile::WriteWhole(path, bytes, &reason) ? path : QString();
    }
    return QString();
}

} // namespace

CVRMailMergeOperationDoc::CVRMailMergeOperationDoc() = default;

CVRMailMergeOperationDoc::~CVRMailMergeOperationDoc()
{
    Release();
}

CVRMailMergeOperationDoc* CVRMailMergeOperationDoc::StartOperation(const QList<CVRMailMergeItem>& items)
{
    CKybApp* app = CKybApp::instance();
    CDocTemplate* docTemplate =
        app ? app->GetDocTemplate(QStringLiteral("CVRMailMergeOperationView")) : nullptr;
    auto* doc =
        docTemplate ? dynamic_cast<CVRMailMergeOperationDoc*>(docTemplate->OpenDocumentFile()) : nullptr;
    if (!doc)
        return nullptr;
    doc->ClearItems();
    for (const CVRMailMergeItem& item : items)
        doc->AddItem(item);
    doc->UpdateAllViews(nullptr, 0);
    return doc;
}

bool CVRMailMergeOperationDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    CKybApp* app = CKybApp::instance();
    if (!app)
        return true;
    std::vector<CDocument*> modified;
    for (const char* view : {"CVRApplicantView", "CVRVacancyView"})
        if (CDocTemplate* docTemplate = app->GetDocTemplate(QString::fromLatin1(view)))
            for (CDocument* doc : docTemplate->GetDocuments())
                if (doc->IsModified())
                    modified.push_back(doc);
    if (modified.empty())
        return true;
    const int answer = AfxMessageBox(
        QStringLiteral(
            "You have unsaved data.\nIf you do not save it first, the mail merge may not produce the results "
            "you intended.\n\nDo you want to save the data now?"),
        MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES)
        for (CDocument* doc : modified)
            if (!doc->OnSaveDocument(doc->GetPathName()))
                return false;
    return true;
}

void CVRMailMergeOperationDoc::OnCloseDocument()
{
    Release();
    if (m_bFinished) {
        CWaitCursor wait;
        MarkItems();
        UpdateRecruitmentViews(nullptr);
    }
    CDocument::OnCloseDocument();
}

bool CVRMailMergeOperationDoc::CanCloseFrame(CMDIChildWnd* frame)
{
    if (!CDocument::CanCloseFrame(frame))
        return false;
    // Closing the window closes the operation through its own close, which marks the
    // letters after a Finish; that close takes the frame with it.
    OnCloseDocument();
    return false;
}

void CVRMailMergeOperationDoc::ClearItems()
{
    m_strTemplateName.clear();
    m_nItems = 0;
    m_items.clear();
}

void CVRMailMergeOperationDoc::AddItem(const CVRMailMergeItem& item)
{
    if (m_items.isEmpty())
        m_strTemplateName = item.TemplateName;
    m_items.append(item);
    ++m_nItems;
}

void CVRMailMergeOperationDoc::WriteMergeRecord(CVRMergeDataFile& file, const CVRApplicant& applicant,
                                                const CVRVacancy& vacancy)
{
    file.WriteNumber(QStringLiteral("Applicant ID"), applicant.ApplicantID);
    file.WriteField(QStringLiteral("Vacancy Reference"), applicant.VacancyRef);
    file.WriteField(QStringLiteral("Vacancy Post"), applicant.Post);
    file.WriteField(QStringLiteral("Title"), applicant.Title);
    file.WriteField(QStringLiteral("Surname"), applicant.Surname);
    file.WriteField(QStringLiteral("Forename"), applicant.Forename);
    file.WriteField(QStringLiteral("Other Names"), applicant.OtherNames);
    file.WriteField(QStringLiteral("Known As"), applicant.KnownAs);
    file.WriteField(QStringLiteral("Enquiry Date"), applicant.EnquiryDate, CVRMergeDataFile::Date);
    file.WriteField(QStringLiteral("Vacancy Closing Date"), vacancy.ClosingDate, CVRMergeDataFile::Date);
    for (const VRMergeTextField& field : kVRAddressFields)
        file.WriteField(QString::fromLatin1(field.name), applicant.*field.member, field.kind);
    file.EndRecord();
}

bool CVRMailMergeOperationDoc::WriteMergeFile(const QString& path, bool realData, QString* reason)
{
    m_written.clear();
    m_notWaiting.clear();
    CVRMergeDataFile file;
    const auto failed = [&] {
        if (reason)
            *reason = file.Reason();
        return false;
    };
    if (!file.Open(path))
        return failed();
    file.SetHeaderMode(true);
    WriteMergeRecord(file, CVRApplicant(), CVRVacancy());
    file.SetHeaderMode(false);
    if (realData) {
        CRecruitmentRules rules;
        QStringList applicants;
        for (const CVRMailMergeItem& item : m_items)
            applicants << QString::number(item.ApplicantID);
        // Read again under the applicants' holds, each letter by its action and the applicant
        // the queue read: a letter another user produced or deleted since is no longer
        // waiting and is not sent twice, and a newer letter that has its action's id is
        // another applicant's, never merged for this one.
        const bool read = CVRTransaction::Run([&] {
            if (CDatabase* db = VRRules::Connection(); db && !applicants.isEmpty())
                HoldApplicants(*db, QStringLiteral("[Applicant].[ApplicantID] IN (%1)")
                                        .arg(applicants.join(QStringLiteral(", "))));
            for (const CVRMailMergeItem& item : m_items) {
                CVRApplicantAction action;
                if (!rules.LoadApplicantAction(item.ActionID, item.ApplicantID, action) || !action.TemplateAttached ||
                    !action.NeedToGenerate) {
                    m_notWaiting << LetterName(item);
                    continue;
                }
                CVRApplicant applicant;
                CVRVacancy vacancy;
                // A letter whose applicant or vacancy is gone is left out and stays queued;
                // the letters after it are merged as usual.
                if (!rules.FindApplicant(item.ApplicantID, applicant) ||
                    !rules.FindVacancy(applicant.VacancyRef, vacancy))
                    continue;
                WriteMergeRecord(file, applicant, vacancy);
                m_written.insert(item.ActionID);
            }
            return true;
        });
        if (!read) {
            file.Close();
            return false;
        }
    } else {
        const long count = file.GetFieldCount();
        for (long i = 0; i < count; ++i)
            file.WriteField(QString(), QStringLiteral("XXXXX"));
        file.EndRecord();
    }
    return file.Close() || failed();
}

bool CVRMailMergeOperationDoc::Produce()
{
    m_bPrintCancelled = false;
    if (m_items.isEmpty())
        return false;
    Release();
    try {
        QTemporaryFile temp(TemporaryFiles::Template(QStringLiteral("applicants-XXXXXX.txt")));
        temp.setAutoRemove(false);
        if (!temp.open())
            return false;
        m_strDataFilePath = temp.fileName();
        temp.close();
        QString reason;
        if (!WriteMergeFile(m_strDataFilePath, true, &reason)) {
            AfxMessageBox(CSavedFile::Message(QStringLiteral("Cannot create the merge file."), reason),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (!MergeTemplate())
            return false;
    } catch (const CDBException&) {
        return false;
    }
    ReportLeftOut();
    return ShowOrPrint();
}

bool CVRMailMergeOperationDoc::MergeTemplate()
{
    CKybApp* app = CKybApp::instance();
    CDatabase* db = app ? app->GetDatabase(false) : nullptr;
    if (!db)
        return false;
    const CDocumentRow row(QStringLiteral("[VRStdDoc]"), QStringLiteral("[Document]"),
                           {{QStringLiteral("[Description]"), m_strTemplateName}});
    const std::optional<QByteArray> stored = row.ReadDocument(*db);
    if (!stored)
        return false;
    m_workFolder = std::make_unique<QTemporaryDir>(TemporaryFiles::Template(QStringLiteral("letters-XXXXXX")));
    if (!m_workFolder->isValid())
        return false;
    QString reason;
    const QString templatePath = WriteVRTemplateFile(*stored, m_workFolder->path(), reason);
    if (!reason.isEmpty()) {
        AfxMessageBox(CSavedFile::Message(QStringLiteral("The letter template could not be written."), reason),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (templatePath.isEmpty()) {
        AfxMessageBox(
            QStringLiteral("The standard document \"%1\" holds no OpenDocument (.odt) or Word (.docx) "
                           "letter to merge.")
                .arg(m_strTemplateName),
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    QStringList names;
    QList<QStringList> records;
    if (!CMergeDocument::ReadDataFile(m_strDataFilePath, names, records))
        return false;
    const QString merged =
        QDir(m_workFolder->path()).filePath(QStringLiteral("Mail Merge.") + QFileInfo(templatePath).suffix());
    const QString error = CMergeDocument::Merge(templatePath, names, records, merged);
    if (!error.isEmpty()) {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_strMergedPath = merged;
    m_nMergedLetters = int(records.size());
    return true;
}

QStringList CVRMailMergeOperationDoc::PrintCommand()
{
    return CMergeThread::PrintCommand();
}

bool CVRMailMergeOperationDoc::ShowOrPrint()
{
    QStringList command;
    QString file = m_strMergedPath;
    if (m_bPrintDirectly) {
        QString error;
        file = OfficeSuite::ConvertToPdfShowingProgress(QApplication::activeWindow(), m_strMergedPath,
                                                        m_workFolder->path(), error, m_nMergedLetters);
        if (file.isEmpty()) {
            // A Cancel of the conversion prints nothing, and says nothing more.
            m_bPrintCancelled = error.isEmpty();
            if (!m_bPrintCancelled)
                AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        command = PrintCommand();
    } else {
        // The letters for review outlive the window, which may close before the application
        // has read them: they go with the program's other temporary files, at its end.
        QTemporaryFile review(TemporaryFiles::Template(QStringLiteral("Mail Merge XXXXXX.") + QFileInfo(file).suffix()));
        review.setAutoRemove(false);
        if (!review.open())
            return false;
        review.close();
        file = review.fileName();
        QFile merged(m_strMergedPath);
        QString reason;
        // The application is never opened on letters cut short.
        if (!merged.open(QIODevice::ReadOnly) || !CSavedFile::WriteWhole(file, merged.readAll(), &reason)) {
            QFile::remove(file);
            AfxMessageBox(CSavedFile::Message(QStringLiteral("The merged letters could not be written."),
                                              reason.isEmpty() ? merged.errorString() : reason),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        m_strReviewPath = file;
        command = CDocumentEditor::OpenerCommand();
    }
    if (command.isEmpty())
        return false;
    const QString program = command.takeFirst();
    command << file;
    if (!m_bPrintDirectly) {
        // The desktop's opener may stay until the application it started ends: the window
        // does not wait for it.
        if (QProcess::startDetached(program, command))
            return true;
        AfxMessageBox(QStringLiteral("The merged letters could not be opened with \"%1\".").arg(program),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The print command returns once the job is queued.
    QProcess process;
    process.start(program, command);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        AfxMessageBox(QStringLiteral("The merged letters could not be printed with \"%1\".").arg(program),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CVRMailMergeOperationDoc::ReportLeftOut() const
{
    ReportNotWaiting(QStringLiteral("not produced"));
    QStringList left;
    for (const CVRMailMergeItem& item : m_items)
        if (!m_written.contains(item.ActionID) && !m_notWaiting.contains(LetterName(item)))
            left << QString::number(item.ApplicantID);
    if (left.isEmpty())
        return;
    AfxMessageBox(
        QStringLiteral("The letters of these applicants were not produced, because an applicant or its "
                       "vacancy could not be found: %1.\nThey stay in the mail merge queue.")
            .arg(left.join(QStringLiteral(", "))),
        MB_OK | MB_ICONEXCLAMATION);
}

void CVRMailMergeOperationDoc::Release()
{
    m_workFolder.reset();
    m_strMergedPath.clear();
    // Only its name is forgotten: the copy for review stays for the application until the
    // program ends.
    m_strReviewPath.clear();
    if (!m_strDataFilePath.isEmpty()) {
        QFile::remove(m_strDataFilePath);
        m_strDataFilePath.clear();
    }
}

void CVRMailMergeOperationDoc::MarkItems()
{
    CRecruitmentRules rules;
    m_notWaiting.clear();
    for (const CVRMailMergeItem& item : m_items) {
        if (item.ActionID < 0 || !m_written.contains(item.ActionID))
            continue;
        // Each letter under its applicant's hold; only a letter still waiting is marked, so
        // one another user produced meanwhile is produced once.
        // A refusal (shown) leaves that letter as it stands; the others are marked.
        bool waiting = true;
        if (!CVRTransaction::Run([&] {
                VRRules::HoldApplicantOrRefuse(item.ApplicantID);
                waiting = rules.SetLetterState(item.ActionID, item.ApplicantID, m_bMarkProduced ? 1 : 0);
                return true;
            }))
            continue;
        if (!waiting)
            m_notWaiting << LetterName(item);
    }
    ReportNotWaiting(QStringLiteral("not marked"));
}

QString CVRMailMergeOperationDoc::LetterName(const CVRMailMergeItem& item)
{
    return QStringLiteral("applicant %1 (action %2)").arg(item.ApplicantID).arg(item.ActionID);
}

void CVRMailMergeOperationDoc::ReportNotWaiting(const QString& what) const
{
    if (m_notWaiting.isEmpty())
        return;
    AfxMessageBox(QStringLiteral("These letters were %1, because another user has produced or deleted them since they "
                                 "were chosen: %2.")
                      .arg(what, m_notWaiting.join(QStringLiteral(", "))),
                  MB_OK | MB_ICONEXCLAMATION);
}

QString GetRecruitmentMergeFilePath()
{
    CKybApp* app = CKybApp::instance();
    CDatabase* db = app ? app->GetDatabase(false) : nullptr;
    return db ? QDir(MergeFileFolder(*db)).filePath(QStringLiteral("VRMerge.txt")) : QString();
}

bool WriteRecruitmentTemplateMergeFile(const QString& path, QString* reason)
{
    CVRMailMergeOperationDoc scratch;
    return scratch.WriteMergeFile(path, false, reason);
}
