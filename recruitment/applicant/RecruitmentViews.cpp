#include "RecruitmentViews.h"

#include "ApplicantConversion.h"

#include "DocTemplate.h"
#include "Document.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "WaitCursor.h"

void UpdateRecruitmentViews(CView* sender)
{
    CKybApp* app = CKybApp::instance();
    if (!app)
        return;
    CWaitCursor wait;
    for (const char* name : {"CVRApplicantView", "CVRVacancyView", "CVRApplicantActionsDiaryView", "CVRMailMergeQueueView"})
        if (CDocTemplate* docTemplate = app->GetDocTemplate(QString::fromLatin1(name)))
            for (CDocument* doc : docTemplate->GetDocuments())
                doc->UpdateAllViews(sender, 100);
}

bool OpenApplicantWindow(long applicantId)
{
    CKybApp* app = CKybApp::instance();
    CDocTemplate* applicants = app ? app->GetDocTemplate(QStringLiteral("CVRApplicantView")) : nullptr;
    if (!applicants)
        return false;
    const QString key = QStringLiteral("APP%1").arg(applicantId);
    for (CDocument* doc : applicants->GetDocuments())
        if (doc->GetPathName() == key) {
            ActivateDocumentView(doc);
            return true;
        }
    return applicants->OpenDocumentFile(key) != nullptr;
}

namespace {
ApplicantConversion& VRConversionHooks()
{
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
