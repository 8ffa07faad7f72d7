/*
 * Finds recruitment windows through the document templates registered under their view class
 * names, then refreshes, activates, opens or closes them. A document's path serves as the key to
 * its window, so the text built here for opening must stay the same as the path the document
 * keeps. The conversion hooks live here too: they are stored once by the setter and read back by
 * reference.
 */
#include "RecruitmentViews.h"

#include "ApplicantConversion.h"

#include "DocTemplate.h"
#include "Document.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "VRApplicantDoc.h"
#include "WaitCursor.h"

void UpdateRecruitmentViews(CView* sender)
{
    CKybApp* app = CKybApp::instance();
    if (!app)
        return;
    CWaitCursor wait;
    // A name with no registered template is skipped, and the windows after it still get their
    // refresh.
    for (const char* name : {"CVRApplicantView", "CVRVacancyView", "CVRApplicantActionsDiaryView", "CVRMailMergeQueueView",
                             "CVRApplicantSearchView", "CVRVacancySearchView"})
        if (CDocTemplate* docTemplate = app->GetDocTemplate(QString::fromLatin1(name)))
            for (CDocument* doc : docTemplate->GetDocuments())
                doc->UpdateAllViews(sender, 100);
}

namespace {
// Brings forward the template's open window whose path is the key, or opens the key.
bool OpenOrActivate(const char* viewClass, const QString& key)
{
    CKybApp* app = CKybApp::instance();
    CDocTemplate* docTemplate = app ? app->GetDocTemplate(QString::fromLatin1(viewClass)) : nullptr;
    if (!docTemplate)
        return false;
    for (CDocument* doc : docTemplate->GetDocuments())
        if (doc->GetPathName() == key) {
            ActivateDocumentView(doc);
            return true;
        }
    return docTemplate->OpenDocumentFile(key) != nullptr;
}
} // namespace

bool OpenApplicantWindow(long applicantId)
{
    return OpenOrActivate("CVRApplicantView", QStringLiteral("APP%1").arg(applicantId));
}

bool OpenVacancyWindow(const QString& vacancyRef)
{
    return OpenOrActivate("CVRVacancyView", QStringLiteral("VAC ") + vacancyRef);
}

void CloseApplicantDocuments(const QString& vacancyRef)
{
    CKybApp* app = CKybApp::instance();
    CDocTemplate* docTemplate = app ? app->GetDocTemplate(QStringLiteral("CVRApplicantView")) : nullptr;
    if (!docTemplate)
        return;
    // The matches are gathered first because closing a document can take it out of the list being
    // walked.
    std::vector<CVRApplicantDoc*> closing;
    for (CDocument* doc : docTemplate->GetDocuments())
        if (auto* applicant = dynamic_cast<CVRApplicantDoc*>(doc); applicant && applicant->m_applicant.VacancyRef == vacancyRef)
            closing.push_back(applicant);
    for (CVRApplicantDoc* doc : closing)
        doc->OnCloseDocument();
}

namespace {
ApplicantConversion& VRConversionHooks()
{
    // Built on first use, so it exists whichever start-up code sets it first. A hook not yet set
    // is an empty std::function and must be tested before it is called.
    static ApplicantConversion hooks;
    return hooks;
}
} // namespace

void SetApplicantConversion(ApplicantConversion conversion)
{
    VRConversionHooks() = std::move(conversion);
}

const ApplicantConversion& GetApplicantConversion()
{
    return VRConversionHooks();
}
