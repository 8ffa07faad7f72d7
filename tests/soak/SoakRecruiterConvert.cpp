#include "SoakRecruiter.h"

#include "DocTemplate.h"
#include "EmpDoc.h"
#include "EmpPage4.h"
#include "EmpView.h"
#include "KybApp.h"
#include "MaskedEdit.h"
#include "PropertySheetEX.h"
#include "RecruitmentViews.h"
#include "SoakThrows.h"
#include "VRApplicantDoc.h"
#include "VRApplicantView.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QPushButton>

// The applicant's window, opened as the recruiter opens it; null when it did not open.
CVRApplicantView* SoakRecruiter::OpenApplicant(CKybApp& app, long applicant)
{
    CDocTemplate* applicants = app.GetDocTemplate(QStringLiteral("CVRApplicantView"));
    if (applicants && OpenApplicantWindow(applicant))
        for (CDocument* doc : applicants->GetDocuments())
            if (doc->GetPathName() == QStringLiteral("APP%1").arg(applicant))
                return static_cast<CVRApplicantDoc*>(doc)->GetApplicantView();
    return nullptr;
}

// An applicant made an employee from his window, as the officer does: Ctrl+N answered Yes
// saves the applicant and opens the employee's wizard filled from him; the day employed typed
// on the Work page, on through the pages, Finish. The lowest of the company's applicants not
// yet made employees (the recruiters' own carry a tag longer than the window's forename; one
// whose wizard refused to go on is passed over), so that two conversions that meet in time are
// of the same person. Logged with the applicant ("id forename", ids
// being made again after a delete) and the employee the save stored.
void SoakRecruiter::Convert(CKybApp& app)
{
    QStringList names;
    QList<long> open = Ids(QStringLiteral("SELECT [ApplicantID], [ApplicantID], [Forename] FROM [Applicant] WHERE "
                                          "([EmpID] IS NULL OR [EmpID] = 0) AND [Surname] NOT LIKE 'Soak%' "
                                          "ORDER BY [ApplicantID]"),
                           &names);
    for (qsizetype i = open.size() - 1; i >= 0; --i)
        if (m_passedOver.contains(open.at(i))) {
            open.removeAt(i);
            names.removeAt(i);
        }
    const long applicant = open.value(0);
    if (applicant == 0)
        return;
    SoakEntry entry = NewEntry(QStringLiteral("recruit convert"));
    entry.empid = applicant;
    entry.person = names.value(0);
    const size_t thrown = SoakThrownCount();
    const auto done = [&](bool stored) {
        Finish(entry, thrown, stored);
        app.CloseAllDocuments(true);
        QCoreApplication::processEvents();
    };
    CDocTemplate* employees = app.GetDocTemplate(QStringLiteral("CEmpView"));
    CVRApplicantView* window = employees ? OpenApplicant(app, applicant) : nullptr;
    if (!window) {
        m_messages.prepend(QStringLiteral("(the applicant's window did not open)"));
        done(false);
        return;
    }
    m_converting = true;
    window->OnCmdMsg(CVRApplicantView::ID_NEW_EMPLOYEE, nullptr);
    m_converting = false;
    QCoreApplication::processEvents();
    CEmpDoc* doc = employees->GetDocuments().empty() ? nullptr : static_cast<CEmpDoc*>(employees->GetDocuments().front());
    CEmpView* record = doc ? doc->GetEmpView() : nullptr;
    if (!record) {
        m_messages.prepend(QStringLiteral("(the employee's wizard did not open)"));
        done(false);
        return;
    }
    // A page that refuses Next (the post has all the employees it may have) stops the officer:
    // that applicant is left alone for the rest of the run.
    CPropertySheetEX* sheet = record->GetSheet();
    const qsizetype asked = m_messages.size();
    const auto next = [this, sheet, asked, applicant] {
        QPushButton* b = sheet->GetButton(ID_WIZNEXT);
        const bool on = b && b->isEnabled() && !b->isHidden() && m_messages.size() == asked;
        if (on)
            b->click();
        QCoreApplication::processEvents();
        if (m_messages.size() != asked)
            m_passedOver.insert(applicant);
        return on;
    };
    for (int i = 0; i < int(EmpPage::Count) && sheet->GetActivePage() != record->GetPage(EmpPage::Work); ++i)
        next();
    if (sheet->GetActivePage() == record->GetPage(EmpPage::Work))
        qobject_cast<CMaskedEdit*>(record->GetPage(EmpPage::Work)->GetDlgItem(CEmpPage4::IDC_DATE_EMPLOYED))
            ->SetData(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    for (int i = 0; i < int(EmpPage::Count) && !sheet->GetButton(ID_WIZFINISH)->isVisible(); ++i)
        if (!next())
            break;
    if (m_messages.size() != asked) {
        done(false);
        return;
    }
    Pause(400); // the officer reads the wizard through
    QElapsedTimer wait;
    wait.start();
    m_converting = true;
    const bool stored = record->SaveRecord(true);
    m_converting = false;
    entry.waitMs = double(wait.nsecsElapsed()) / 1e6;
    if (stored)
        entry.from = QString::number(doc->m_nEmpID);
    done(stored);
}
