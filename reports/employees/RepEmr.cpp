/*
 * Writes the contact blocks into the report file and then has the base view print what was
 * written. WriteContacts stops at once when BeginWriting declines; otherwise it puts out the page
 * texts, builds one statement from the chosen department and location and reads it forward through
 * CEmergencyContactSet. Each employee's fields are laid out as six rows, empty ones are dropped,
 * and the rest goes to WriteLine as a single block. EndWriting closes the text even when the query
 * fails.
 */
#include "RepEmr.h"

#include "BaseSet.h"
#include "ReportConditions.h"

namespace {

// The contact columns of [Employee] with the third surgery address line of [Employee2].
class CEmergencyContactSet : public CBaseSet
{
public:
    CEmergencyContactSet() { m_nFields = 33; }

    long m_empid = 0;
    QString m_Surname;
    QString m_Firstname;
    QString m_homeadd[5];
    QString m_homephone;
    QString m_nokname[2];
    QString m_nokrel[2];
    QString m_nokaddress[2][3];
    QString m_nokhomeph[2];
    QString m_nokworkph[2];
    QString m_DoctorsName;
    QString m_SurgeryAddress[3];
    QString m_SurgeryTelephone;
    QString m_SurgeryTelephone2;

    void DoFieldExchange(CFieldExchange* pFX) override
    {
        static const char* const homeadd[] = {"[homeadd1]", "[homeadd2]", "[homeadd3]", "[homeadd4]",
                                              "[homeadd5]"};
        // Row k is one next of kin: 0 is the name, 1 the relation, 2 to 4 the address, 5 and 6 the
        // home and work telephones. The address loop below therefore reads index 2 + n, so for the
        // second person and n = 1 it takes [nok2address2].
        static const char* const nok[2][7] = {{"[nok1name]", "[nok1rel]", "[nok1address1]", "[nok1address2]",
                                               "[nok1address3]", "[nok1homeph]", "[nok1workph]"},
                                              {"[nok2name]", "[nok2rel]", "[nok2address1]", "[nok2address2]",
                                               "[nok2address3]", "[nok2homeph]", "[nok2workph]"}};
        static const char* const surgery[] = {"[SurgeryAddress1]", "[SurgeryAddress2]", "[SurgeryAddress3]"};
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Firstname]", m_Firstname);
        for (int n = 0; n < 5; ++n)
            RFX_Text(pFX, homeadd[n], m_homeadd[n]);
        RFX_Text(pFX, "[homephone]", m_homephone);
        for (int k = 0; k < 2; ++k) {
            RFX_Text(pFX, nok[k][0], m_nokname[k]);
            RFX_Text(pFX, nok[k][1], m_nokrel[k]);
            for (int n = 0; n < 3; ++n)
                RFX_Text(pFX, nok[k][2 + n], m_nokaddress[k][n]);
            RFX_Text(pFX, nok[k][5], m_nokhomeph[k]);
            RFX_Text(pFX, nok[k][6], m_nokworkph[k]);
        }
        RFX_Text(pFX, "[DoctorsName]", m_DoctorsName);
        for (int n = 0; n < 3; ++n)
            RFX_Text(pFX, surgery[n], m_SurgeryAddress[n]);
        RFX_Text(pFX, "[SurgeryTelephone]", m_SurgeryTelephone);
        RFX_Text(pFX, "[SurgeryTelephone2]", m_SurgeryTelephone2);
    }
};

// A value followed by a note when it is there ("Ann (Sister)", "0161 (Home)").
QString emrWithNote(const QString& value, const QString& note)
{
    return note.isEmpty() ? value : value + QStringLiteral(" (") + note + QLatin1Char(')');
}

QString emrNumber(const QString& number, const QString& kind)
{
    // Tests the number before the label is added: without one, emrWithNote would give " (Home)",
    // and the row would no longer count as empty in WriteContacts.
    return number.isEmpty() ? QString() : emrWithNote(number, kind);
}

} // namespace

CRepEmr::CRepEmr(QWidget* parent) : CReportView(IDD, Family::Personnel, Orientation::Landscape, parent)
{
    // A block is tested with its own height: it moves to the next page whole.
    m_bTestLineHeight = true;
}

