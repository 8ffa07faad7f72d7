// The pay history, notes, leaver and holiday sections of the employee details report.
#include "RepEmployee.h"

#include "Database.h"
#include "EmpHolYearSet.h"
#include "EmpSet.h"
#include "HistoryDates.h"
#include "HolProfileYearSet.h"
#include "HolSet.h"
#include "HolidayYears.h"
#include "KybApp.h"
#include "NotesDlg.h"
#include "NotesSet.h"
#include "ProfileSet.h"
#include "ReportWrap.h"

#include <tuple>

void CRepEmployee::WritePayHistorySection()
{
    const bool hidden = IsPayHidden();
    QList<ListRow> rows;
    for (const PayRow& pay : Pays()) {
        // The post of the newest job the pay overlaps.
        const qsizetype job = DatedOverlapIndex(Jobs(), pay.datefrom, pay.dateto);
        rows.append(
            ListRow{{Date(pay.datefrom), Date(pay.dateto),
                     QStringLiteral("~") + (hidden ? QStringLiteral("********") : Money(pay.pay, true)),
                     job < 0 ? QStringLiteral("No Job Record") : CReportFile::Text(Jobs().at(job).position),
                     CReportFile::Text(pay.period), CReportFile::Text(pay.changereason),
                     hidden ? QStringLiteral("********") : CReportFile::Text(pay.grade)},
                    {pay.notes}});
    }
    ListSection(
        QStringLiteral("Pay History"),
        QStringLiteral(
            "#C#Date From   ,Date To         ,Pay            ,Post                            ,Period  "
            "        ,Change Reason                                 ,Grade               ,\n"),
        rows, m_nBodyHeight + m_nHeadingHeight);
}

void CRepEmployee::WriteNotesSection()
{
    CKybApp* app = CKybApp::instance();
    const QString profile = app && app->GetUserProfile() ? app->GetUserProfile()->m_Profile : QString();
    struct Note
    {
        QString ndate, category, details;
    };
    const QList<Note> notes = HistoryRowsOf<Note, CNotesSet>(
        QStringLiteral("e-Notes"), QStringLiteral("[ndate], [NoteID]"),
        [](const CNotesSet& note) { return Note{note.m_ndate, note.m_NCat, note.m_Details}; });
    QList<ListRow> rows;
    for (const Note& note : notes) {
        // A category the user may not read shows neither itself nor the details; a check
        // that cannot be made counts as restricted.
        auto restricted = m_restrictedNoteCategories.constFind(note.category);
        if (restricted == m_restrictedNoteCategories.cend())
            restricted =
                m_restrictedNoteCategories.insert(note.category, IsNotesCategoryRestricted(profile, note.category));
        if (*restricted)
            rows.append(
                ListRow{{Date(note.ndate), QStringLiteral("<<RESTRICTED>>")}, {QString()}, 2 * m_nBodyHeight});
        else
            rows.append(ListRow{{Date(note.ndate), CReportFile::Text(note.category)}, {note.details}});
    }
    ListSection(
        QStringLiteral("Notes"),
        QStringLiteral(
            "#C#Date             ,Category                                                              "
            "  ,\n"),
        rows, m_nBodyHeight + m_nHeadingHeight);
}

void CRepEmployee::WriteLeaverSection()
{
    const CEmpSet& e = *m_pEmployee;
    if (!e.m_left)
        return;
    // The section's block goes on with its leaving notes' heading and their first line.
    const int opening = m_nSectionHeight + 5 * m_nBodyHeight;
    if (NeedsNewPage(opening) || (!WrapReportText(e.m_leavenotes).isEmpty() &&
                                  NeedsNewPageForHeading(opening + m_nHeadingHeight, m_nBodyHeight)))
        SectionBreak();
    WriteBlock(QStringLiteral("\n\n#S#Leaver\n\n") +
                   Z(QStringLiteral("Left"), QStringLiteral("Yes"), QStringLiteral("Reason"), e.m_leavereas) +
                   Z(QStringLiteral("Date Left"), Date(e.m_dateleft), QStringLiteral("Re-employed"),
                     e.m_reemploy ? QStringLiteral("Yes") : QStringLiteral("No")),
               opening);
    if (!e.m_leavenotes.isEmpty())
        NotesUnderHeading(QStringLiteral("#C#                 ,\n"), e.m_leavenotes, QString(), true);
    WriteBlock(QStringLiteral("\n"), m_nBodyHeight);
}

