/*
 * Holds the column lists for designed fields and builds the SELECT statements from them. The
 * [Employee] list is not written out but derived from the recordset's list by one removal and
 * three insertions, so a change to EmpSetColumns also shifts the numbers of designed fields. Each
 * list is built on first use and then returned by reference.
 */
#include "EmpDesignedFields.h"

namespace {

// Splits at the commas only, so a blank inside a name stays: "title,Middle Names" gives [title]
// and [Middle Names].
QStringList bracketed(const char* names)
{
    QStringList list;
    for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(',')))
        list << QLatin1Char('[') + name.trimmed() + QLatin1Char(']');
    return list;
}

QString selectFrom(const QStringList& columns, const char* table)
{
    // Both values go in with one arg call, so a percent sign in a column name would not be taken
    // for a place marker.
    return QStringLiteral("SELECT %1 FROM [%2]")
        .arg(columns.join(QStringLiteral(", ")), QLatin1String(table));
}

QString forEmployee(const QString& sql, long empid)
{
    return sql + QStringLiteral(" WHERE empid = %1").arg(empid);
}

} // namespace

const QStringList& EmpSetColumns()
{
    // The literals are joined as they stand: a line that loses its last comma would fuse two names
    // into one column.
    static const QStringList columns = bracketed(
        "empid,Surname,Firstname,Middle Names,title,dob,status,sex,NIno,Nochild,disabled,regdisno,"
        "nationality,ethnic,religion,drivlic,licno,carown,Carregno,homeadd1,homeadd2,homeadd3,homeadd4,"
        "homeadd5,homepost,homephone,homeemail,hometype,dateemploy,left,dateleft,leavereas,leavenotes,"
        "reemploy,employtype,holdays,howrecruit,recruit cost,intextno,coemail,pensche,pendateelig,"
        "pendatejoin,phi,phidetails,cocar,cocarreg,cocarmake,perspetrol,paidbonus,prp,portphone,portno,"
        "commissiondets,otherbens,bankname,bankadd1,bankadd2,bankadd3,bankadd4,bankpost,banksort,bankacc,"
        "nok1name,nok1rel,nok1address1,nok1address2,nok1address3,nok1address4,nok1post,nok1homeph,"
        "nok1workph,nok2name,nok2rel,nok2address1,nok2address2,nok2address3,nok2address4,nok2post,"
        "nok2homeph,nok2workph,picFileName,LocCode,DeptCode,SecLevel,ReportsTo,FixedTermEndDate,WDSunday,"
        "WDMonday,WDTuesday,WDWednesday,WDThursday,WDFriday,WDSaturday,KnownAs,BankAccountName,"
        "DoctorsName,SurgeryAddress1,SurgeryAddress2,SurgeryTelephone,UserDefChar1,UserDefChar2,"
        "UserDefChar3,UserDefChar4,UserDefChar5,UserDefChar6,UserDefChar7,UserDefChar8,UserDefChar9,"
        "UserDefChar10,UserDefNumber1,UserDefNumber2,UserDefNumber3,UserDefNumber4,UserDefNumber5,"
        "SurgeryTelephone2,PayrollID,IncludeInPayroll,HolProfile");
    return columns;
}

const QStringList& EmployeeDesignedColumns()
{
    static const QStringList columns = [] {
        QStringList list = EmpSetColumns();
        // Of the 119 names one goes and six come in, which gives 124. From here on each column
        // moves down by one: [reemploy] goes from 33 to 32.
        list.removeOne(QStringLiteral("[leavenotes]"));
        const auto insertAfter = [&list](const char* after, const char* names) {
            // The name must be in the list in this exact spelling. If it were not found, indexOf
            // would give -1 and the new columns would go in at 0, in front of [empid], shifting
            // every number.
            qsizetype at = list.indexOf(QLatin1String(after)) + 1;
            for (const QString& name : bracketed(names))
                list.insert(at++, name);
        };
        // Puts the two payroll columns at 86 and 87. The password columns then take 96 to 98 and
        // [Initials] 104, and the list ends with [HolProfile] at 123.
        insertAfter("[FixedTermEndDate]", "PayrollNo,PayrollSystem");
        insertAfter("[KnownAs]", "Password,PasswordExpiryDate,PasswordExpiryAttempts");
        insertAfter("[SurgeryTelephone]", "Initials");
        return list;
    }();
    return columns;
}

const QStringList& Employee2DesignedColumns()
{
    // These follow on from the 124 columns of [Employee]: [SurgeryAddress3] is bound as 124,
    // [SurgeryPostcode] as 125 and the last, [UserDefNumber10], as 140.
    static const QStringList columns =
        bracketed("SurgeryAddress3,SurgeryPostcode,UserDefChar11,UserDefChar12,UserDefChar13,UserDefChar14,"
                  "UserDefChar15,UserDefChar16,UserDefChar17,UserDefChar18,UserDefChar19,UserDefChar20,"
                  "UserDefNumber6,UserDefNumber7,UserDefNumber8,UserDefNumber9,UserDefNumber10");
    return columns;
}

QString EmployeeDesignedFieldsSql()
{
    return selectFrom(EmployeeDesignedColumns(), "Employee");
}

QString EmployeeDesignedFieldsSql(long empid)
{
    return forEmployee(EmployeeDesignedFieldsSql(), empid);
}

QString Employee2DesignedFieldsSql()
{
    return selectFrom(Employee2DesignedColumns(), "Employee2");
}

QString Employee2DesignedFieldsSql(long empid)
{
    return forEmployee(Employee2DesignedFieldsSql(), empid);
}

bool IsPasswordColumn(const QString& name)
{
    // Takes the name with or without brackets and in any case, so "[password]" matches. The whole
    // name is compared: [PasswordExpiryDate] does not count.
    QString bare = name.trimmed();
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    return bare.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0;
}
