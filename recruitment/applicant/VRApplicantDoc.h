#pragma once

#include "Document.h"
#include "RecruitmentRules.h"
#include "VRApplicant.h"
#include "VRFirstAction.h"

#include <functional>

class CVRApplicantView;

// The document of an applicant window: the applicant (and, for a new one, the first action
// added with it), written through the recruitment rules, whose applicant set keeps the row
// open until the window closes. A stored applicant's path is "APP" and its id.
class CVRApplicantDoc : public CDocument
{
public:
    CVRApplicantDoc();

    enum : int
    {
        ID_FILE_SAVE = 32796,
        ID_FILE_CANCEL = 32797,
        ID_DELETE_APPLICANT = 32977,
    };

    CVRApplicant m_applicant;
    CVRFirstAction m_firstAction;
    bool m_bNewApplicant = false;
    bool m_bFinishReached = false;
    bool m_bAdded = false;
    CRecruitmentRules m_rules;
    // The rejection reason stored when the window last read it: a reason in the record that
    // is still this one was not chosen by the user, and the save keeps the stored reason.
    QString m_storedRejectionReason;

    // What the next new applicant starts with: the vacancy (taken once) and the first action
    // of the last applicant saved.
    static QString NextVacancyRef;
    static QString LastFirstAction;
    static void SetNextVacancyRef(const QString& ref) { NextVacancyRef = ref; }

    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path = QString()) override;
    void OnCloseDocument() override;
    bool SaveModified() override;

    // Adds the applicant (with its first action) or rewrites its row; false, with the
    // database's reason shown, when refused.
    bool WriteApplicant();
    // True when nothing changed or the user agrees to lose the changes.
    bool ConfirmCancel();

    CVRApplicantView* GetApplicantView() const;
    // What the New Applicant dialog offers after the save of a new applicant; a test answers
    // it (0 extra details, 1 another applicant, 2 stop, -1 Cancel).
    static void SetNextStepHook(std::function<int(const QString& message)> hook);

private:
    void OnFileSave();
    void OnFileCancel();
    void OnDeleteApplicant();
    QString FullName() const;
    void CloseWindow();
};
