-- Tables of the application shell and the screen designer.
-- Each statement ends with a semicolon at the end of a line; lines starting with -- are comments.

-- The program refuses to run unless the first row holds its own version.
CREATE TABLE [version] (
    [version] TEXT(10) NOT NULL
);

-- The revision of the program's tables the database has, which the version above does not
-- tell: written by "personnel-db create" and "upgrade", and compared by the login, so that
-- no window meets a table its database lacks. A database made before has no such table.
CREATE TABLE [SchemaRevision] (
    [Revision] LONG NOT NULL
);

-- Which database this is, for what the program keeps outside it for the database (an edit
-- the database refused): one row, [Slot] 1, whose random id the program writes the first
-- time it needs it. The program makes the table in older databases.
CREATE TABLE [DatabaseIdentity] (
    [Slot] LONG NOT NULL,
    [Identity] TEXT(50) NOT NULL,
    PRIMARY KEY ([Slot])
);

-- The highest key each maker of keys (the highest plus one) ever gave for its table, written
-- under the maker's hold with the row it keys: a key is then never given again once its row
-- is deleted, so that a window still open on a deleted row never acts on a newcomer. Added
-- within version 5.1: "personnel-db upgrade" makes it in a database made before.
CREATE TABLE [HighestKeyGiven] (
    [KeyTable] TEXT(64) NOT NULL,
    [HighestKey] LONG NOT NULL,
    PRIMARY KEY ([KeyTable])
);

-- The organisation's name, printed at the head of every report and chart; one row, set
-- by the database tool when the database is created.
CREATE TABLE [Organisation] (
    [OrganisationName] TEXT(100) NOT NULL
);

-- Stored layouts of the screen designer: a "D" row holds the designed controls of one
-- window, a "T" row the title of the user-defined employee tab.
CREATE TABLE [UserDef] (
    [Field] LONGBINARY,
    [DialogID] LONG NOT NULL,
    [Type] TEXT(1) NOT NULL,
    [Title] TEXT(255),
    PRIMARY KEY ([DialogID], [Type])
);
