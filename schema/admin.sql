-- Security, system settings and the lookup tables kept by the administrator.
-- Each statement ends with a semicolon at the end of a line; lines starting with -- are comments.
-- Columns stand in the order the recordsets bind them: several sets read "SELECT *" by position.

-- One row per person who may log in. [Password] holds a salted Argon2id hash, never the
-- password itself.
CREATE TABLE [Users] (
    [Initials] TEXT(50) NOT NULL,
    [UserName] TEXT(50),
    [Password] TEXT(128),
    [Profile] TEXT(50),
    [SecLevel] LONG DEFAULT 0,
    PRIMARY KEY ([Initials])
);

-- Access profiles: 27 three-state rights (0 no restriction, 1 hidden, 2 read-only) and
-- 78 yes/no rights (TRUE disables the command, report or chart).
CREATE TABLE [v-profile] (
    [Profile] TEXT(50) NOT NULL,
    [ProfileDesc] TEXT(50),
    [Total] LONG DEFAULT 0,
    [Salary] YESNO DEFAULT FALSE,
    [Main] LONG DEFAULT 0,
    [Address] LONG DEFAULT 0,
    [NOK] LONG DEFAULT 0,
    [Medical] LONG DEFAULT 0,
    [Work] LONG DEFAULT 0,
    [Job] LONG DEFAULT 0,
    [SalaryHistory] LONG DEFAULT 0,
    [Picture] LONG DEFAULT 0,
    [Grievance] LONG DEFAULT 0,
    [Note] LONG DEFAULT 0,
    [Training] LONG DEFAULT 0,
    [Qualifications] LONG DEFAULT 0,
    [Leaver] LONG DEFAULT 0,
    [Holiday] LONG DEFAULT 0,
    [Document] LONG DEFAULT 0,
    [Bank] LONG DEFAULT 0,
    [BlankPage1] LONG DEFAULT 0,
    [Benefit] LONG DEFAULT 0,
    [Benefit2] LONG DEFAULT 0,
    [Appraisal] LONG DEFAULT 0,
    [Absence] LONG DEFAULT 0,
    [Car] LONG DEFAULT 0,
    [Disciplinary] LONG DEFAULT 0,
    [NewEmployee] YESNO DEFAULT FALSE,
    [DeleteEmployee] YESNO DEFAULT FALSE,
    [Password] YESNO DEFAULT FALSE,
    [User] YESNO DEFAULT FALSE,
    [Table] YESNO DEFAULT FALSE,
    [HolidayCard] YESNO DEFAULT FALSE,
    [Diary_Personnel] YESNO DEFAULT FALSE,
    [Diary_Access] YESNO DEFAULT FALSE,
    [PhoneList] YESNO DEFAULT FALSE,
    [Emergency] YESNO DEFAULT FALSE,
    [BenefitList] YESNO DEFAULT FALSE,
    [PayList] YESNO DEFAULT FALSE,
    [CarList] YESNO DEFAULT FALSE,
    [LeaverList] YESNO DEFAULT FALSE,
    [LOSList] YESNO DEFAULT FALSE,
    [TrainingList] YESNO DEFAULT FALSE,
    [NoteList] YESNO DEFAULT FALSE,
    [AbsenceList] YESNO DEFAULT FALSE,
    [ProfileMaint] YESNO DEFAULT FALSE,
    [ReportWriter] YESNO DEFAULT FALSE,
    [UserReports] YESNO DEFAULT FALSE,
    [HolYearPlanner] YESNO DEFAULT FALSE,
    [AttendanceRecord] YESNO DEFAULT FALSE,
    [ScreenDesigner] YESNO DEFAULT FALSE,
    [EmploymentDetailsReport] YESNO DEFAULT FALSE,
    [ManagementReport] YESNO DEFAULT FALSE,
    [AttendanceReport] YESNO DEFAULT FALSE,
    [EmployeeDetailsReport] YESNO DEFAULT FALSE,
    [GlobalPayChange] YESNO DEFAULT FALSE,
    [PayrollInterface] YESNO DEFAULT FALSE,
    [OrgPlusExport] YESNO DEFAULT FALSE,
    [BlankPage2] YESNO DEFAULT FALSE,
    [BlankPage3] YESNO DEFAULT FALSE,
    [BlankPage4] YESNO DEFAULT FALSE,
    [GenderMixReport] YESNO DEFAULT FALSE,
    [EthnicReport] YESNO DEFAULT FALSE,
    [DisabledReport] YESNO DEFAULT FALSE,
    [AbsenceSummaryReport] YESNO DEFAULT FALSE,
    [AbsenceSummaryByReasonReport] YESNO DEFAULT FALSE,
    [AgeProfileReport] YESNO DEFAULT FALSE,
    [StaffTurnoverReport] YESNO DEFAULT FALSE,
    [GrievReport] YESNO DEFAULT FALSE,
    [DiscipReport] YESNO DEFAULT FALSE,
    [GrievSummaryReport] YESNO DEFAULT FALSE,
    [DiscipSummaryReport] YESNO DEFAULT FALSE,
    [LeaverAnalysisSummaryReport] YESNO DEFAULT FALSE,
    [SkillsMatchingReport] YESNO DEFAULT FALSE,
    [QualificationsReport] YESNO DEFAULT FALSE,
    [JobHistoryReport] YESNO DEFAULT FALSE,
    [PhoneListByDeptLoc] YESNO DEFAULT FALSE,
    [HolidayCardReport] YESNO DEFAULT FALSE,
    [HolidayListByEmployee] YESNO DEFAULT FALSE,
    [HolidayListByDate] YESNO DEFAULT FALSE,
    [VeltroAnswers] YESNO DEFAULT FALSE,
    [GenderMixChart] YESNO DEFAULT FALSE,
    [GenderMixDLChart] YESNO DEFAULT FALSE,
    [EthnicChart] YESNO DEFAULT FALSE,
    [EthnicDLChart] YESNO DEFAULT FALSE,
    [EthnicMixChart] YESNO DEFAULT FALSE,
    [DisabledChart] YESNO DEFAULT FALSE,
    [DisabledDLChart] YESNO DEFAULT FALSE,
    [AgeChart] YESNO DEFAULT FALSE,
    [Post] YESNO DEFAULT FALSE,
    [PostSummary] YESNO DEFAULT FALSE,
    [PersonnelMailMerge] YESNO DEFAULT FALSE,
    [TrainingNeeds] LONG DEFAULT 0,
    [TrainingProfiles] LONG DEFAULT 0,
    [TrainingTABS] LONG DEFAULT 0,
    [OtherVeltroTrainingScreens] YESNO DEFAULT FALSE,
    [TrainingDetailsReport] YESNO DEFAULT FALSE,
    [TrainingNeedsReport] YESNO DEFAULT FALSE,
    [StandardCoursesReport] YESNO DEFAULT FALSE,
    [CourseBookingReport] YESNO DEFAULT FALSE,
    [TrainingBudgetReport] YESNO DEFAULT FALSE,
    [CostAnalysisSummaryReport] YESNO DEFAULT FALSE,
    [CostDetailReport] YESNO DEFAULT FALSE,
    [CourseDelegatesReport] YESNO DEFAULT FALSE,
    [StandardTrainingNeedsReport] YESNO DEFAULT FALSE,
    [OpenEndedAbsencesReport] YESNO DEFAULT FALSE,
    [OpenEndedAbsencesConflict] YESNO DEFAULT FALSE,
    PRIMARY KEY ([Profile])
);

