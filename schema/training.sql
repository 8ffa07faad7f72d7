-- Training: old training records, diaried courses, places, costs, actions and budgets.
-- Each statement ends with a semicolon at the end of a line; lines starting with -- are comments.
-- Columns stand in the order the recordsets bind them: several sets read "SELECT *" by position.

-- Training records kept before courses were diaried.
CREATE TABLE [e-training] (
    [empid] LONG NOT NULL,
    [CourseDate] DATETIME NOT NULL,
    [CourseCode] TEXT(20) NOT NULL,
    [DurationDays] SINGLE DEFAULT 0,
    [Type] YESNO DEFAULT FALSE,
    [Cost] DOUBLE DEFAULT 0,
    [Expenses] DOUBLE DEFAULT 0,
    [Notes] MEMO,
    PRIMARY KEY ([empid], [CourseDate], [CourseCode])
);

-- Course codes of the old training records.
CREATE TABLE [v-courses] (
    [keyfield] TEXT(20) NOT NULL,
    [Description] TEXT(50),
    PRIMARY KEY ([keyfield])
);

-- The training catalogue: standard courses with their course-level and delegate-level
-- standard actions, and the training providers. Standard courses and providers are read by
-- "SELECT *": their columns stand in the order the sets bind them.
CREATE TABLE [ValidStandardCourse] (
    [CourseCode] TEXT(25) NOT NULL,
    [Description] TEXT(50),
    [Internal] YESNO DEFAULT FALSE,
    [Provider] TEXT(50),
    [TrainerName] TEXT(50),
    [Duration] SINGLE DEFAULT 0,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([CourseCode])
);

-- [Days] counts working days from the course's start: negative before, positive after.
CREATE TABLE [StandardCourse_CourseAction] (
    [StandardCourseActionID] LONG NOT NULL,
    [CourseCode] TEXT(25),
    [CourseAction] TEXT(50),
    [Days] LONG DEFAULT 0,
    [EventType] TEXT(20),
    PRIMARY KEY ([StandardCourseActionID])
);
CREATE INDEX [StandardCourse_CourseAction_Course] ON [StandardCourse_CourseAction] ([CourseCode]);

CREATE TABLE [StandardCourse_DelegateAction] (
    [StandardDelegateActionID] LONG NOT NULL,
    [CourseCode] TEXT(25),
    [DelegateAction] TEXT(50),
    [Days] LONG DEFAULT 0,
    [EventType] TEXT(20),
    PRIMARY KEY ([StandardDelegateActionID])
);
CREATE INDEX [StandardCourse_DelegateAction_Course] ON [StandardCourse_DelegateAction] ([CourseCode]);

CREATE TABLE [ValidTrainingProvider] (
    [Provider] TEXT(50) NOT NULL,
    [Contact] TEXT(50),
    [Address1] TEXT(35),
    [Address2] TEXT(35),
    [Address3] TEXT(35),
    [Address4] TEXT(35),
    [Address5] TEXT(35),
    [Postcode] TEXT(10),
    [Telephone] TEXT(15),
    [Fax] TEXT(15),
    [Email] TEXT(30),
    [InUse] YESNO DEFAULT FALSE,
    PRIMARY KEY ([Provider])
);

CREATE TABLE [DiariedCourse] (
    [DiariedCourseID] LONG NOT NULL,
    [CourseCode] TEXT(25),
    [Description] TEXT(50),
    [StartDate] DATETIME,
    [EndDate] DATETIME,
    [Duration] SINGLE DEFAULT 0,
    [Internal] YESNO DEFAULT FALSE,
    [Provider] TEXT(50),
    [TrainerName] TEXT(50),
    [MaximumPlaces] SHORT DEFAULT 0,
    [MinimumPlaces] SHORT DEFAULT 0,
    [Location] MEMO,
    [Status] TEXT(20),
    [Notes] MEMO,
    [Type] TEXT(20),
    PRIMARY KEY ([DiariedCourseID])
);
CREATE INDEX [DiariedCourse_StartDate] ON [DiariedCourse] ([StartDate]);

-- Exactly these four columns in this order: a report reads the place joined with its
-- course by position.
CREATE TABLE [DelegatePlace] (
    [DiariedCourseID] LONG NOT NULL,
    [EmployeeID] LONG NOT NULL,
    [Notes] MEMO,
    [Status] TEXT(20),
    PRIMARY KEY ([DiariedCourseID], [EmployeeID])
);
CREATE INDEX [DelegatePlace_EmployeeID] ON [DelegatePlace] ([EmployeeID]);

CREATE TABLE [DiariedCourse_Cost] (
    [CourseCostID] LONG NOT NULL,
    [DiariedCourseID] LONG NOT NULL,
    [CostType] TEXT(20),
    [Description] TEXT(50),
    [Date] DATETIME,
    [Cost] DOUBLE DEFAULT 0,
    [BudgetHolder] TEXT(50),
    [BudgetType] TEXT(50),
    [AnalysisCode1] TEXT(20),
    [AnalysisCode2] TEXT(20),
    [Notes] MEMO,
    PRIMARY KEY ([CourseCostID])
);
CREATE INDEX [DiariedCourse_Cost_Course] ON [DiariedCourse_Cost] ([DiariedCourseID]);

