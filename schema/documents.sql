-- Stored documents and the personnel action diary.
-- Each statement ends with a semicolon at the end of a line; lines starting with -- are comments.
-- Columns stand in the order the recordsets bind them: several sets read "SELECT *" by position.

-- Documents attached to employees, kept as compound-file images. [InUse] is an advisory
-- lock set while someone edits a copy of a standard document.
CREATE TABLE [EmployeeDocuments] (
    [empid] LONG NOT NULL,
    [Description] TEXT(50) NOT NULL,
    [Documents] LONGBINARY,
    [Notes] MEMO,
    [Location] TEXT(255),
    [Type] YESNO DEFAULT FALSE,
    [ClassType] TEXT(255),
    [DocCat] TEXT(50),
    [InUse] YESNO DEFAULT FALSE,
    PRIMARY KEY ([empid], [Description])
);

-- Document groups.
CREATE TABLE [v-doccat] (
    [DocCat] TEXT(50) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([DocCat])
);

CREATE TABLE [StdDocs] (
    [Document] LONGBINARY,
    [Description] TEXT(50) NOT NULL,
    [Group] TEXT(50),
    [InUse] YESNO DEFAULT FALSE,
    PRIMARY KEY ([Description])
);

-- Personnel diary actions; [Status] TRUE once closed. [LookupDate] or [NoteID] ties a
-- system action to the record that raised it.
CREATE TABLE [Action_Diary_Personnel] (
    [ActionID] LONG NOT NULL,
    [UserID] TEXT(50),
    [ActionDate] DATETIME,
    [ActionTime] TEXT(10),
    [empid] LONG DEFAULT 0,
    [LookupDate] DATETIME,
    [ActionType] TEXT(50),
    [NoteID] LONG DEFAULT 0,
    [Status] YESNO DEFAULT FALSE,
    [Narrative] MEMO,
    PRIMARY KEY ([ActionID])
);
CREATE INDEX [Action_Diary_Personnel_User] ON [Action_Diary_Personnel] ([UserID], [Status]);
CREATE INDEX [Action_Diary_Personnel_Employee] ON [Action_Diary_Personnel] ([empid]);

-- [UserID] may see the diary of [Diary].
CREATE TABLE [Action_Diary_Access] (
    [UserID] TEXT(50) NOT NULL,
    [Diary] TEXT(50) NOT NULL,
    PRIMARY KEY ([UserID], [Diary])
);

-- Personnel diary action types.
CREATE TABLE [validPersonnelAction] (
    [Action] TEXT(50) NOT NULL,
    [InUse] YESNO DEFAULT TRUE,
    PRIMARY KEY ([Action])
);

-- Who holds each [InUse] mark of the document tables, one row for each taking (an editor, a
-- wizard, a merge): the machine, the owning process (its id, start and the machine's boot),
-- the taking's id, the user's login and its lease: how often the holder renewed it, and when
-- last (seconds by the database's clock, which older versions read), so that a mark whose
-- holders are gone is free for anyone. The program makes it, or its newer columns, in older
-- databases.
CREATE TABLE [DocumentMarks] (
    [MarkTable] TEXT(50) NOT NULL,
    [MarkKey] TEXT(255) NOT NULL,
    [Host] TEXT(255) NOT NULL,
    [Owner] TEXT(255) NOT NULL,
    [Taking] TEXT(40),
    [UserID] TEXT(50),
    [Renewed] LONG,
    [Renewals] LONG
);
