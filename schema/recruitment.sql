-- Recruitment: vacancies, applicants, their actions, costs and adverts, and the standard
-- actions and sources.
-- Each statement ends with a semicolon at the end of a line; lines starting with -- are comments.
-- Columns stand in the order the recordsets bind them: several sets read "SELECT *" by position.

CREATE TABLE [Vacancy] (
    [VacancyRef] TEXT(50) NOT NULL,
    [Post] TEXT(50),
    [Status] TEXT(10),
    [ClosingDate] DATETIME,
    [TargetDate] DATETIME,
    [Location] TEXT(50),
    [Department] TEXT(50),
    [SalaryBand] TEXT(50),
    [SpecificSalary] TEXT(50),
    [Notes] MEMO,
    [CreationDate] DATETIME,
    [DateVacancyClosed] DATETIME,
    PRIMARY KEY ([VacancyRef])
);

-- [empid] is the employee an applicant was turned into (0 or NULL when none).
CREATE TABLE [Applicant] (
    [ApplicantID] LONG NOT NULL,
    [VacancyRef] TEXT(50),
    [Post] TEXT(50),
    [Surname] TEXT(50),
    [Forename] TEXT(50),
    [OtherNames] TEXT(50),
    [KnownAs] TEXT(50),
    [Title] TEXT(50),
    [sex] YESNO DEFAULT FALSE,
    [EnquiryDate] DATETIME,
    [Source] TEXT(50),
    [Address1] TEXT(50),
    [Address2] TEXT(50),
    [Address3] TEXT(50),
    [Address4] TEXT(50),
    [Address5] TEXT(50),
    [Postcode] TEXT(10),
    [WorkPhone] TEXT(30),
    [homephone] TEXT(30),
    [MobilePhone] TEXT(30),
    [WorkEmail] TEXT(100),
    [homeemail] TEXT(100),
    [DateOfBirth] DATETIME,
    [MaritalStatus] TEXT(50),
    [nationality] TEXT(50),
    [EthnicOrigin] TEXT(50),
    [disabled] YESNO DEFAULT FALSE,
    [Ref1Surname] TEXT(50),
    [Ref1Forenames] TEXT(50),
    [Ref1Title] TEXT(50),
    [Ref1Position] TEXT(50),
    [Ref1Organisation] TEXT(50),
    [Ref1Address1] TEXT(50),
    [Ref1Address2] TEXT(50),
    [Ref1Address3] TEXT(50),
    [Ref1Address4] TEXT(50),
    [Ref1Address5] TEXT(50),
    [Ref1Postcode] TEXT(50),
    [Ref1Phone] TEXT(50),
    [Ref1Relationship] TEXT(50),
    [Ref2Surname] TEXT(50),
    [Ref2Forenames] TEXT(50),
    [Ref2Title] TEXT(50),
    [Ref2Position] TEXT(50),
    [Ref2Organisation] TEXT(50),
    [Ref2Address1] TEXT(50),
    [Ref2Address2] TEXT(50),
    [Ref2Address3] TEXT(50),
    [Ref2Address4] TEXT(50),
    [Ref2Address5] TEXT(50),
    [Ref2Postcode] TEXT(50),
    [Ref2Phone] TEXT(50),
    [Ref2Relationship] TEXT(50),
    [Event1Type] TEXT(50),
    [Event1Date] DATETIME,
    [Event1Time] TEXT(20),
    [Event1Location] TEXT(100),
    [Event1Participants] TEXT(255),
    [Event2Type] TEXT(50),
    [Event2Date] DATETIME,
    [Event2Time] TEXT(20),
    [Event2Location] TEXT(100),
    [Event2Participants] TEXT(255),
    [Event3Type] TEXT(50),
    [Event3Date] DATETIME,
    [Event3Time] TEXT(20),
    [Event3Location] TEXT(100),
    [Event3Participants] TEXT(255),
    [Event4Type] TEXT(50),
    [Event4Date] DATETIME,
    [Event4Time] TEXT(20),
    [Event4Location] TEXT(100),
    [Event4Participants] TEXT(255),
    [Notes] MEMO,
    [Rejected] YESNO DEFAULT FALSE,
    [Accepted] YESNO DEFAULT FALSE,
    [RejectionReason] TEXT(50),
    [empid] LONG DEFAULT 0,
    PRIMARY KEY ([ApplicantID])
);
CREATE INDEX [Applicant_VacancyRef] ON [Applicant] ([VacancyRef]);
CREATE INDEX [Applicant_Surname] ON [Applicant] ([Surname]);

CREATE TABLE [Applicant_Action] (
    [ID] LONG NOT NULL,
    [Action] TEXT(50),
    [ApplicantID] LONG NOT NULL,
    [VacancyRef] TEXT(50),
    [CreationDate] DATETIME,
    [CreatedBy] TEXT(50),
    [CreationNarrative] MEMO,
    [TemplateAttached] YESNO DEFAULT FALSE,
    [DocTemplate] TEXT(50),
    [NeedToGenerate] YESNO DEFAULT FALSE,
    [DateProduced] DATETIME,
    [ResponseReqd] YESNO DEFAULT FALSE,
    [ActionDate] DATETIME,
    [ActionOwner] TEXT(50),
    [Response] TEXT(50),
    [Closed] YESNO DEFAULT FALSE,
    [ClosedDate] DATETIME,
    [ClosedBy] TEXT(50),
    [CloseNarrative] MEMO,
    PRIMARY KEY ([ID])
);
CREATE INDEX [Applicant_Action_Applicant] ON [Applicant_Action] ([ApplicantID]);
CREATE INDEX [Applicant_Action_ActionDate] ON [Applicant_Action] ([ActionDate]);

