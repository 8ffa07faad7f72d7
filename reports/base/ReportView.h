#pragma once

#include "BaseView.h"

#include <optional>
#include <vector>
#include <QDate>
#include <QHash>
#include <QPageLayout>
#include <QStringList>
#include <initializer_list>
#include <utility>

class CLookupCombo;

// The base of every report view of the three families (personnel reports, employee lists,
// training and recruitment reports). A report is a short class: its form's extra criteria,
// its statement and its lines. Everything the families share is here:
//
// - the criteria building blocks, found on the form by their ids: the department and
//   location combos (1199, 1203: "<<ALL>>", "<<BLANK>>", the codes), the date edits (1087
//   start, 1088 end, 1095 report date) with their mask, default dates and calendar buttons
//   (1213, 1214, 1366), the level radios (1367 Company, 1368 Department, 1369 Location);
// - the criteria lines ("#E#Department: ..." and the like) and ReportConditions for SQL;
// - the writing protocol: BeginWriting measures and opens the file, WriteFirstPage writes
//   the header and counts its height by its tags, WriteLine breaks pages by the family's
//   rule and writes the restart block, WriteWrapped wraps a long text, EndWriting closes;
//   every line a report writes goes through WriteLine, WriteBlock or WriteLines, so that a
//   block that would reach into the footer, or is taller than a page, breaks by the rule;
// - printing in the view's orientation, giving back the orientation the user had.
//
// A family differs only by data: its page rule (whether a line's own height is tested, the
// reserve of footer heights) and how the restart block is counted.
class CReportView : public CBaseView
{
public:
    enum class Family
    {
        // Personnel reports and employee lists: a row breaks the page when the position plus
        // the reserve passes the page; after a break the position is 2 titles + 3 headings.
        Personnel,
        Employees,
        // Training and recruitment reports: the line's own height is tested too, and after
        // a break the position is the restart block's own height.
        Training
    };
    enum class Orientation
    {
        Standard,  // the printer as the user left it
        Landscape, // landscape for the job, then the user's orientation again
        Portrait   // portrait for the job, then the user's orientation again
    };

    enum : int
    {
        IDC_DEPARTMENT = 1199,
        IDC_LOCATION = 1203,
        IDC_START_DATE = 1087,
        IDC_END_DATE = 1088,
        IDC_REPORT_DATE = 1095,
        IDC_START_CALENDAR = 1213,
        IDC_END_CALENDAR = 1214,
        IDC_REPORT_CALENDAR = 1366,
        IDC_LEVEL_COMPANY = 1367
    };

    CReportView(int formId, Family family, Orientation orientation = Orientation::Standard,
                QWidget* parent = nullptr);
    ~CReportView() override;

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The report's records come from its own statements: no view recordset, and a print
    // prints the same pages as the preview shows, whatever [Employee] holds.
    CRecordset* OnGetRecordset() override { return nullptr; }
    bool OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // The default period ending today: the day after the same date a year earlier; when
    // that is no date, the first of the next month a year earlier; when that is none either
    // (31 December), 1 January of this year.
    static QDate DefaultPeriodStart(const QDate& today);

    // The orientation the report prints in.
    Orientation GetOrientation() const { return m_orientation; }

    // The criteria, as exchanged (stored dates, the level 0 company, 1 department, 2 location).
    QString m_strStartDate;
    QString m_strEndDate;
    QString m_strReportDate;
    int m_nLevel = 0;

protected:
    // The report's own opening, after the building blocks are filled and before the form
    // shows the members: fills its other lists and sets its other defaults.
    virtual void InitCriteria() {}
    // The dates' exchange: whether they are required and the messages of the "Invalid
    // date." set; a report with another set overrides the texts.
    bool m_bDatesRequired = true;
    QString m_strInvalidStart = QStringLiteral("Invalid date.");
    QString m_strInvalidEnd = QStringLiteral("Invalid date.");
    QString m_strInvalidRange = QStringLiteral("Invalid date range.");

    // Criteria read from the form when the report is written; while it is written off the
    // window's thread, from what the form showed when it began.
    QString ComboSelection(int id) const; // "<<ALL>>" when nothing is chosen, right-trimmed
    bool IsChecked(int id) const;
    // A list's entries in their order, with their ticks (none where the list has no ticks).
    struct ListEntry
    {
        QString text;
        bool ticked = false;
    };
    QList<ListEntry> ListEntries(int id) const;
    QStringList ListTexts(int id) const;
    // The form's choices taken before a writing off the window's thread, let go after.
    void BeforeWritingOffThread() override;
    void AfterWritingOffThread() override;
    // A report's writer reads its criteria from the members the form's exchange filled and
    // through IsChecked and ComboSelection: it is written off the window's thread.
    bool WritesOffThread() const override { return true; }
    bool ReadsAtOneMoment() const override { return true; }
    QString Department() const { return ComboSelection(IDC_DEPARTMENT); }
    QString Location() const { return ComboSelection(IDC_LOCATION); }
    // Fills a combo with "<<ALL>>" (chosen) above the codes of a table (its [keyfield], or
    // the column named).
    void FillAllAndCodes(int id, const QString& table, const QString& column = QStringLiteral("[keyfield]"));