CREATE TABLE [DelegatePlace_Cost] (
    [DelegateCostID] LONG NOT NULL,
    [DiariedCourseID] LONG NOT NULL,
    [EmployeeID] LONG NOT NULL,
    [CostType] TEXT(20),
    [Description] TEXT(50),
    [Date] DATETIME,
    [Cost] DOUBLE DEFAULT 0,
    [BudgetHolder] TEXT(50),
    [BudgetType] TEXT(50),
    [AnalysisCode1] TEXT(20),
    [AnalysisCode2] TEXT(20),
    [Notes] MEMO,
    PRIMARY KEY ([DelegateCostID])
);
CREATE INDEX [DelegatePlace_Cost_Place] ON [DelegatePlace_Cost] ([DiariedCourseID], [EmployeeID]);
CREATE INDEX [DelegatePlace_Cost_Employee] ON [DelegatePlace_Cost] ([EmployeeID]);

CREATE TABLE [DiariedCourse_CourseAction] (
    [DiariedCourseActionID] LONG NOT NULL,
    [DiariedCourseID] LONG NOT NULL,
    [Closed] YESNO DEFAULT FALSE,
    [ActionDate] DATETIME,
    [DateClosed] DATETIME,
    [CourseAction] TEXT(50),
    [Notes] MEMO,
    PRIMARY KEY ([DiariedCourseActionID])
);
CREATE INDEX [DiariedCourse_CourseAction_Course] ON [DiariedCourse_CourseAction] ([DiariedCourseID]);

CREATE TABLE [DelegatePlace_DelegateAction] (
    [DelegateActionID] LONG NOT NULL,
    [DiariedCourseID] LONG NOT NULL,
    [EmployeeID] LONG NOT NULL,
    [Closed] YESNO DEFAULT FALSE,
    [ActionDate] DATETIME,
    [DateClosed] DATETIME,
    [DelegateAction] TEXT(50),
    [Notes] MEMO,
    PRIMARY KEY ([DelegateActionID])
);
CREATE INDEX [DelegatePlace_DelegateAction_Place] ON [DelegatePlace_DelegateAction] ([DiariedCourseID], [EmployeeID]);
CREATE INDEX [DelegatePlace_DelegateAction_Employee] ON [DelegatePlace_DelegateAction] ([EmployeeID]);

-- A budget per holder, type and year, spread over the year's periods.
CREATE TABLE [TrainingBudget] (
    [BudgetHolder] TEXT(50) NOT NULL,
    [BudgetType] TEXT(50) NOT NULL,
    [BudgetYear] TEXT(15) NOT NULL,
    [TrainingBudget] DOUBLE DEFAULT 0,
    PRIMARY KEY ([BudgetHolder], [BudgetType], [BudgetYear])
);

CREATE TABLE [Period_TrainingBudget] (
    [BudgetHolder] TEXT(50) NOT NULL,
    [BudgetType] TEXT(50) NOT NULL,
    [BudgetYear] TEXT(15) NOT NULL,
    [period] LONG NOT NULL,
    [Amount] DOUBLE DEFAULT 0,
    PRIMARY KEY ([BudgetHolder], [BudgetType], [BudgetYear], [period])
);

-- Standard training needs, each optionally fulfilled by a course code; read by position.
CREATE TABLE [ValidStandardTrainingNeed] (
    [TrainingNeed] TEXT(50) NOT NULL,
    [CourseCode] TEXT(25),
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([TrainingNeed])
);

-- An employee's training needs: a standard need or one named for the employee alone.
-- Exactly these six columns in this order: the training needs report reads them by position.
CREATE TABLE [Employee_TrainingNeed] (
    [EmployeeID] LONG NOT NULL,
    [TrainingNeed] TEXT(50) NOT NULL,
    [CourseCode] TEXT(25),
    [TargetDate] DATETIME,
    [Status] TEXT(20),
    [Narrative] MEMO,
    PRIMARY KEY ([EmployeeID], [TrainingNeed])
);

-- The training-need profiles added to an employee.
CREATE TABLE [Employee_TNAProfile] (
    [EmployeeID] LONG NOT NULL,
    [TNAProfile] TEXT(50) NOT NULL,
    PRIMARY KEY ([EmployeeID], [TNAProfile])
);

-- TNA profiles: named sets of standard training needs given to an employee at once.
CREATE TABLE [ValidTNAProfile] (
    [TNAProfile] TEXT(30) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([TNAProfile])
);

-- The member needs of a profile, exactly these two columns in this order. The members of a
-- new profile are written before its own row, in the same transaction: no reference to it.
CREATE TABLE [TNAProfile_StandardTrainingNeed] (
    [TNAProfile] TEXT(30) NOT NULL,
    [TrainingNeed] TEXT(50) NOT NULL,
    PRIMARY KEY ([TNAProfile], [TrainingNeed])
);
