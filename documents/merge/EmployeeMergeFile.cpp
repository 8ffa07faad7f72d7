/*
 * Turns employee records into comma-separated merge data for letters, either one employee's
 * merge.txt or a data file for a list of employees. One field table sets the order of the header
 * and of the values, and the user's profile decides which values are blanked without moving their
 * columns. Both writers build employee lines through ValueLine from the [Employee] row and, where
 * there is one, the [Employee2] row, and write through a CSavedFile that they commit at the end.
 * The path of the last merge.txt is remembered so that it can be removed later.
 */
#include "EmployeeMergeFile.h"

#include "EmpSet.h"
#include "EmpSet2.h"
#include "KybApp.h"
#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "ProfileSet.h"
#include "ReadSnapshot.h"
#include "SavedFile.h"
#include "TemporaryFiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <variant>

namespace {

// The files hold whole employee records: only their owner may read them, like the database.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// How a value is written. Text, Empty and UserName come out inside quotes; the numbers, dates and
// Yes/No or Male/Female words go bare.
enum class Kind { Whole, Decimal, Date, YesNo, Sex, Text, Empty, CurrentDate, UserName };

using Member = std::variant<std::monostate, long CEmpSet::*, int CEmpSet::*, double CEmpSet::*, bool CEmpSet::*,
                            QString CEmpSet::*, double CEmpSet2::*, QString CEmpSet2::*>;

// One column. The kind and the member's type must agree, and the compiler does not check it: Whole
// and Decimal need a number, Date and Text a QString, YesNo and Sex a bool of CEmpSet. A mismatch
// falls to the default in fieldValue, so a Decimal on a QString member would print 0.00 for
// everybody.
struct MergeField
{
    // Both the column's heading and the key by which HiddenFields blanks it, so a renamed field
    // must be renamed in the page lists below as well.
    const char* name;
    Kind kind;
    // Holds std::monostate where the value does not come from a record: the empty fields, the
    // current date and the user's name.
    Member member;
};

// The letters' fields in file order. The empty ones keep their places for templates made
// against the older layout; they carry nothing (the password columns above all).
const MergeField kMergeFields[] = {
    {"empid", Kind::Whole, &CEmpSet::m_empid},
    {"Surname", Kind::Text, &CEmpSet::m_Surname},
    {"Firstname", Kind::Text, &CEmpSet::m_Firstname},
    {"Middle Names", Kind::Text, &CEmpSet::m_Middle_Names},
    {"title", Kind::Text, &CEmpSet::m_title},
    {"dob", Kind::Date, &CEmpSet::m_dob},
    {"status", Kind::Text, &CEmpSet::m_status},
    {"sex", Kind::Sex, &CEmpSet::m_sex},
    {"NIno", Kind::Text, &CEmpSet::m_NIno},
    {"Nochild", Kind::Whole, &CEmpSet::m_Nochild},
    {"disabled", Kind::YesNo, &CEmpSet::m_disabled},
    {"regdisno", Kind::Text, &CEmpSet::m_regdisno},
    {"nationality", Kind::Text, &CEmpSet::m_nationality},
    {"ethnic", Kind::Text, &CEmpSet::m_ethnic},
    {"religion", Kind::Text, &CEmpSet::m_religion},
    {"drivlic", Kind::YesNo, &CEmpSet::m_drivlic},
    {"licno", Kind::Text, &CEmpSet::m_licno},
    {"carown", Kind::YesNo, &CEmpSet::m_carown},
    {"Carregno", Kind::Text, &CEmpSet::m_Carregno},
    {"homeadd1", Kind::Text, &CEmpSet::m_homeadd1},
    {"homeadd2", Kind::Text, &CEmpSet::m_homeadd2},
    {"homeadd3", Kind::Text, &CEmpSet::m_homeadd3},
    {"homeadd4", Kind::Text, &CEmpSet::m_homeadd4},
    {"homeadd5", Kind::Text, &CEmpSet::m_homeadd5},
    {"homepost", Kind::Text, &CEmpSet::m_homepost},
    {"homephone", Kind::Text, &CEmpSet::m_homephone},
    {"homeemail", Kind::Text, &CEmpSet::m_homeemail},
    {"hometype", Kind::Text, &CEmpSet::m_hometype},
    {"dateemploy", Kind::Date, &CEmpSet::m_dateemploy},
    {"left", Kind::YesNo, &CEmpSet::m_left},
    {"dateleft", Kind::Date, &CEmpSet::m_dateleft},
    {"leavereas", Kind::Text, &CEmpSet::m_leavereas},
    {"leavenotes", Kind::Text, &CEmpSet::m_leavenotes},
    {"reemploy", Kind::YesNo, &CEmpSet::m_reemploy},
    {"employtype", Kind::Text, &CEmpSet::m_employtype},
    {"holdays", Kind::Decimal, &CEmpSet::m_holdays},
    {"howrecruit", Kind::Text, &CEmpSet::m_howrecruit},
    {"recruit cost", Kind::Decimal, &CEmpSet::m_recruit_cost},
    {"intextno", Kind::Text, &CEmpSet::m_intextno},
    {"coemail", Kind::Text, &CEmpSet::m_coemail},
    {"pensche", Kind::YesNo, &CEmpSet::m_pensche},
    {"pendateelig", Kind::Date, &CEmpSet::m_pendateelig},
    {"pendatejoin", Kind::Date, &CEmpSet::m_pendatejoin},
    {"phi", Kind::YesNo, &CEmpSet::m_phi},
    {"phidetails", Kind::Text, &CEmpSet::m_phidetails},
    {"cocar", Kind::YesNo, &CEmpSet::m_cocar},
    {"cocarreg", Kind::Text, &CEmpSet::m_cocarreg},
    {"cocarmake", Kind::Text, &CEmpSet::m_cocarmake},
    {"perspetrol", Kind::YesNo, &CEmpSet::m_perspetrol},
    {"paidbonus", Kind::YesNo, &CEmpSet::m_paidbonus},
    {"prp", Kind::YesNo, &CEmpSet::m_prp},
    {"portphone", Kind::YesNo, &CEmpSet::m_portphone},
    {"portno", Kind::Text, &CEmpSet::m_portno},
    {"commissiondets", Kind::Text, &CEmpSet::m_commissiondets},
    {"otherbens", Kind::Text, &CEmpSet::m_otherbens},
    {"bankname", Kind::Text, &CEmpSet::m_bankname},
    {"bankadd1", Kind::Text, &CEmpSet::m_bankadd1},
    {"bankadd2", Kind::Text, &CEmpSet::m_bankadd2},
    {"bankadd3", Kind::Text, &CEmpSet::m_bankadd3},
    {"bankadd4", Kind::Text, &CEmpSet::m_bankadd4},
    {"bankpost", Kind::Text, &CEmpSet::m_bankpost},
    {"banksort", Kind::Text, &CEmpSet::m_banksort},
    {"bankacc", Kind::Text, &CEmpSet::m_bankacc},
    {"nok1name", Kind::Text, &CEmpSet::m_nok1name},
    {"nok1rel", Kind::Text, &CEmpSet::m_nok1rel},
    {"nok1address1", Kind::Text, &CEmpSet::m_nok1address1},
    {"nok1address2", Kind::Text, &CEmpSet::m_nok1address2},
    {"nok1address3", Kind::Text, &CEmpSet::m_nok1address3},
    {"nok1address4", Kind::Text, &CEmpSet::m_nok1address4},
    {"nok1post", Kind::Text, &CEmpSet::m_nok1post},
    {"nok1homeph", Kind::Text, &CEmpSet::m_nok1homeph},
    {"nok1workph", Kind::Text, &CEmpSet::m_nok1workph},
    {"nok2name", Kind::Text, &CEmpSet::m_nok2name},
    {"nok2rel", Kind::Text, &CEmpSet::m_nok2rel},
    {"nok2address1", Kind::Text, &CEmpSet::m_nok2address1},
    {"nok2address2", Kind::Text, &CEmpSet::m_nok2address2},
    {"nok2address3", Kind::Text, &CEmpSet::m_nok2address3},
    {"nok2address4", Kind::Text, &CEmpSet::m_nok2address4},
    {"nok2post", Kind::Text, &CEmpSet::m_nok2post},
    {"nok2homeph", Kind::Text, &CEmpSet::m_nok2homeph},
    {"nok2workph", Kind::Text, &CEmpSet::m_nok2workph},
    {"picFileName", Kind::Text, &CEmpSet::m_picFileName},
    {"LocCode", Kind::Text, &CEmpSet::m_LocCode},
    {"DeptCode", Kind::Text, &CEmpSet::m_DeptCode},
    {"SecLevel", Kind::Whole, &CEmpSet::m_SecLevel},
    {"ReportsTo", Kind::Whole, &CEmpSet::m_ReportsTo},
    {"FixedTermEndDate", Kind::Date, &CEmpSet::m_FixedTermEndDate},
    {"PayrollNo", Kind::Empty, std::monostate{}},
    {"PayrollSystem", Kind::Empty, std::monostate{}},
    {"WDSunday", Kind::Text, &CEmpSet::m_WDSunday},
    {"WDMonday", Kind::Text, &CEmpSet::m_WDMonday},
    {"WDTuesday", Kind::Text, &CEmpSet::m_WDTuesday},
    {"WDWednesday", Kind::Text, &CEmpSet::m_WDWednesday},
    {"WDThursday", Kind::Text, &CEmpSet::m_WDThursday},
    {"WDFriday", Kind::Text, &CEmpSet::m_WDFriday},
    {"WDSaturday", Kind::Text, &CEmpSet::m_WDSaturday},
    {"Spare1", Kind::Empty, std::monostate{}},
    {"Spare2", Kind::Empty, std::monostate{}},
    {"KnownAs", Kind::Text, &CEmpSet::m_KnownAs},
    {"Password", Kind::Empty, std::monostate{}},
    {"PasswordExpiryDate", Kind::Empty, std::monostate{}},
    {"PasswordExpiryAttempts", Kind::Empty, std::monostate{}},
    {"BankAccountName", Kind::Text, &CEmpSet::m_BankAccountName},
    {"DoctorsName", Kind::Text, &CEmpSet::m_DoctorsName},
    {"SurgeryAddress1", Kind::Text, &CEmpSet::m_SurgeryAddress1},
    {"SurgeryAddress2", Kind::Text, &CEmpSet::m_SurgeryAddress2},
    {"SurgeryTelephone", Kind::Text, &CEmpSet::m_SurgeryTelephone},
    {"Initials", Kind::Empty, std::monostate{}},
    {"UserDefChar1", Kind::Text, &CEmpSet::m_UserDefChar1},
    {"UserDefChar2", Kind::Text, &CEmpSet::m_UserDefChar2},
    {"UserDefChar3", Kind::Text, &CEmpSet::m_UserDefChar3},
    {"UserDefChar4", Kind::Text, &CEmpSet::m_UserDefChar4},
    {"UserDefChar5", Kind::Text, &CEmpSet::m_UserDefChar5},
    {"UserDefChar6", Kind::Text, &CEmpSet::m_UserDefChar6},
    {"UserDefChar7", Kind::Text, &CEmpSet::m_UserDefChar7},
    {"UserDefChar8", Kind::Text, &CEmpSet::m_UserDefChar8},
    {"UserDefChar9", Kind::Text, &CEmpSet::m_UserDefChar9},
    {"UserDefChar10", Kind::Text, &CEmpSet::m_UserDefChar10},
    {"UserDefNumber1", Kind::Decimal, &CEmpSet::m_UserDefNumber1},
    {"UserDefNumber2", Kind::Decimal, &CEmpSet::m_UserDefNumber2},
    {"UserDefNumber3", Kind::Decimal, &CEmpSet::m_UserDefNumber3},
    {"UserDefNumber4", Kind::Decimal, &CEmpSet::m_UserDefNumber4},
    {"UserDefNumber5", Kind::Decimal, &CEmpSet::m_UserDefNumber5},
    {"SurgeryTelephone2", Kind::Text, &CEmpSet::m_SurgeryTelephone2},
    {"PayrollID", Kind::Text, &CEmpSet::m_PayrollID},
    {"IncludeInPayroll", Kind::YesNo, &CEmpSet::m_IncludeInPayroll},
    {"HolProfile", Kind::Text, &CEmpSet::m_HolProfile},
    {"CurrentDate", Kind::CurrentDate, std::monostate{}},
    {"UserName", Kind::UserName, std::monostate{}},
    {"SurgeryAddress3", Kind::Text, &CEmpSet2::m_SurgeryAddress3},
    {"SurgeryPostcode", Kind::Text, &CEmpSet2::m_SurgeryPostcode},
    {"MedicalNotes", Kind::Text, &CEmpSet2::m_MedicalNotes},
    {"UserDefChar11", Kind::Text, &CEmpSet2::m_UserDefChar11},
    {"UserDefChar12", Kind::Text, &CEmpSet2::m_UserDefChar12},
    {"UserDefChar13", Kind::Text, &CEmpSet2::m_UserDefChar13},
    {"UserDefChar14", Kind::Text, &CEmpSet2::m_UserDefChar14},
    {"UserDefChar15", Kind::Text, &CEmpSet2::m_UserDefChar15},
    {"UserDefChar16", Kind::Text, &CEmpSet2::m_UserDefChar16},
    {"UserDefChar17", Kind::Text, &CEmpSet2::m_UserDefChar17},
    {"UserDefChar18", Kind::Text, &CEmpSet2::m_UserDefChar18},
    {"UserDefChar19", Kind::Text, &CEmpSet2::m_UserDefChar19},
    {"UserDefChar20", Kind::Text, &CEmpSet2::m_UserDefChar20},
    {"UserDefNumber6", Kind::Decimal, &CEmpSet2::m_UserDefNumber6},
    {"UserDefNumber7", Kind::Decimal, &CEmpSet2::m_UserDefNumber7},
    {"UserDefNumber8", Kind::Decimal, &CEmpSet2::m_UserDefNumber8},
    {"UserDefNumber9", Kind::Decimal, &CEmpSet2::m_UserDefNumber9},
    {"UserDefNumber10", Kind::Decimal, &CEmpSet2::m_UserDefNumber10},
};

// The fields each page of the employee record shows, by the page's right: a page the user's
// profile hides (state 1) has its fields written as empty text, their places kept. Read-only
// pages (state 2) are his to read.
struct PageFields
{
    // Points to the page's state in a profile, so HiddenFields can test the pages in one loop.
    int CProfileSet::*right;
    std::initializer_list<const char*> fields;
};

// The names must match those of kMergeFields letter for letter. They are compared as text, so a
// misspelt one would raise no error and its field would still be written. A field under no page,
// such as Surname, is not affected by the page states.
const PageFields kPageFields[] = {
    {&CProfileSet::m_Main,
     {"Middle Names", "title", "dob", "status", "sex", "NIno", "Nochild", "disabled", "regdisno", "nationality",
      "ethnic", "religion", "KnownAs"}},
    {&CProfileSet::m_Address,
     {"drivlic", "licno", "carown", "Carregno", "homeadd1", "homeadd2", "homeadd3", "homeadd4", "homeadd5",
      "homepost", "homephone", "homeemail", "hometype", "portno"}},
    {&CProfileSet::m_NOK,
     {"nok1name", "nok1rel", "nok1address1", "nok1address2", "nok1address3", "nok1address4", "nok1post",
      "nok1homeph", "nok1workph", "nok2name", "nok2rel", "nok2address1", "nok2address2", "nok2address3",
      "nok2address4", "nok2post", "nok2homeph", "nok2workph"}},
    {&CProfileSet::m_Medical,
     {"DoctorsName", "SurgeryAddress1", "SurgeryAddress2", "SurgeryAddress3", "SurgeryPostcode", "SurgeryTelephone",
      "SurgeryTelephone2", "MedicalNotes"}},
    {&CProfileSet::m_Picture, {"picFileName"}},
    {&CProfileSet::m_Bank,
     {"bankname", "bankadd1", "bankadd2", "bankadd3", "bankadd4", "bankpost", "banksort", "bankacc",
      "BankAccountName"}},
    {&CProfileSet::m_Work,
     {"dateemploy", "FixedTermEndDate", "employtype", "holdays", "intextno", "coemail", "ReportsTo", "DeptCode",
      "LocCode", "SecLevel", "WDSunday", "WDMonday", "WDTuesday", "WDWednesday", "WDThursday", "WDFriday",
      "WDSaturday", "IncludeInPayroll", "PayrollID", "howrecruit", "recruit cost"}},
    {&CProfileSet::m_Leaver, {"left", "dateleft", "leavereas", "leavenotes", "reemploy"}},
    {&CProfileSet::m_Benefit,
     {"pensche", "pendateelig", "pendatejoin", "phi", "phidetails", "cocar", "cocarreg", "cocarmake", "perspetrol",
      "paidbonus", "prp", "portphone", "commissiondets", "otherbens"}},
    {&CProfileSet::m_Holiday, {"HolProfile"}},
};

// What "Restrict All Employee Screens" still shows.
const char* const kShownToEveryone[] = {"empid", "title", "Firstname", "Surname", "CurrentDate", "UserName"};

// Wraps a value in quotes so that commas inside it do not split the column. Quotes in the text are
// doubled before the outer pair is added; the other way round the outer pair would be doubled too.
// The text 6" pipe, cut becomes "6"" pipe, cut".
QString quotedText(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// A stored "yyyy-mm-dd hh:mm:ss" as dd/mm/yyyy; nothing for no date.
QString mergeDate(const QString& stored)
{
    const QString text = stored.trimmed();
    // Shorter text cannot hold a whole date. For "2024-03-09 00:00:00" the pieces are 09 from
    // position 8, 03 from position 5 and 2024 from the start, giving 09/03/2024; the time is
    // dropped.
    if (text.size() < 10)
        return QString();
    return text.mid(8, 2) + QLatin1Char('/') + text.mid(5, 2) + QLatin1Char('/') + text.left(4);
}

// Formats one field by its kind. The three lambdas fetch the raw value from whichever of the two
// records the member pointer belongs to, and the switch decides how it looks in the file.
QString fieldValue(const MergeField& field, const CEmpSet& emp, const CEmpSet2& emp2, const QString& today,
                   const QString& userName)
{
    // Tries the numeric member types in turn; get_if gives null for the types the field does not
    // hold. The result is a double for all of them, so whole numbers are exact up to 2^53.
    const auto number = [&]() -> double {
        if (auto m = std::get_if<long CEmpSet::*>(&field.member))
            return double(emp.**m);
        if (auto m = std::get_if<int CEmpSet::*>(&field.member))
            return emp.**m;
        if (auto m = std::get_if<double CEmpSet::*>(&field.member))
            return emp.**m;
        if (auto m = std::get_if<double CEmpSet2::*>(&field.member))
            return emp2.**m;
        return 0;
    };
    const auto text = [&]() -> QString {
        if (auto m = std::get_if<QString CEmpSet::*>(&field.member))
            return emp.**m;
        if (auto m = std::get_if<QString CEmpSet2::*>(&field.member))
            return emp2.**m;
        return QString();
    };
    const auto flag = [&]() {
        auto m = std::get_if<bool CEmpSet::*>(&field.member);
        return m && emp.**m;
    };
    switch (field.kind) {
    case Kind::Whole:
        // Converted back to an integer before printing: QString::number on the double itself keeps
        // six significant digits, and 1234567 would come out as 1.23457e+06.
        return QString::number(qint64(number()));
    case Kind::Decimal:
        // Prints two decimals with a point whatever the locale, so 12.5 becomes 12.50 and no
        // decimal comma can split this unquoted column.
        return QString::number(number(), 'f', 2);
    case Kind::Date:
        return mergeDate(text());
    case Kind::YesNo:
        return flag() ? QStringLiteral("Yes") : QStringLiteral("No");
    case Kind::Sex:
        return flag() ? QStringLiteral("Male") : QStringLiteral("Female");
    case Kind::Text:
        return quotedText(text());
    case Kind::Empty:
        return QStringLiteral("\"\"");
    case Kind::CurrentDate:
        return today;
    case Kind::UserName:
        return quotedText(userName);
    }
    // Not reached by the nine kinds, which all return above; a kind added without a case would end
    // here as an empty value.
    return QString();
}

} // namespace

namespace EmployeeMergeData {

// Gives the headings in table order, the same order in which ValueLine walks the fields. That is
// what keeps a heading above its value.
QStringList FieldNames()
{
    QStringList names;
    for (const MergeField& field : kMergeFields)
        names << QString::fromLatin1(field.name);
    return names;
}

// The single employee's file uses the bare names and the data file for many uses quoted ones. Bare
// names work because none in the table holds a comma; a new name with one would need the quoted
// form.
QString HeaderLine(bool quoted)
{
    QStringList names = FieldNames();
    if (quoted)
        for (QString& name : names)
            name = quotedText(name);
    return names.join(QLatin1Char(','));
}

// Stands in for an employee's values with one numbered text per column. Counting starts at 0, so
// Field_0 is under empid and Field_1 under Surname.
QString PlaceholderLine()
{
    QStringList fields;
    for (qsizetype n = 0; n < qsizetype(std::size(kMergeFields)); ++n)
        fields << QStringLiteral("\"Field_%1\"").arg(n);
    return fields.join(QLatin1Char(','));
}

// Collects the names of the fields whose values ValueLine must blank. Without a profile the set is
// empty and nothing is blanked.
QSet<QString> HiddenFields(const CProfileSet* profile)
{
    QSet<QString> hidden;
    if (!profile)
        return hidden;
    // The total restriction overrides the page states: the whole table is hidden except the names
    // in kShownToEveryone. Starting from the table means that a newly added field is hidden here
    // unless it is put on that list.
    if (profile->m_Total == 1) {
        const QSet<QString> shown(std::begin(kShownToEveryone), std::end(kShownToEveryone));
        for (const MergeField& field : kMergeFields)
            if (!shown.contains(QLatin1String(field.name)))
                hidden.insert(QString::fromLatin1(field.name));
        return hidden;
    }
    for (const PageFields& page : kPageFields)
        if (profile->*page.right == 1)
            for (const char* name : page.fields)
                hidden.insert(QString::fromLatin1(name));
    return hidden;
}

QSet<QString> UsersHiddenFields()
{
    const CKybApp* app = CKybApp::instance();
    return HiddenFields(app ? app->GetUserProfile() : nullptr);
}

// Builds one employee's line without a line end, with one value per table field, so its columns
// match HeaderLine. A hidden field becomes an empty quoted text whatever its kind, not 0 or No,
// which would read as real data. A null emp2 means that the employee has no second row to read.
QString ValueLine(const CEmpSet& emp, const CEmpSet2* emp2, const QString& today, const QString& userName,
                  const QSet<QString>& hidden)
{
    // Stands in for a missing second record, so its fields print the values of a newly constructed
    // set and the columns stay in place.
    const CEmpSet2 none;
    QStringList values;
    for (const MergeField& field : kMergeFields) {
        if (hidden.contains(QLatin1String(field.name)))
            values << QStringLiteral("\"\"");
        else
            values << fieldValue(field, emp, emp2 ? *emp2 : none, today, userName);
    }
    return values.join(QLatin1Char(','));
}

} // namespace EmployeeMergeData

// Chooses the database file's own folder when the database name is an absolute path in a folder
// that exists. Otherwise, as with a name that is no file path, it takes the program's data folder
// and creates it if needed.
QString MergeFileFolder(CDatabase& database)
{
    const QFileInfo file(database.GetDatabaseName());
    if (file.isAbsolute() && file.dir().exists())
        return file.absolutePath();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return data;
}

namespace {

// Opens a set for the merge. On the window's thread a database error is shown; the merge
// thread shows nothing itself (its caller reports), so it opens the set directly.
bool openForMerge(const QString& sql, CRecordset& set, bool showErrors)
{
    if (showErrors)
        return OpenSet(sql, &set, CRecordset::dynaset, CRecordset::readOnly);
    // A database error becomes a plain false here, so the caller must decide whether a failed open
    // matters. Forward-only is enough because the merge reads its rows once, from first to last.
    try {
        return set.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    } catch (const CDBException&) {
        return false;
    }
}

// One employee's line; false when his [Employee] row cannot be read.
bool employeeLine(CDatabase* database, long employeeId, const QString& userName, QString& line)
{
    CEmpSet emp(database);
    CEmpSet2 emp2(database);
    const QString id = QString::number(employeeId);
    if (!openForMerge(QStringLiteral("[Employee] WHERE [Employee].empid = ") + id, emp, true) || emp.IsEOF())
        return false;
    // A missing or unreadable second row does not stop the line: the null passed below makes
    // ValueLine use its blank record. Only the [Employee] row is required.
    const bool second =
        openForMerge(QStringLiteral("[Employee2] WHERE [Employee2].[empid] = ") + id, emp2, true) && !emp2.IsEOF();
    line = EmployeeMergeData::ValueLine(emp, second ? &emp2 : nullptr,
                                        QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), userName,
                                        EmployeeMergeData::UsersHiddenFields());
    return true;
}

// The lines of a batch of employees, read in two passes (their [Employee] and [Employee2]
// rows in id order, matched as they go) rather than two queries per employee; an id with
// no [Employee] row has no line.
QHash<long, QString> employeeLines(CDatabase* database, const QList<long>& employeeIds, const QString& userName,
                                   const QSet<QString>& hidden, QString& error)
{
    QStringList ids;
    for (long id : employeeIds)
        ids << QString::number(id);
    // The list must not be empty, since IN () is not valid SQL. The batches of WriteMergeDataFile
    // hold at least one id.
    const QString in = ids.join(QLatin1Char(','));
    CEmpSet emp(database);
    CEmpSet2 emp2(database);
    // Both sets need the same ascending order, set before they are opened, because the loop below
    // only moves forward. Out of order, it would step past second rows and treat them as missing.
    emp.m_strSort = QStringLiteral("[empid]");
    emp2.m_strSort = QStringLiteral("[empid]");
    QHash<long, QString> lines;
    try {
        // A text in error is also the sign of failure, so the caller passes in an empty string.
        // Both a refused open and a database exception end in the test below.
        if (!emp.Open(CRecordset::forwardOnly, QStringLiteral("[Employee] WHERE [Employee].empid IN (%1)").arg(in),
                      CRecordset::readOnly))
            error = QStringLiteral("The employees cannot be read.");
    } catch (const CDBException& e) {
        error = e.m_strError;
    }
    if (!error.isEmpty())
        return lines;
    // When this open fails, second stays false and emp2 is not touched again; the lines are then
    // built from the [Employee] rows alone.
    const bool second = openForMerge(QStringLiteral("[Employee2] WHERE [Employee2].[empid] IN (%1)").arg(in), emp2, false);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (; !emp.IsEOF(); emp.MoveNext()) {
        // Skips second rows that lie before the current employee. With employees 3, 5, 8 and
        // second rows 5, 8, employee 3 leaves emp2 at 5 and has no match, 5 matches at once, and
        // for 8 the set moves on one row. The test of second comes first because a set that did
        // not open must not be read.
        while (second && !emp2.IsEOF() && emp2.m_empid < emp.m_empid)
            emp2.MoveNext();
        const bool matched = second && !emp2.IsEOF() && emp2.m_empid == emp.m_empid;
        // Keyed by id so that the caller can write the lines in its own order rather than in id
        // order.
        lines.insert(emp.m_empid, EmployeeMergeData::ValueLine(emp, matched ? &emp2 : nullptr, today, userName, hidden));
    }
    return lines;
}

} // namespace