    // Criteria lines, each ending "\n".
    static QString DepartmentCriterion(const QString& selection);
    static QString LocationCriterion(const QString& selection);
    static QString DateCriterion(const QString& label, const QString& stored);
    static QString LevelCriterion(int level);
    // A level's group label: "<<BLANK>>" for the empty code, else code - description.
    static QString LevelGroupLabel(int level, const QString& code);
    // A list row's employee id and name cells ("~" id, surname "," first name); a later row
    // of the same employee carries them behind the not sign, so that paper shows them once
    // while an export keeps them on every row.
    static QStringList EmployeeCells(long empid, const QString& surname, const QString& firstname,
                                     bool repeated);
    // The [Employee] column a level groups by; empty for the company level.
    static QString LevelColumn(int level);
    // A "#C#" heading line of titles, each padded with blanks to its width; with an upper
    // line, a two-line "#M#" heading whose upper line is empty.
    static QString PaddedHeading(std::initializer_list<std::pair<const char*, int>> columns,
                                 bool upperLine = false);
    // A "#C#" heading as PaddedHeading writes it, on the page the report is written for:
    // where it would end past the page's right edge, the page is shared by what the columns
    // hold. Once the report has been written on paper narrower than A4 in this job (a print's
    // fit writes it again), each column gives up the blanks its widest cell leaves, the most
    // first; then the column `giving` (by its place) gives up blanks, down to its title and
    // its widest word, until the heading ends within the page.
    QString PageWideHeading(QList<std::pair<const char*, int>> columns, qsizetype giving);

    // Writing. BeginWriting: true when the report is to be written now.
    bool BeginWriting(CDC* pDC, CPrintInfo* pInfo);
    // Writes the first page's header (its height counted by its lines' tags) and keeps the
    // restart block that every later page starts with.
    void WriteFirstPage(const QString& header, const QString& restart);
    // A line (or lines that stay together) of this height, on a new page when the family's
    // rule says it does not fit.
    void WriteLine(const QString& line, int height);
    void WriteLine(const QString& line) { WriteLine(line, LinesHeight(line)); }
    // Lines asked room for already, counted as `height`: written where they stand, else on a
    // new page, and a block taller than a page broken between its lines by the family's rule
    // (CReportFile::WriteBlock).
    void WriteBlock(const QString& lines, int height);
    // Lines written where they stand, counted by their tags (WriteBlock without a request for
    // room of their own: a last line, a report's only one).
    void WriteLines(const QString& lines) { WriteBlock(lines, LinesHeight(lines)); }
    // A long text by the wrap rule (lines of at most width characters), each piece an
    // "#L#|^piece|" row under an empty cell.
    void WriteWrapped(const QString& text, qsizetype width = 110);
    void EndWriting(CPrintInfo* pInfo) { EndReport(pInfo); }
    // The line a later page repeats under the restart block (a group's "#E#... Continued..."
    // line); empty for none.
    void SetContinuation(const QString& line);
    // The height of lines as the writers count them: CReportFonts::LinesHeight, by each line's
    // tag.
    using CReportFonts::LinesHeight;
    // Whether what is about to be written, of this height, starts a new page now: the
    // family's rule, and never into the footer (CReportFile::NeedsNewPage).
    bool NeedsNewPage(int height) const;
    // Asks for room for what is about to be written (a line, a block, a heading with its
    // first row): a new page before it when it does not fit. True when the page broke.
    bool MakeRoom(int height);
    // The same for a heading about to be written with the first row under it, each of its own
    // height, so that the heading never ends a page alone (CReportFile::NeedsNewPageForHeading).
    bool NeedsNewPageForHeading(int headingHeight, int firstRowHeight) const;
    bool MakeRoomForHeading(int headingHeight, int firstRowHeight);

    // The family's rule, as data.
    bool m_bTestLineHeight = false;
    int m_nReserve = 4;
    bool m_bRestartCounted = false;
    // The reports whose export wants no page breaks from their long texts.
    bool m_bNoBreakWhileExporting = false;

private:
    void PickDateFor(int editId);
    // What the form's buttons and combos showed when a writing off the window's thread began.
    struct FormChoices
    {
        QHash<int, bool> checked;
        QHash<int, QString> selections;
        QHash<int, QList<ListEntry>> lists;
    };
    std::optional<FormChoices> m_choices;
    QString m_strRestart;
    int m_nRestartPosition = 0;
    void FillDeptLocCombos();

    Orientation m_orientation;
    // The column heading the rows written now stand under ("#C#" or "#M#" line), and where its
    // columns start once a row has been wrapped under it.
    QString m_strColumnHeading;
    std::optional<std::vector<int>> m_columnStarts;
    // On a page narrower than A4 in the report's turn, the "#L#", "#B#" and "#O#" rows among
    // the lines whose plain cells would be cut at their column's end, wrapped onto lines of their
    // own under them (the other cells empty there); `height` grows by the lines added; a cell
    // broken inside a word is noted (m_cellsBrokenInWords), and what each column holds is
    // measured (m_columnContents). On A4 and wider, and in an export, the lines as they are.
    QString WrappedRows(const QString& lines, int& height);
    // The room a column's cells take, from its start to the next column's: the widest whole
    // cell and the widest word of one, each with the blank a column ends with.
    struct ColumnContent
    {
        int whole = 0;
        int word = 0;
    };
    // By column heading (its titles), what its columns held in this job's writings on paper
    // narrower than A4.
    QHash<QString, std::vector<ColumnContent>> m_columnContents;
    QString m_strContentKey; // the titles of m_strColumnHeading
    void NoteColumnHeading(const QString& lines);
};