void CRepEmr::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteContacts(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepEmr::WriteContacts(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const QString department = Department();
    const QString location = Location();
    const QString titles = ReportTitle();
    const QString heading = QStringLiteral("#C#Employee ID,Employee Name                    ,Contact Details "
                                           "                                ,NOK1 Contact "
                                           "Details                                ,NOK2 Contact Details     "
                                           "                         ,Doctor Details    "
                                           "                                ,\n");
    WriteFirstPage(titles + QStringLiteral("\n") + DepartmentCriterion(department) +
                       LocationCriterion(location) + QStringLiteral("\n") + heading,
                   titles + QStringLiteral("\n\n") + heading);

    // The left join keeps employees who have no row in [Employee2]; their third surgery line just
    // comes back without a value. WHERE 1 = 1 is true for everyone, so the conditions below can be
    // appended as further ANDs.
    QString sql = QStringLiteral(
        "SELECT [Employee].[empid], [Surname], [Firstname], [homeadd1], [homeadd2], [homeadd3], [homeadd4], "
        "[homeadd5], [homephone], [nok1name], [nok1rel], [nok1address1], [nok1address2], [nok1address3], "
        "[nok1homeph], [nok1workph], [nok2name], [nok2rel], [nok2address1], [nok2address2], [nok2address3], "
        "[nok2homeph], [nok2workph], [DoctorsName], [SurgeryAddress1], [SurgeryAddress2], "
        "[Employee2].[SurgeryAddress3], [SurgeryTelephone], [SurgeryTelephone2] FROM [Employee] LEFT JOIN "
        "[Employee2] ON [Employee2].[empid] = [Employee].[empid] WHERE 1 = 1");
    sql += ReportLeaverCondition(false);
    sql += ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), department);
    sql += ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), location);
    sql += ReportAccessCondition();
    sql += QStringLiteral(" ORDER BY [Employee].[empid]");

    CEmergencyContactSet set;
    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !set.IsEOF(); set.MoveNext()) {
            QStringList rows[6];
            rows[0] = {QStringLiteral("~") + QString::number(set.m_empid),
                       set.m_Surname + QLatin1Char(',') + set.m_Firstname,
                       set.m_homeadd[0],
                       emrWithNote(set.m_nokname[0], set.m_nokrel[0]),
                       emrWithNote(set.m_nokname[1], set.m_nokrel[1]),
                       set.m_DoctorsName};
            for (int n = 0; n < 3; ++n)
                rows[n + 1] = {set.m_homeadd[n + 1], set.m_nokaddress[0][n], set.m_nokaddress[1][n],
                               set.m_SurgeryAddress[n]};
            rows[4] = {set.m_homeadd[4], emrNumber(set.m_nokhomeph[0], QStringLiteral("Home")),
                       emrNumber(set.m_nokhomeph[1], QStringLiteral("Home")), set.m_SurgeryTelephone};
            rows[5] = {set.m_homephone, emrNumber(set.m_nokworkph[0], QStringLiteral("Work")),
                       emrNumber(set.m_nokworkph[1], QStringLiteral("Work")), set.m_SurgeryTelephone2};
            QString block;
            // Counts the rows after the first that are kept. The height asked for below adds 3
            // body lines: a full block has lines = 5 and is tested with 8, an employee with the
            // first row alone with 3.
            int lines = 0;
            for (int n = 0; n < 6; ++n) {
                // A line with nothing in it is left out; the first is always there.
                if (n > 0 && rows[n].join(QString()).isEmpty())
                    continue;
                // Later rows get two empty cells in front, so their four values fall under the
                // contact columns and not under id and name. The id goes in with its "~" as it
                // stands; for row 0 the loop starts at 1 to leave it out and passes the other
                // values through CReportFile::Text.
                QStringList cells = n == 0 ? QStringList{rows[0].front()} : QStringList{QString(), QString()};
                for (qsizetype c = n == 0 ? 1 : 0; c < rows[n].size(); ++c)
                    cells << CReportFile::Text(rows[n][c]);
                block += CReportFile::Row(u"#L#", cells);
                lines += n > 0 ? 1 : 0;
            }
            WriteLine(block + QStringLiteral("\n"), (lines + 3) * m_nBodyHeight);
        }
    }
    EndWriting(pInfo);
}