CREATE TABLE [Applicant_Cost] (
    [CostID] LONG NOT NULL,
    [ApplicantID] LONG NOT NULL,
    [VacancyRef] TEXT(50),
    [Date] DATETIME,
    [CostType] TEXT(50),
    [AnalysisCode1] TEXT(50),
    [AnalysisCode2] TEXT(50),
    [Description] TEXT(50),
    [Cost] DOUBLE DEFAULT 0,
    [Notes] TEXT(255),
    PRIMARY KEY ([CostID])
);
CREATE INDEX [Applicant_Cost_Applicant] ON [Applicant_Cost] ([ApplicantID]);

CREATE TABLE [Vacancy_Cost] (
    [CostID] LONG NOT NULL,
    [ApplicantID] LONG DEFAULT 0,
    [VacancyRef] TEXT(50),
    [Date] DATETIME,
    [CostType] TEXT(50),
    [AnalysisCode1] TEXT(50),
    [AnalysisCode2] TEXT(50),
    [Description] TEXT(50),
    [Cost] DOUBLE DEFAULT 0,
    [Notes] TEXT(255),
    PRIMARY KEY ([CostID])
);
CREATE INDEX [Vacancy_Cost_Vacancy] ON [Vacancy_Cost] ([VacancyRef]);

CREATE TABLE [Vacancy_Advert] (
    [AdvertID] LONG NOT NULL,
    [VacancyRef] TEXT(50),
    [Provider] TEXT(50),
    [Source] TEXT(50),
    [Description] TEXT(50),
    [Date] DATETIME,
    PRIMARY KEY ([AdvertID])
);
CREATE INDEX [Vacancy_Advert_Vacancy] ON [Vacancy_Advert] ([VacancyRef]);
CREATE INDEX [Vacancy_Advert_Provider] ON [Vacancy_Advert] ([Provider]);

-- Standard actions: type "RR" waits for a response, "NRR" does not, "RA" rejects and "AA"
-- accepts the applicant.
CREATE TABLE [validVRAction] (
    [Action] TEXT(50) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    [Type] TEXT(3),
    [TriggerImmediateFollowOn] YESNO DEFAULT FALSE,
    [ImmediateFollowOnAction] TEXT(50),
    [ImmediateFollowOnOwner] TEXT(50),
    [TriggerDocumentProduction] YESNO DEFAULT FALSE,
    [DocumentTemplate] TEXT(50),
    [ChangeDefaultTime] YESNO DEFAULT FALSE,
    [DefaultActionTime] LONG DEFAULT 0,
    [MaximumActionTime] LONG DEFAULT 0,
    PRIMARY KEY ([Action])
);

CREATE TABLE [validVRAction_Response] (
    [Action] TEXT(50) NOT NULL,
    [Response] TEXT(50) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    [TriggerFollowOnAction] YESNO DEFAULT FALSE,
    [FollowOnAction] TEXT(50),
    [FollowOnOwner] TEXT(50),
    PRIMARY KEY ([Action], [Response])
);

CREATE TABLE [validVRSource] (
    [Source] TEXT(50) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([Source])
);

-- Documents kept with applicants and vacancies, and the standard recruitment letters. [InUse]
-- is set while a user has the document open.
CREATE TABLE [ApplicantOLEDocument] (
    [VacancyRef] TEXT(50),
    [ApplicantID] LONG NOT NULL,
    [Description] TEXT(100) NOT NULL,
    [Notes] TEXT(255),
    [Location] TEXT(255),
    [Type] YESNO DEFAULT FALSE,
    [ClassType] TEXT(100),
    [DocCat] TEXT(50),
    [InUse] YESNO DEFAULT FALSE,
    [Document] LONGBINARY,
    PRIMARY KEY ([ApplicantID], [Description])
);
CREATE INDEX [ApplicantOLEDocument_Vacancy] ON [ApplicantOLEDocument] ([VacancyRef]);

CREATE TABLE [VacancyOLEDocument] (
    [VacancyRef] TEXT(50) NOT NULL,
    [Description] TEXT(100) NOT NULL,
    [Notes] TEXT(255),
    [Location] TEXT(255),
    [Type] YESNO DEFAULT FALSE,
    [ClassType] TEXT(100),
    [DocCat] TEXT(50),
    [InUse] YESNO DEFAULT FALSE,
    [Document] LONGBINARY,
    PRIMARY KEY ([VacancyRef], [Description])
);

CREATE TABLE [VRStdDoc] (
    [Description] TEXT(100) NOT NULL,
    [Document] LONGBINARY,
    [InUse] YESNO DEFAULT FALSE,
    PRIMARY KEY ([Description])
);
