-- The employee record and its history tables.
-- Each statement ends with a semicolon at the end of a line; lines starting with -- are comments.
-- Columns stand in the order the recordsets bind them: several sets read "SELECT *" by position.
-- Dates are DATETIME; a NULL or 30 December 1899 end date marks the current row of a history.

-- One row per employee. The six columns no recordset binds ([PayrollNo] ... [Initials])
-- are reached only through designed fields and the payroll export, which name them.
-- [picFileName] holds a full path, and the user-defined texts take what a designed edit
-- accepts (255 characters).
CREATE TABLE [Employee] (
    [empid] LONG NOT NULL,
    [Surname] TEXT(50),
    [Firstname] TEXT(50),
    [Middle Names] TEXT(50),
    [Title] TEXT(50),
    [dob] DATETIME,
    [Status] TEXT(50),
    [sex] YESNO DEFAULT FALSE,
    [NIno] TEXT(50),
    [Nochild] LONG DEFAULT 0,
    [disabled] YESNO DEFAULT FALSE,
    [regdisno] TEXT(50),
    [nationality] TEXT(50),
    [ethnic] TEXT(50),
    [religion] TEXT(50),
    [drivlic] YESNO DEFAULT FALSE,
    [licno] TEXT(50),
    [carown] YESNO DEFAULT FALSE,
    [Carregno] TEXT(50),
    [homeadd1] TEXT(50),
    [homeadd2] TEXT(50),
    [homeadd3] TEXT(50),
    [homeadd4] TEXT(50),
    [homeadd5] TEXT(50),
    [homepost] TEXT(50),
    [homephone] TEXT(50),
    [homeemail] TEXT(50),
    [hometype] TEXT(50),
    [dateemploy] DATETIME,
    [left] YESNO DEFAULT FALSE,
    [dateleft] DATETIME,
    [leavereas] TEXT(50),
    [leavenotes] MEMO,
    [reemploy] YESNO DEFAULT FALSE,
    [employtype] TEXT(50),
    [holdays] DOUBLE DEFAULT 0,
    [howrecruit] TEXT(50),
    [recruit cost] DOUBLE DEFAULT 0,
    [intextno] TEXT(50),
    [coemail] TEXT(50),
    [pensche] YESNO DEFAULT FALSE,
    [pendateelig] DATETIME,
    [pendatejoin] DATETIME,
    [phi] YESNO DEFAULT FALSE,
    [phidetails] TEXT(50),
    [cocar] YESNO DEFAULT FALSE,
    [cocarreg] TEXT(50),
    [cocarmake] TEXT(50),
    [perspetrol] YESNO DEFAULT FALSE,
    [paidbonus] YESNO DEFAULT FALSE,
    [prp] YESNO DEFAULT FALSE,
    [portphone] YESNO DEFAULT FALSE,
    [portno] TEXT(50),
    [commissiondets] TEXT(50),
    [otherbens] TEXT(50),
    [bankname] TEXT(50),
    [bankadd1] TEXT(50),
    [bankadd2] TEXT(50),
    [bankadd3] TEXT(50),
    [bankadd4] TEXT(50),
    [bankpost] TEXT(50),
    [banksort] TEXT(50),
    [bankacc] TEXT(50),
    [nok1name] TEXT(50),
    [nok1rel] TEXT(50),
    [nok1address1] TEXT(50),
    [nok1address2] TEXT(50),
    [nok1address3] TEXT(50),
    [nok1address4] TEXT(50),
    [nok1post] TEXT(50),
    [nok1homeph] TEXT(50),
    [nok1workph] TEXT(50),
    [nok2name] TEXT(50),
    [nok2rel] TEXT(50),
    [nok2address1] TEXT(50),
    [nok2address2] TEXT(50),
    [nok2address3] TEXT(50),
    [nok2address4] TEXT(50),
    [nok2post] TEXT(50),
    [nok2homeph] TEXT(50),
    [nok2workph] TEXT(50),
    [picFileName] TEXT(255),
    [LocCode] TEXT(50),
    [DeptCode] TEXT(50),
    [SecLevel] LONG DEFAULT 0,
    [ReportsTo] LONG DEFAULT 0,
    [FixedTermEndDate] DATETIME,
    [PayrollNo] TEXT(50),
    [PayrollSystem] TEXT(50),
    [WDSunday] TEXT(50),
    [WDMonday] TEXT(50),
    [WDTuesday] TEXT(50),
    [WDWednesday] TEXT(50),
    [WDThursday] TEXT(50),
    [WDFriday] TEXT(50),
    [WDSaturday] TEXT(50),
    [KnownAs] TEXT(50),
    [Password] TEXT(50),
    [PasswordExpiryDate] DATETIME,
    [PasswordExpiryAttempts] LONG DEFAULT 0,
    [BankAccountName] TEXT(50),
    [DoctorsName] TEXT(50),
    [SurgeryAddress1] TEXT(50),
    [SurgeryAddress2] TEXT(50),
    [SurgeryTelephone] TEXT(50),
    [Initials] TEXT(10),
    [UserDefChar1] TEXT(255),
    [UserDefChar2] TEXT(255),
    [UserDefChar3] TEXT(255),
    [UserDefChar4] TEXT(255),
    [UserDefChar5] TEXT(255),
    [UserDefChar6] TEXT(255),
    [UserDefChar7] TEXT(255),
    [UserDefChar8] TEXT(255),
    [UserDefChar9] TEXT(255),
    [UserDefChar10] TEXT(255),
    [UserDefNumber1] DOUBLE DEFAULT 0,
    [UserDefNumber2] DOUBLE DEFAULT 0,
    [UserDefNumber3] DOUBLE DEFAULT 0,
    [UserDefNumber4] DOUBLE DEFAULT 0,
    [UserDefNumber5] DOUBLE DEFAULT 0,
    [SurgeryTelephone2] TEXT(50),
    [PayrollID] TEXT(50),
    [IncludeInPayroll] YESNO DEFAULT FALSE,
    [HolProfile] TEXT(50),
    PRIMARY KEY ([empid])
);
CREATE INDEX [Employee_Surname] ON [Employee] ([Surname]);
CREATE INDEX [Employee_DeptLoc] ON [Employee] ([DeptCode], [LocCode]);
CREATE INDEX [Employee_ReportsTo] ON [Employee] ([ReportsTo]);

