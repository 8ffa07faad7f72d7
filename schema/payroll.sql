-- Payroll export profiles.
-- Each statement ends with a semicolon at the end of a line; lines starting with -- are comments.

-- [Frequency] is a pay period of [v-period].
CREATE TABLE [v-ProfileHeader] (
    [Name] TEXT(50) NOT NULL,
    [Frequency] TEXT(50),
    PRIMARY KEY ([Name])
);

-- The exported fields of a profile by category ("N", "U", "L", "D"); lines have no key of
-- their own and are rewritten with their profile.
CREATE TABLE [v-ProfileLines] (
    [Name] TEXT(50) NOT NULL,
    [Category] TEXT(1),
    [Field] TEXT(255),
    [Order] LONG DEFAULT 0
);
CREATE INDEX [v-ProfileLines_Name] ON [v-ProfileLines] ([Name], [Category]);