namespace {

// The "merge.txt" this program wrote last.
QString& writtenMergeFile()
{
    // Lives as long as the program and is empty while there is no file to remove.
    static QString path;
    return path;
}

} // namespace

void RemoveEmployeeMergeFile()
{
    // Deletes only a path that WriteEmployeeMergeFile recorded, not a merge.txt found in the
    // folder. The path is cleared afterwards, so a second call does nothing.
    if (!writtenMergeFile().isEmpty())
        QFile::remove(writtenMergeFile());
    writtenMergeFile().clear();
}

// Writes merge.txt with a header and at most one line below it. With placeholders the employee's
// id is not used; otherwise an employee who cannot be read leaves the header alone in the file.
// Without an application or a database it returns with no message.
void WriteEmployeeMergeFile(long employeeId, bool placeholders)
{
    CKybApp* app = CKybApp::instance();
    CDatabase* database = app ? app->GetDatabase(false) : nullptr;
    if (!database)
        return;
    const QString path = QDir(MergeFileFolder(*database)).filePath(QStringLiteral("merge.txt"));
    // Beside a shared database anyone who uses it may plant a link under the name.
    CSavedFile file(path, CSavedFile::Fixed);
    if (!file.Open(kOwnerOnly)) {
        AfxMessageBox(file.Failure(QStringLiteral("Cannot create the merge file.")), MB_OK);
        return;
    }
    QString text = EmployeeMergeData::HeaderLine(false) + QStringLiteral("\r\n");
    QString line;
    if (placeholders)
        text += EmployeeMergeData::PlaceholderLine() + QStringLiteral("\r\n");
    else if (employeeLine(database, employeeId, app->GetUserName(), line))
        text += line + QStringLiteral("\r\n");
    // Commit is tried only after the write has succeeded, and a failure of either leaves the
    // remembered path as it was.
    if (!file.Write(text) || !file.Commit()) {
        AfxMessageBox(file.Failure(QStringLiteral("Cannot create the merge file.")), MB_OK);
        return;
    }
    // Recorded only now that the file is committed, so RemoveEmployeeMergeFile has a path of this
    // program's own making.
    writtenMergeFile() = path;
    // A whole employee record: it goes with the program however the program ends.
    TemporaryFiles::NoteOutside(path);
}