-- The continuation row every employee has, with the columns added later.
CREATE TABLE [Employee2] (
    [empid] LONG NOT NULL,
    [SurgeryAddress3] TEXT(50),
    [SurgeryPostcode] TEXT(10),
    [MedicalNotes] MEMO,
    [UserDefChar11] TEXT(255),
    [UserDefChar12] TEXT(255),
    [UserDefChar13] TEXT(255),
    [UserDefChar14] TEXT(255),
    [UserDefChar15] TEXT(255),
    [UserDefChar16] TEXT(255),
    [UserDefChar17] TEXT(255),
    [UserDefChar18] TEXT(255),
    [UserDefChar19] TEXT(255),
    [UserDefChar20] TEXT(255),
    [UserDefNumber6] DOUBLE DEFAULT 0,
    [UserDefNumber7] DOUBLE DEFAULT 0,
    [UserDefNumber8] DOUBLE DEFAULT 0,
    [UserDefNumber9] DOUBLE DEFAULT 0,
    [UserDefNumber10] DOUBLE DEFAULT 0,
    PRIMARY KEY ([empid])
);

-- Job history; the user-defined columns after the bound ones take designed fields.
CREATE TABLE [e-jobs] (
    [empid] LONG NOT NULL,
    [datefrom] DATETIME NOT NULL,
    [dateto] DATETIME,
    [position] TEXT(50),
    [period] TEXT(50),
    [Notes] MEMO,
    [changereason] MEMO,
    [pay] DOUBLE,
    [HoursPerWeek] DOUBLE DEFAULT 0,
    [Shift] TEXT(50),
    [SalaryBand] TEXT(50),
    [UserDefChar1] TEXT(255),
    [UserDefChar2] TEXT(255),
    [UserDefChar3] TEXT(255),
    [UserDefChar4] TEXT(255),
    [UserDefChar5] TEXT(255),
    [UserDefChar6] TEXT(255),
    [UserDefChar7] TEXT(255),
    [UserDefChar8] TEXT(255),
    [UserDefChar9] TEXT(255),
    [UserDefChar10] TEXT(255),
    [UserDefNumber1] DOUBLE,
    [UserDefNumber2] DOUBLE,
    [UserDefNumber3] DOUBLE,
    [UserDefNumber4] DOUBLE,
    [UserDefNumber5] DOUBLE,
    PRIMARY KEY ([empid], [datefrom])
);
CREATE INDEX [e-jobs_position] ON [e-jobs] ([position]);