void CRepEmployee::PlainBlock(const QString& text)
{
    for (const QString& piece : WrapReportText(text)) {
        // The position is tested; the line never reaches into the footer.
        MakeRoom(m_nBodyHeight);
        WriteBlock(CReportFile::PlainLine(piece) + QLatin1Char('\n'), m_nBodyHeight);
    }
}

std::pair<QString, QString> CRepEmployee::CompanyYear(const QString& profile, const QString& yearNo)
{
    const std::pair<QString, QString> key(profile, yearNo);
    if (const auto known = m_companyYears.constFind(key); known != m_companyYears.cend())
        return *known;
    std::pair<QString, QString> dates;
    CHolProfileYearSet company;
    company.m_params = {profile, yearNo};
    if (OpenSet(QStringLiteral("[v-holyear] WHERE [v-holyear].[Profile] = ? AND [v-holyear].[YearNo] = ?"),
                &company, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !company.IsEOF())
        dates = {company.m_StartDate, company.m_EndDate};
    m_companyYears.insert(key, dates);
    return dates;
}

void CRepEmployee::WriteHolidaysSection()
{
    // The employee's years, newest first, and every holiday of the employee, each year's in
    // date order, matched to its year by the profile and year as the engine in use matches
    // them in a statement.
    struct Year
    {
        QString profile, yearNo, profileKey, yearKey, startDate, endDate, notes;
        double entitlement = 0, prevYear = 0;
    };
    struct Holiday
    {
        QString profileKey, yearKey, start, end, narrative;
        double taken = 0;
    };
    const QList<Year> years = HistoryRowsOf<Year, CEmpHolYearSet>(
        QStringLiteral("e-holyear"), QStringLiteral("[StartDate] DESC, [Profile], [YearNo]"),
        [](const CEmpHolYearSet& year) {
            const CDatabase& db = *year.m_pDatabase;
            return Year{year.m_Profile,   year.m_YearNo,  db.textKey(year.m_Profile), db.textKey(year.m_YearNo),
                        year.m_StartDate, year.m_EndDate, year.m_Notes,              year.m_Entitlement,
                        year.m_PrevYear};
        });
    if (years.isEmpty())
        return;
    const QList<Holiday> holidays = HistoryRowsOf<Holiday, CHolSet>(
        QStringLiteral("e-hols"), QStringLiteral("[StartDate]"), [](const CHolSet& read) {
            const CDatabase& db = *read.m_pDatabase;
            return Holiday{db.textKey(read.m_Profile), db.textKey(read.m_YearNo), read.m_StartDate, read.m_EndDate,
                           read.m_Nar, read.m_Taken};
        });
    CReportFile& file = GetReportFile();
    const QString heading =
        QStringLiteral("\n#C#Start Date           ,End Date          ,Taken            ,\n");
    const QString titleRestart = m_strRestart + QStringLiteral("\n\n");
    const int titleRestartHeight = 3 * m_nTitleHeight + 2 * m_nBodyHeight;
    // A year's block (profile, entitlement, dates) heads what stands under it: it goes on
    // with its notes, its holiday heading and first holiday (or the line that says there is
    // none), the last asked for room by the test it makes itself. A note longer than a page
    // goes on under the block with its first line only.
    const auto yearNeedsNewPage = [&](int above, int noteLines, bool none) {
        const int block = above + 3 * m_nBodyHeight;
        const int headingHeight = none ? 0 : m_nBodyHeight + m_nHeadingHeight;
        const int firstRow = none ? 2 * m_nBodyHeight + m_nHeadingHeight : m_nBodyHeight + m_nHeadingHeight;
        const int whole = block + noteLines * m_nBodyHeight + headingHeight;
        if (noteLines > 0 && !file.FitsOnNewPage(whole + firstRow, m_nReserve, m_bTestLineHeight))
            return NeedsNewPageForHeading(block, m_nBodyHeight);
        return NeedsNewPageForHeading(whole, firstRow);
    };
    bool first = true;
    for (const Year& year : years) {
        QList<const Holiday*> taken;
        for (const Holiday& holiday : holidays)
            if (holiday.profileKey == year.profileKey && holiday.yearKey == year.yearKey)
                taken << &holiday;
        const bool none = taken.isEmpty();
        const int notes = int(WrapReportText(year.notes).size());
        if (first) {
            // The section's title goes on with the first year's block.
            if (NeedsNewPage(m_nSectionHeight + 6 * m_nBodyHeight) ||
                yearNeedsNewPage(m_nSectionHeight + 3 * m_nBodyHeight, notes, none))
                SectionBreak();
            WriteBlock(QStringLiteral("\n\n#S#Holidays\n\n"), m_nSectionHeight + 3 * m_nBodyHeight);
        }
        file.SetRestart(titleRestart, titleRestartHeight);
        if (!first && yearNeedsNewPage(0, notes, none))
            file.NewPage();
        first = false;
        QString start = year.startDate;
        QString end = year.endDate;
        if (!IsPersonalHolidayProfile(year.profile))
            std::tie(start, end) = CompanyYear(year.profile, year.yearNo);
        const QString yearLine =
            Z(QStringLiteral("Profile:"), year.profile, QStringLiteral("Year:"), year.yearNo);
        WriteBlock(yearLine +
                       CReportFile::Row(u"#Z#", {QStringLiteral("Entitlement:"),
                                                 QString::asprintf("~%0.2f", year.entitlement),
                                                 QStringLiteral("Carried From Last Year:"),
                                                 QString::asprintf("~%0.2f", year.prevYear)}) +
                       Z(QStringLiteral("Start Date:"), Date(start), QStringLiteral("End Date:"), Date(end)),
                   3 * m_nBodyHeight);
        // While the year goes on, a new page names it again under the employee's titles.
        const QString yearRestart = titleRestart + yearLine;
        const int yearRestartHeight = titleRestartHeight + m_nBodyHeight;
        file.SetRestart(yearRestart, yearRestartHeight);
        PlainBlock(year.notes);

        // The heading goes on with its first holiday, asked for room as every holiday is.
        if (none ? NeedsNewPage(2 * m_nBodyHeight + m_nHeadingHeight)
                 : NeedsNewPageForHeading(m_nHeadingHeight + m_nBodyHeight, m_nBodyHeight + m_nHeadingHeight))
            file.NewPage();
        if (none) {
            WriteBlock(heading + QStringLiteral("No holidays taken this year.\n\n"),
                       m_nHeadingHeight + 3 * m_nBodyHeight);
            continue;
        }
        WriteBlock(heading, m_nHeadingHeight + m_nBodyHeight);
        // Within the year a new page repeats its holiday heading.
        file.SetRestart(yearRestart + heading.mid(1), yearRestartHeight + m_nHeadingHeight);
        for (const Holiday* holiday : taken) {
            if (NeedsNewPage(m_nBodyHeight + m_nHeadingHeight))
                file.NewPage();
            WriteBlock(CReportFile::Row(u"#L#", {Date(holiday->start), Date(holiday->end),
                                                 QString::asprintf("~%0.2f", holiday->taken)}),
                       m_nBodyHeight);
            PlainBlock(holiday->narrative);
            WriteBlock(QStringLiteral("\n"), m_nBodyHeight);
        }
    }
    file.SetRestart(m_strRestart, 3 * m_nTitleHeight);
}
