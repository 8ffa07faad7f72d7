-- Absences, holidays and the attendance record's settings.
-- Each statement ends with a semicolon at the end of a line; lines starting with -- are comments.
-- Columns stand in the order the recordsets bind them: several sets read "SELECT *" by position.

-- One row per absence; an open-ended absence has [OpenEnded] TRUE and [dateto] moved on
-- as time passes.
CREATE TABLE [e-absence] (
    [empid] LONG NOT NULL,
    [datefrom] DATETIME NOT NULL,
    [dateto] DATETIME,
    [noofdays] DOUBLE DEFAULT 0,
    [absreason] TEXT(50),
    [comments] MEMO,
    [OpenEnded] YESNO DEFAULT FALSE,
    PRIMARY KEY ([empid], [datefrom])
);
CREATE INDEX [e-absence_datefrom] ON [e-absence] ([datefrom]);

-- One row per holiday booked, charged to one holiday year of one profile.
CREATE TABLE [e-hols] (
    [empid] LONG NOT NULL,
    [Profile] TEXT(50) NOT NULL,
    [YearNo] TEXT(50) NOT NULL,
    [StartDate] DATETIME NOT NULL,
    [EndDate] DATETIME,
    [Taken] DOUBLE DEFAULT 0,
    [Nar] MEMO,
    PRIMARY KEY ([empid], [Profile], [YearNo], [StartDate])
);
CREATE INDEX [e-hols_StartDate] ON [e-hols] ([StartDate]);

-- An employee's holiday years: entitlement and days brought forward.
CREATE TABLE [e-holyear] (
    [empid] LONG NOT NULL,
    [YearNo] TEXT(50) NOT NULL,
    [Entitlement] DOUBLE DEFAULT 0,
    [PrevYear] DOUBLE DEFAULT 0,
    [Profile] TEXT(50) NOT NULL,
    [Open] YESNO DEFAULT FALSE,
    [Notes] MEMO,
    [StartDate] DATETIME,
    [EndDate] DATETIME,
    PRIMARY KEY ([empid], [Profile], [YearNo])
);

-- The years of each company holiday-year profile.
CREATE TABLE [v-holyear] (
    [Profile] TEXT(50) NOT NULL,
    [YearNo] TEXT(50) NOT NULL,
    [StartDate] DATETIME,
    [EndDate] DATETIME,
    PRIMARY KEY ([Profile], [YearNo])
);

-- Each user's display settings of the attendance record; a user without a row gets the
-- defaults.
CREATE TABLE [EARProperties] (
    [UserID] TEXT(50) NOT NULL,
    [StartOfWeek] SHORT DEFAULT 1,
    [StartMonth] SHORT DEFAULT 1,
    [Orientation] SHORT DEFAULT 2,
    [DividerStyle] SHORT DEFAULT 1,
    [Font3D] SHORT DEFAULT 0,
    [CaptionAlignment] SHORT DEFAULT 7,
    [StartYearAlignment] SHORT DEFAULT 3,
    [EndYearAlignment] SHORT DEFAULT 3,
    [DateStarted] YESNO DEFAULT TRUE,
    [dateleft] YESNO DEFAULT TRUE,
    [Century] YESNO DEFAULT TRUE,
    [SelectedDate] YESNO DEFAULT TRUE,
    [TodaysDate] YESNO DEFAULT TRUE,
    [ColourHolidays] LONG DEFAULT 65535,
    [ColourAbsences] LONG DEFAULT 255,
    [ColourCourses] LONG DEFAULT 16776960,
    [ColourStartLeft] LONG DEFAULT 65280,
    PRIMARY KEY ([UserID])
);