// Writes a quoted header and one line per employee, in the order of employeeIds; an id given twice
// is written twice. A false return puts a database failure in error and a file failure in reason,
// and either pointer may be null. It shows no message itself, as it may run on the merge thread.
// Being stopped by keepGoing counts as success when the file commits.
bool WriteMergeDataFile(CDatabase& database, const QString& path, const QList<long>& employeeIds,
                        const std::function<bool()>& keepGoing, const QString& userName, QString* error,
                        QString* reason)
{
    CSavedFile file(path);
    // Always returns false, so it can end a return statement: in "Commit() || fileFailed()" it
    // runs only when the commit failed, and fills in the reason.
    const auto fileFailed = [&] {
        if (reason)
            *reason = file.Reason();
        return false;
    };
    // Every batch, and each employee's two rows, as of one moment.
    const CReadSnapshot snapshot(&database);
    if (!file.Open(kOwnerOnly) || !file.Write(EmployeeMergeData::HeaderLine(true) + QStringLiteral("\r\n")))
        return fileFailed();
    // What his profile hides, read once for the run (the merge thread's too).
    const QSet<QString> hidden = EmployeeMergeData::UsersHiddenFields();
    // Limits the ids in one IN list and the lines held in memory. For 1200 employees the loop
    // reads batches of 500, 500 and 200, as mid() cuts the last one short.
    constexpr qsizetype kBatch = 500;
    for (qsizetype from = 0; from < employeeIds.size(); from += kBatch) {
        const QList<long> batch = employeeIds.mid(from, kBatch);
        // Fresh for each batch, because employeeLines takes any text in it as a failure.
        QString failed;
        const QHash<long, QString> lines = employeeLines(&database, batch, userName, hidden, failed);
        if (!failed.isEmpty()) {
            if (error)
                *error = failed;
            return false;
        }
        // Follows the caller's order, not the hash's, which has none. The stop is asked for before
        // each employee, so it falls between whole lines.
        for (long id : batch) {
            // A stop keeps what was written.
            if (keepGoing && !keepGoing())
                return file.Commit() || fileFailed();
            const auto found = lines.constFind(id);
            // An id without an [Employee] row is passed over, so the file can hold fewer lines
            // than there are ids.
            if (found == lines.cend())
                continue;
            // A line of the file per employee: a line break inside a value, however its text
            // holds it (a line feed as typed in the program, or with its carriage return), is
            // a carriage return alone inside the value's quotes, and prints as one break.
            QString line = *found;
            // The pair must be replaced before the lone line feed. In the other order the line
            // feed of "\r\n" would turn into a second carriage return and one break would print as
            // two. The line's own ending is added afterwards and so stays "\r\n".
            line.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
            line.replace(QLatin1Char('\n'), QLatin1Char('\r'));
            if (!file.Write(line + QStringLiteral("\r\n")))
                return fileFailed();
        }
    }
    // An empty list of employees also ends here, with a file that holds the header alone.
    return file.Commit() || fileFailed();
}