-- The departments and locations whose employees a user may see; "<<ALL>>" and "<<BLANK>>"
-- stand for any code and the empty code.
CREATE TABLE [v-deptlocover] (
    [Initials] TEXT(50) NOT NULL,
    [DeptCode] TEXT(50) NOT NULL,
    [LocCode] TEXT(50) NOT NULL,
    PRIMARY KEY ([Initials], [DeptCode], [LocCode])
);

-- Site-wide switches; one row. The defaults are the values a new site starts with.
CREATE TABLE [SystemParameters] (
    [PayrollInUse] YESNO DEFAULT TRUE,
    [VTAnalysisCode1Mandatory] YESNO DEFAULT TRUE,
    [VTAnalysisCode2Mandatory] YESNO DEFAULT TRUE,
    [VRAnalysisCode1Mandatory] YESNO DEFAULT TRUE,
    [VRAnalysisCode2Mandatory] YESNO DEFAULT TRUE,
    [AbsencesUpdated] DATETIME,
    [AbsenceHolidayWarning] LONG DEFAULT 10,
    [AbsenceCourseWarning] LONG DEFAULT 10,
    [Diary_VP_Appraisal] YESNO DEFAULT TRUE,
    [Diary_VP_Grievance] YESNO DEFAULT TRUE,
    [Diary_VP_Disciplinary] YESNO DEFAULT TRUE,
    [Diary_VP_Car_Return] YESNO DEFAULT TRUE,
    [Diary_VP_Benefit_End] YESNO DEFAULT TRUE,
    [Diary_VP_Notes] YESNO DEFAULT TRUE
);

-- The company's address and contact details; one row once they have been entered. The
-- company's name is not here: it is the organisation's name.
CREATE TABLE [CompanyDetails] (
    [Address1] TEXT(50),
    [Address2] TEXT(50),
    [Address3] TEXT(50),
    [Address4] TEXT(50),
    [Address5] TEXT(50),
    [Postcode] TEXT(10),
    [Telephone] TEXT(20),
    [Fax] TEXT(20),
    [Email] TEXT(50),
    [WWW] TEXT(50)
);

-- The code lists of the generic table editor: nothing but the code.
CREATE TABLE [v-title] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [v-religion] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [v-status] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [v-relation] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [v-period] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [v-NotesCat] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [v-nationality] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [v-leavereas] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [v-hometype] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [v-ethnic] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [v-employtype] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [v-disact] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [v-absreas] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [v-benefit] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [v-Grades] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));
CREATE TABLE [vHolYearProfiles] ([keyfield] TEXT(50) NOT NULL, PRIMARY KEY ([keyfield]));

