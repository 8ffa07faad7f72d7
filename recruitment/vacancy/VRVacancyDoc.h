#pragma once

#include "Document.h"
#include "RecruitmentRules.h"
#include "VRVacancy.h"

class CVRVacancyView;

// The document of a vacancy window: the vacancy, written through the recruitment rules,
// whose vacancy set keeps the row open until the window closes. A stored vacancy's path is
// "VAC " and its reference.
class CVRVacancyDoc : public CDocument
{
public:
    CVRVacancyDoc();

    enum : int
    {
        ID_FILE_SAVE = 32796,
        ID_FILE_CANCEL = 32797,
        ID_DELETE_VACANCY = 32976,
    };

    CVRVacancy m_vacancy;
    bool m_bNewVacancy = false;
    bool m_bFinishReached = false;
    bool m_bSaved = false;
    CRecruitmentRules m_rules;

    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path = QString()) override;
    void OnCloseDocument() override;
    bool SaveModified() override;

    // Adds the vacancy or rewrites its row in one transaction, which checks the status rule
    // again against what is stored then; false, with the reason shown, when refused.
    bool SaveVacancy();
    // True when nothing changed or the user agrees to lose the changes.
    bool ConfirmCancel();

    CVRVacancyView* GetVacancyView() const;

private:
    void OnFileSave();
    void OnFileCancel();
    void OnDeleteVacancy();
    bool CommitViews(bool validate = true);
    void CloseWindow();
};
