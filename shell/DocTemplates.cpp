/*
 * Builds the templates through which the program opens its screens, from one constant table. Each
 * row joins a view's class name with a document class, a child frame class and a menu kind;
 * RegisterDocTemplates turns the rows into template objects and gives each to the application
 * twice, in table order and under the view's name. Document, frame and view are passed on as
 * factories, so this code creates no screen itself. A row without a view factory of its own is
 * looked up by name among the report views. DocTemplateViews reads the same table, so its names
 * follow the same order.
 */
#include "DocTemplates.h"

#include "AbsenceServices.h"
#include "AnalysisCode1List.h"
#include "AnalysisCode2List.h"
#include "BudgetHolderList.h"
#include "BudgetTypeList.h"
#include "BudgetYearList.h"
#include "ChartAgeView.h"
#include "ChartEthnicMixView.h"
#include "ChildFrame.h"
#include "ChildFrame3.h"
#include "ChildFrame4.h"
#include "ChildFrm2.h"
#include "CostTypeList.h"
#include "CourseActionDiaryView.h"
#include "CourseActionList.h"
#include "CourseDiaryView.h"
#include "CourseDoc.h"
#include "CourseSelectView.h"
#include "CourseView.h"
#include "DelegateActionDiaryView.h"
#include "DelegateActionList.h"
#include "DiaryAccessView.h"
#include "DiaryActionPersonnelView.h"
#include "DocList.h"
#include "StandardDocsView.h"
#include "DeptList.h"
#include "DocumentsServices.h"
#include "EARForm.h"
#include "EmpDoc.h"
#include "EmpSelectView.h"
#include "EmpView.h"
#include "EmployeeServices.h"
#include "HolProfileYearList.h"
#include "HolYearClose.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "LocList.h"
#include "MDIChildWnd.h"
#include "MainMenuDocTemplate.h"
#include "OpenEndedAbsenceListView.h"
#include "PayChange.h"
#include "PayChangeGrade.h"
#include "UpdateWizardDocumentsView.h"
#include "UpdateWizardHolidayView.h"
#include "UpdateWizardReportsToView.h"
#include "PayrollExport.h"
#include "PayrollImport.h"
#include "PayrollList.h"
#include "PersonnelActionList.h"
#include "PlaceDoc.h"
#include "PlaceView.h"
#include "PostList.h"
#include "ProfileList.h"
#include "QualLevelList.h"
#include "QualSubjectList.h"
#include "RepOrgPlus.h"
#include "RepPostOrg.h"
#include "RepresentationCharts.h"
#include "RepHol.h"
#include "RepHolidayCard.h"
#include "ReportViews.h"
#include "SalaryBandList.h"
#include "SalaryGradeList.h"
#include "ShiftList.h"
#include "StandardActionCourseList.h"
#include "StandardCourseList.h"
#include "StandardTrainingNeedList.h"
#include "TNAProfileList.h"
#include "TabView.h"
#include "TimelineView.h"
#include "TrainList.h"
#include "TrainingBudgetList.h"
#include "TrainingProviderList.h"
#include "TrainingServices.h"
#include "UserList.h"
#include "VRAnalysisCode1List.h"
#include "VRAnalysisCode2List.h"
#include "VRCostTypeList.h"
#include "VRActionList.h"
#include "VRApplicantDoc.h"
#include "VRApplicantView.h"
#include "VRVacancyDoc.h"
#include "VRVacancyView.h"
#include "VRApplicantActionsDiaryView.h"
#include "VRMailMergeOperationDoc.h"
#include "VRMailMergeOperationView.h"
#include "VRMailMergeQueueView.h"
#include "VRApplicantSearchView.h"
#include "VRVacancySearchView.h"
#include "VRProviderList.h"
#include "VRSourceList.h"
#include "VRRejectionReasonList.h"
#include "VRStandardDocsView.h"

#include <array>