-- Company structure.
CREATE TABLE [v-dept] (
    [DeptCode] TEXT(50) NOT NULL,
    [DeptDesc] TEXT(50),
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([DeptCode])
);

CREATE TABLE [v-loc] (
    [LocCode] TEXT(50) NOT NULL,
    [LocDesc] TEXT(50),
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([LocCode])
);

-- Posts, identified by name; [ReportsTo] is a single space for a post that reports to no
-- post. A post holds [number] times [shares] people.
CREATE TABLE [v-position] (
    [keyfield] TEXT(50) NOT NULL,
    [ReportsTo] TEXT(50) DEFAULT ' ',
    [number] SHORT DEFAULT 0,
    [shares] SHORT DEFAULT 1,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([keyfield])
);

-- Pay structure.
CREATE TABLE [v-salaryband] (
    [SalaryBand] TEXT(50) NOT NULL,
    [Description] TEXT(50),
    [lowersalarylimit] DOUBLE DEFAULT 0,
    [uppersalarylimit] DOUBLE DEFAULT 0,
    [InUse] YESNO DEFAULT TRUE,
    [PayPeriod] TEXT(50),
    PRIMARY KEY ([SalaryBand])
);

CREATE TABLE [v-salarygrade] (
    [GradeCode] TEXT(50) NOT NULL,
    [Description] TEXT(50),
    [InUse] YESNO DEFAULT TRUE,
    [SalaryAmount] DOUBLE DEFAULT 0,
    [PayPeriod] TEXT(50),
    PRIMARY KEY ([GradeCode])
);

CREATE TABLE [v-shift] (
    [ShiftCode] TEXT(50) NOT NULL,
    [Description] TEXT(50),
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([ShiftCode])
);

-- Qualifications and subjects (the grades are a generic code list).
CREATE TABLE [v-qualificationlevel] (
    [Description] TEXT(50),
    [QualCode] TEXT(50) NOT NULL,
    PRIMARY KEY ([QualCode])
);

CREATE TABLE [v-qualsubjects] (
    [Description] TEXT(50),
    [SubjectCode] TEXT(50) NOT NULL,
    PRIMARY KEY ([SubjectCode])
);

-- Training code lists: the code first and [InUse] second, because the lists read them by
-- position.
CREATE TABLE [ValidAnalysisCode1] (
    [AnalysisCode1] TEXT(20) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([AnalysisCode1])
);

CREATE TABLE [ValidAnalysisCode2] (
    [AnalysisCode2] TEXT(20) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([AnalysisCode2])
);

CREATE TABLE [ValidCostType] (
    [CostType] TEXT(20) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([CostType])
);

CREATE TABLE [ValidCourseAction] (
    [CourseAction] TEXT(50) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([CourseAction])
);

CREATE TABLE [ValidDelegateAction] (
    [DelegateAction] TEXT(50) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([DelegateAction])
);

CREATE TABLE [ValidBudgetHolder] (
    [BudgetHolder] TEXT(50) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([BudgetHolder])
);

CREATE TABLE [ValidBudgetType] (
    [BudgetType] TEXT(50) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([BudgetType])
);

-- Budget years, cut into periods stored by their end dates.
CREATE TABLE [ValidBudgetYear] (
    [BudgetYear] TEXT(15) NOT NULL,
    [Periods] LONG DEFAULT 0,
    [StartDate] DATETIME,
    [EndDate] DATETIME,
    PRIMARY KEY ([BudgetYear])
);

CREATE TABLE [ValidBudgetYearPeriod] (
    [BudgetYear] TEXT(15) NOT NULL,
    [period] LONG NOT NULL,
    [EndDate] DATETIME,
    PRIMARY KEY ([BudgetYear], [period])
);

-- Recruitment code lists, read by position like the training ones.
CREATE TABLE [ValidVRAnalysisCode1] (
    [AnalysisCode1] TEXT(50) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([AnalysisCode1])
);

CREATE TABLE [ValidVRAnalysisCode2] (
    [AnalysisCode2] TEXT(50) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([AnalysisCode2])
);

CREATE TABLE [ValidVRCostType] (
    [CostType] TEXT(50) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([CostType])
);

CREATE TABLE [ValidVRRejectionReason] (
    [RejectionReason] TEXT(50) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([RejectionReason])
);

-- Advertising providers.
CREATE TABLE [validVRProvider] (
    [Provider] TEXT(50) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    [Telephone] TEXT(15),
    [Fax] TEXT(15),
    [Email] TEXT(100),
    [Address1] TEXT(35),
    [Address2] TEXT(35),
    [Address3] TEXT(35),
    [Address4] TEXT(35),
    [Address5] TEXT(35),
    [Postcode] TEXT(10),
    [Contact] TEXT(50),
    PRIMARY KEY ([Provider])
);