-- Pay history.
CREATE TABLE [e-payhist] (
    [empid] LONG NOT NULL,
    [datefrom] DATETIME NOT NULL,
    [dateto] DATETIME,
    [Notes] MEMO,
    [changereason] MEMO,
    [pay] DOUBLE DEFAULT 0,
    [GradeCode] TEXT(50),
    [period] TEXT(50),
    [UserDefChar1] TEXT(255),
    [UserDefChar2] TEXT(255),
    [UserDefChar3] TEXT(255),
    [UserDefChar4] TEXT(255),
    [UserDefChar5] TEXT(255),
    [UserDefChar6] TEXT(255),
    [UserDefChar7] TEXT(255),
    [UserDefChar8] TEXT(255),
    [UserDefChar9] TEXT(255),
    [UserDefChar10] TEXT(255),
    [UserDefNumber1] DOUBLE,
    [UserDefNumber2] DOUBLE,
    [UserDefNumber3] DOUBLE,
    [UserDefNumber4] DOUBLE,
    [UserDefNumber5] DOUBLE,
    PRIMARY KEY ([empid], [datefrom])
);
CREATE INDEX [e-payhist_GradeCode] ON [e-payhist] ([GradeCode]);

-- Notes, numbered over all employees so that diary actions can point at one.
CREATE TABLE [e-notes] (
    [NoteID] LONG NOT NULL,
    [empid] LONG NOT NULL,
    [ndate] DATETIME,
    [NCat] TEXT(50),
    [Details] MEMO,
    PRIMARY KEY ([NoteID])
);
CREATE INDEX [e-notes_empid] ON [e-notes] ([empid]);

-- Note categories withheld from the users of an access profile.
CREATE TABLE [v-notesprofile] (
    [Profile] TEXT(50) NOT NULL,
    [NotesCat] TEXT(50) NOT NULL,
    PRIMARY KEY ([Profile], [NotesCat])
);

CREATE TABLE [e-benefit] (
    [empid] LONG NOT NULL,
    [BenCode] TEXT(50) NOT NULL,
    [StartDate] DATETIME NOT NULL,
    [EndDate] DATETIME,
    [Notes] MEMO,
    [number] LONG DEFAULT 0,
    [AnnualValue] DOUBLE DEFAULT 0,
    PRIMARY KEY ([empid], [BenCode], [StartDate])
);

CREATE TABLE [e-carhistory] (
    [empid] LONG NOT NULL,
    [DateIssued] DATETIME NOT NULL,
    [Make] TEXT(50),
    [Model] TEXT(50),
    [RegNo] TEXT(20),
    [Details] MEMO,
    [DateReturned] DATETIME,
    [ReturnNotes] MEMO,
    [Closed] YESNO DEFAULT FALSE,
    PRIMARY KEY ([empid], [DateIssued])
);

CREATE TABLE [e-appraisal] (
    [empid] LONG NOT NULL,
    [rdate] DATETIME NOT NULL,
    [doneby] TEXT(50),
    [Notes] MEMO,
    [nextrdate] DATETIME,
    [actionplan] MEMO,
    [Closed] YESNO DEFAULT FALSE,
    PRIMARY KEY ([empid], [rdate])
);

-- [Grade], [Establishment] and [Notes] are long texts; grade codes are compared with the
-- qualification grade list as text.
CREATE TABLE [e-qualifications] (
    [empid] LONG NOT NULL,
    [QualCode] TEXT(50) NOT NULL,
    [SubjectCode] TEXT(50) NOT NULL,
    [DatePassed] DATETIME,
    [Grade] MEMO,
    [Establishment] MEMO,
    [Notes] MEMO,
    PRIMARY KEY ([empid], [QualCode], [SubjectCode])
);

CREATE TABLE [e-discipline] (
    [empid] LONG NOT NULL,
    [ActDate] DATETIME NOT NULL,
    [ProblemDesc] MEMO,
    [ActType] TEXT(50),
    [ActionTaken] MEMO,
    [AppealDate] DATETIME,
    [AppealNotes] MEMO,
    [followupnotes] MEMO,
    [Closed] YESNO DEFAULT FALSE,
    PRIMARY KEY ([empid], [ActDate])
);

CREATE TABLE [e-griev] (
    [empid] LONG NOT NULL,
    [grdate] DATETIME NOT NULL,
    [Details] MEMO,
    [ToBeActionedBy] TEXT(50),
    [ActionByDate] DATETIME,
    [ActionDescription] MEMO,
    [followupnotes] MEMO,
    [Closed] YESNO DEFAULT FALSE,
    PRIMARY KEY ([empid], [grdate])
);

-- The id of every employee deleted, written by his delete: a new employee's id is above
-- these too, and a typed id found here is refused, so that a window still open on a deleted
-- employee never writes into another person's record. Added within version 5.1:
-- "personnel-db upgrade" makes it in a database made before.
CREATE TABLE [DeletedEmployeeId] (
    [empid] LONG NOT NULL,
    PRIMARY KEY ([empid])
);