namespace {

// The documents the screens are designed on.
enum class Doc
{
    // The table's usual document. A screen that needs no document class of its own takes this
    // value, and DocumentFactory answers it with CKybDoc through the default label.
    Kyb,
    // This value and the ones below it are used by one row each, that of the view built on the
    // document: Emp by CEmpView, Course by CCourseView, VRVacancy by CVRVacancyView and so on.
    Emp,
    Course,
    Place,
    VRApplicant,
    VRVacancy,
    VRMailMergeOperation
};

// The child frames: ordinary views, record and search windows, the personnel action diary,
// the documents update wizard, and the framework's plain frame of the charts.
enum class Frame
{
    // The usual choice, also for the VR applicant and vacancy views: they have documents of their
    // own but do not take the Record frame.
    Child,
    // Taken by CEmpView, CCourseView and CPlaceView, each with its own document, and by
    // CEmpSelectView and CCourseSelectView, which stay on the Kyb document. Frame and document are
    // therefore independent choices, and one cannot be derived from the other.
    Record,
    // Used by CDiaryActionPersonnelView alone; the course, delegate and applicant action diaries
    // open in the Child frame.
    Diary,
    // Used by CUpdateWizardDocumentsView alone; the holiday and reports-to wizard views take the
    // Child frame.
    Wizard,
    // Shared by the eight chart rows. FrameFactory also falls back on its class for a value
    // outside the list.
    Plain
};

// Unscoped, unlike Doc and Frame, so that the table can write MainMenu and OwnMenu without a
// prefix. The value decides which template class RegisterDocTemplates creates:
// CMainMenuDocTemplate for MainMenu, CMultiDocTemplate for OwnMenu.
enum Menu : bool
{
    // Carried by the rows whose view name begins with CVR and by
    // CRepRecruitmentCostAnalysisSummary; the remaining rows are MainMenu.
    OwnMenu = false,
    MainMenu = true
};

// One line of the table. The rows are filled by position, so the order of the fields must match
// the braces in kTemplates, and makeView has to stay last, because the rows without a factory
// simply leave it out and get null from its initializer.
struct TemplateRow
{
    // The key under which the template is kept, and for a row without makeView also the name given
    // to FindReportView. The main frame opens screens by the same text, for instance
    // "CRepAttendance" or "COpenEndedAbsenceListView", and the compiler cannot check that they
    // agree: a renamed view class has to be changed here and at those places too.
    const char* view;
    Doc document;
    Frame frame;
    Menu menu;
    // The screen's view; null while the screen is not built: the template opens nothing and
    // the commands that open it stay greyed.
    CView* (*makeView)() = nullptr;
};

// Turns a view class into a plain function that creates it, so that its address can stand in the
// constant table. The class needs a constructor that can be called without arguments and must
// convert to CView*. Naming the class in a row also makes the compiler check that it exists, which
// the text in the first column does not.
template <class View> CView* MakeView()
{
    // A new view on each call. Nothing here keeps the pointer, so the view belongs to whoever
    // called the factory.
    return new View;
}

// Maps the table's document value to a factory for the class. The row holds only the small enum
// value, and the factory object is made when the template is registered.
CDocTemplate::DocumentFactory DocumentFactory(Doc document)
{
    switch (document) {
    case Doc::Emp:
        return Factory<CEmpDoc>();
    case Doc::Course:
        return Factory<CCourseDoc>();
    case Doc::Place:
        return Factory<CPlaceDoc>();
    case Doc::VRApplicant:
        return Factory<CVRApplicantDoc>();
    case Doc::VRVacancy:
        return Factory<CVRVacancyDoc>();
    case Doc::VRMailMergeOperation:
        return Factory<CVRMailMergeOperationDoc>();
    // Doc::Kyb arrives here, as it has no case of its own. So would a new Doc value without a
    // case: it would quietly get a CKybDoc, and with a default label compilers usually do not warn
    // of the missing case. Add the case together with the value.
    default:
        return Factory<CKybDoc>();
    }
}

// Maps the table's frame value to a factory for the child frame class. Unlike DocumentFactory it
// names every value and has no default label, so a compiler that checks switches over enums can
// report a new Frame value that was forgotten here.
CDocTemplate::FrameFactory FrameFactory(Frame frame)
{
    switch (frame) {
    case Frame::Child:
        return Factory<CChildFrame>();
    case Frame::Record:
        return Factory<CChildFrm2>();
    case Frame::Diary:
        return Factory<CChildFrame3>();
    case Frame::Wizard:
        return Factory<CChildFrame4>();
    case Frame::Plain:
        return Factory<CMDIChildWnd>();
    }
    // Reached only by a value that is not one of the enumerators. Without this return the function
    // could run off its end without a result, which is undefined behaviour in C++.
    return Factory<CMDIChildWnd>();
}

// Every screen's template, in the order they are registered.
const auto kTemplates = std::to_array<TemplateRow>({
    {"CTabView", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CTabView>},
    {"CEmpView", Doc::Emp, Frame::Record, MainMenu, &MakeView<CEmpView>},
    {"CRepPhone", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepEmr", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepBen", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepHol", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CRepHol>},
    {"CRepPay", Doc::Kyb, Frame::Child, MainMenu},
    {"CHolProfileYearList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CHolProfileYearList>},
    {"CRepLOS", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepCar", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepLeaver", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepTrain", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepNotes", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepAbs", Doc::Kyb, Frame::Child, MainMenu},
    {"CUserList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CUserList>},
    {"CProfileList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CProfileList>},
    {"CDeptList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CDeptList>},
    {"CLocList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CLocList>},
    {"CTrainList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CTrainList>},
    {"CTimelineView", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CTimelineView>},
    {"CEmpSelectView", Doc::Kyb, Frame::Record, MainMenu, &MakeView<CEmpSelectView>},
    {"CRepEmployment", Doc::Kyb, Frame::Child, MainMenu},
    {"CDiaryActionPersonnelView", Doc::Kyb, Frame::Diary, MainMenu, &MakeView<CDiaryActionPersonnelView>},
    {"CRepManagement", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepAttendance", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepEmployee", Doc::Kyb, Frame::Child, MainMenu},
    {"CPayChange", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CPayChange>},
    {"CRepOrgPlus", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CRepOrgPlus>},
    {"CRepGenderMix", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepEthnic", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepDisabled", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepAbsenceSummary", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepAbsenceSummaryReason", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepAge", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepTurnover", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepGrievance", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepDisciplinary", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepGrievanceSummary", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepDisciplinarySummary", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepLeaverSummary", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepPhoneDeptLoc", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepHolidayCard", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CRepHolidayCard>},
    {"CRepHolidayListEmployee", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepHolidayListDate", Doc::Kyb, Frame::Child, MainMenu},
    {"CChartGenderMixView", Doc::Kyb, Frame::Plain, MainMenu, &MakeView<CChartGenderMixView>},
    {"CChartGenderMixDeptLocView", Doc::Kyb, Frame::Plain, MainMenu, &MakeView<CChartGenderMixDeptLocView>},
    {"CChartEthnicView", Doc::Kyb, Frame::Plain, MainMenu, &MakeView<CChartEthnicView>},
    {"CChartEthnicDeptLocView", Doc::Kyb, Frame::Plain, MainMenu, &MakeView<CChartEthnicDeptLocView>},
    {"CChartEthnicMixView", Doc::Kyb, Frame::Plain, MainMenu, &MakeView<CChartEthnicMixView>},
    {"CChartDisabledView", Doc::Kyb, Frame::Plain, MainMenu, &MakeView<CChartDisabledView>},
    {"CChartDisabledDeptLocView", Doc::Kyb, Frame::Plain, MainMenu, &MakeView<CChartDisabledDeptLocView>},
    {"CChartAgeView", Doc::Kyb, Frame::Plain, MainMenu, &MakeView<CChartAgeView>},
    {"CStandardDocsView", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CStandardDocsView>},
    {"CDocList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CDocList>},
    {"CShiftList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CShiftList>},
    {"CRepJobs", Doc::Kyb, Frame::Child, MainMenu},
    {"CSalaryGradeList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CSalaryGradeList>},
    {"CSalaryBandList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CSalaryBandList>},
    {"CPayChangeGrade", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CPayChangeGrade>},
    {"CPostList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CPostList>},
    {"CRepPost", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepPostSummary", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepPostOrg", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CRepPostOrg>},
    {"CPayrollList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CPayrollList>},
    {"CPayrollExport", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CPayrollExport>},
    {"CPayrollImport", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CPayrollImport>},
    {"CQualLevelList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CQualLevelList>},
    {"CQualSubjectList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CQualSubjectList>},
    {"CRepQualifications", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepSkillsMatching", Doc::Kyb, Frame::Child, MainMenu},
    {"CHolYearClose", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CHolYearClose>},
    {"CRepCourseDiary", Doc::Kyb, Frame::Child, MainMenu},
    {"CCourseDiaryView", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CCourseDiaryView>},
    {"CCourseView", Doc::Course, Frame::Record, MainMenu, &MakeView<CCourseView>},
    {"CPlaceView", Doc::Place, Frame::Record, MainMenu, &MakeView<CPlaceView>},
    {"CCourseSelectView", Doc::Kyb, Frame::Record, MainMenu, &MakeView<CCourseSelectView>},
    {"CStandardCourseList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CStandardCourseList>},
    {"CTrainingProviderList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CTrainingProviderList>},
    {"CStandardTrainingNeedList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CStandardTrainingNeedList>},
    {"CTNAProfileList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CTNAProfileList>},
    {"CCostTypeList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CCostTypeList>},
    {"CBudgetHolderList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CBudgetHolderList>},
    {"CBudgetTypeList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CBudgetTypeList>},
    {"CAnalysisCode1List", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CAnalysisCode1List>},
    {"CAnalysisCode2List", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CAnalysisCode2List>},
    {"CBudgetYearList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CBudgetYearList>},
    {"CTrainingBudgetList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CTrainingBudgetList>},
    {"CCourseActionList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CCourseActionList>},
    {"CDelegateActionList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CDelegateActionList>},
    {"CRepCourseDelegates", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepCourseBooking", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepTrainingCostDetail", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepTrainingCostAnalysisSummary", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepStandardCourses", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepTrainingBudget", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepTrainingDetails", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepTrainingNeeds", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepCourseActionDiary", Doc::Kyb, Frame::Child, MainMenu},
    {"CRepDelegateActionDiary", Doc::Kyb, Frame::Child, MainMenu},
    {"CCourseActionDiaryView", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CCourseActionDiaryView>},
    {"CDelegateActionDiaryView", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CDelegateActionDiaryView>},
    {"CRepStandardTrainingNeeds", Doc::Kyb, Frame::Child, MainMenu},
    {"CStandardActionCourseList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CStandardActionCourseList>},
    {"CVRAnalysisCode1List", Doc::Kyb, Frame::Child, OwnMenu, &MakeView<CVRAnalysisCode1List>},
    {"CVRAnalysisCode2List", Doc::Kyb, Frame::Child, OwnMenu, &MakeView<CVRAnalysisCode2List>},
    {"CVRSourceList", Doc::Kyb, Frame::Child, OwnMenu, &MakeView<CVRSourceList>},
    {"CVRRejectionReasonList", Doc::Kyb, Frame::Child, OwnMenu, &MakeView<CVRRejectionReasonList>},
    {"CVRCostTypeList", Doc::Kyb, Frame::Child, OwnMenu, &MakeView<CVRCostTypeList>},
    {"CVRActionList", Doc::Kyb, Frame::Child, OwnMenu, &MakeView<CVRActionList>},
    {"CVRProviderList", Doc::Kyb, Frame::Child, OwnMenu, &MakeView<CVRProviderList>},
    {"CVRApplicantView", Doc::VRApplicant, Frame::Child, OwnMenu, &MakeView<CVRApplicantView>},
    {"CVRVacancyView", Doc::VRVacancy, Frame::Child, OwnMenu, &MakeView<CVRVacancyView>},
    {"CVRRepApplicantActionDiary", Doc::Kyb, Frame::Child, OwnMenu},
    {"CVRApplicantActionsDiaryView", Doc::Kyb, Frame::Child, OwnMenu, &MakeView<CVRApplicantActionsDiaryView>},
    {"CVRRepMailMergeQueue", Doc::Kyb, Frame::Child, OwnMenu},
    {"CVRMailMergeQueueView", Doc::Kyb, Frame::Child, OwnMenu, &MakeView<CVRMailMergeQueueView>},
    {"CVRStandardDocsView", Doc::Kyb, Frame::Child, OwnMenu, &MakeView<CVRStandardDocsView>},
    {"CVRMailMergeOperationView", Doc::VRMailMergeOperation, Frame::Child, OwnMenu,
     &MakeView<CVRMailMergeOperationView>},
    {"CVRVacancySearchView", Doc::Kyb, Frame::Child, OwnMenu, &MakeView<CVRVacancySearchView>},
    {"CVRApplicantSearchView", Doc::Kyb, Frame::Child, OwnMenu, &MakeView<CVRApplicantSearchView>},
    {"CRepRecruitmentCostAnalysisSummary", Doc::Kyb, Frame::Child, OwnMenu},
    {"CVRRepCostTypeAnalysisByVacancy", Doc::Kyb, Frame::Child, OwnMenu},
    {"CVRRepCostTypeAnalysis", Doc::Kyb, Frame::Child, OwnMenu},
    {"CVRRepByVacancySummary", Doc::Kyb, Frame::Child, OwnMenu},
    {"CVRRepCostTypeSummary", Doc::Kyb, Frame::Child, OwnMenu},
    {"CVRRepVacancyCost", Doc::Kyb, Frame::Child, OwnMenu},
    {"CVRReportGenderMix", Doc::Kyb, Frame::Child, OwnMenu},
    {"CVRReportVacancySummary", Doc::Kyb, Frame::Child, OwnMenu},
    {"CVRReportVacancyDetails", Doc::Kyb, Frame::Child, OwnMenu},
    {"CVRReportDisabilityRep", Doc::Kyb, Frame::Child, OwnMenu},
    {"CVRRepAgeProfile", Doc::Kyb, Frame::Child, OwnMenu},
    {"CVRReportEthnicRep", Doc::Kyb, Frame::Child, OwnMenu},
    {"CEARForm", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CEARForm>},
    {"CRepOpenEndedAbsences", Doc::Kyb, Frame::Child, MainMenu},
    {"COpenEndedAbsenceListView", Doc::Kyb, Frame::Child, MainMenu, &MakeView<COpenEndedAbsenceListView>},
    {"CUpdateWizardReportsToView", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CUpdateWizardReportsToView>},
    {"CDiaryAccessView", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CDiaryAccessView>},
    {"CPersonnelActionList", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CPersonnelActionList>},
    {"CUpdateWizardDocumentsView", Doc::Kyb, Frame::Wizard, MainMenu, &MakeView<CUpdateWizardDocumentsView>},
    {"CUpdateWizardHolidayView", Doc::Kyb, Frame::Child, MainMenu, &MakeView<CUpdateWizardHolidayView>},
});

} // namespace

// Works in two stages: the services are installed first, then each row of kTemplates becomes one
// template. Each call creates a new set of templates, so it is meant to run once for an
// application. The table's order is the order of registration.
void RegisterDocTemplates(CKybApp& app)
{
    // The screens reach one another through the services the subsystems install; a screen
    // can open as soon as its template exists.
    InstallEmployeeServices();
    InstallAbsenceServices();
    InstallTrainingServices();
    InstallDocumentsServices();
    // One pass makes the three factories of a row, wraps them in a template and hands that to the
    // application. No row is skipped, not even one for which no view can be found, so each name in
    // the table has its template.
    for (const TemplateRow& row : kTemplates) {
        // Starts empty on each pass and stays empty when neither source below has a factory. The
        // template is registered all the same, and the main frame asks its HasView before it
        // enables or opens anything.
        CDocTemplate::ViewFactory view;
        // The row's own factory wins, and the report views are asked only when there is none.
        // CTabView takes MakeView<CTabView> at once; CRepPhone has null, so FindReportView is
        // asked for "CRepPhone" and its answer is used if it is not empty. A report that becomes
        // known there needs no change in this table.
        if (row.makeView)
            view = row.makeView;
        else if (ReportViewFactory report = FindReportView(row.view))
            view = report;
        auto document = DocumentFactory(row.document);
        auto frame = FrameFactory(row.frame);
        // The two branches have different pointer types, which the conditional operator accepts
        // only because one of them converts to the other. A further template class that shares
        // nothing but CDocTemplate with them would need a cast or an if. The factories are moved,
        // so document, frame and view must not be used after this statement.
        CDocTemplate* docTemplate =
            row.menu == MainMenu
                ? new CMainMenuDocTemplate(128, std::move(document), std::move(frame), std::move(view))
                : new CMultiDocTemplate(128, std::move(document), std::move(frame), std::move(view));
        // The same object goes to the application twice: here into the list of templates, and in
        // the next line under its view's name, the key by which the main frame finds it.
        app.AddDocTemplate(docTemplate);
        // The names have to be unique in the table, since the name is all that tells one template
        // from another in a lookup. They are plain ASCII class names, so the Latin-1 conversion
        // keeps them as they are.
        app.SetDocTemplate(QString::fromLatin1(row.view), docTemplate);
    }
}

// Reads the table and not the application, so it gives the same answer before and after
// RegisterDocTemplates. Rows whose screen has no view are included.
QStringList DocTemplateViews()
{
    // Built anew on each call; the caller gets a list of its own and may change it freely.
    QStringList views;
    for (const TemplateRow& row : kTemplates)
        views << QString::fromLatin1(row.view);
    return views;
}
