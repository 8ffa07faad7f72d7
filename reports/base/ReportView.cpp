/*
 * Gives report forms their shared criteria handling and page writing. OnInitialUpdate sets default
 * dates, masks and combos, then lets the report adjust them in InitCriteria. IsChecked,
 * ComboSelection and ListEntries answer from the controls or, while a report is written off the
 * thread, from a snapshot of them. Writing starts with BeginWriting and WriteFirstPage, after
 * which WriteLine and WriteBlock put tagged lines into the report file. The last column heading
 * seen is remembered, because its column positions decide how later rows are wrapped on paper
 * narrower than A4.
 */
#include "ReportView.h"

#include "CalendarDlg.h"
#include "Control.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "DeptLocChoices.h"
#include "DeptSet.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "KybApp.h"
#include "LocSet.h"
#include "ReportRenderer.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "PendingCaption.h"
#include "PrintInfo.h"
#include "ReportConditions.h"
#include "ReportWrap.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "WaitCursor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

// A code criterion: the choice alone for "<<ALL>>" and "<<BLANK>>", else the code and what
// it stands for.
QString reportCodeCriterion(const QString& label, const QString& selection, QString (*describe)(const QString&))
{
    QString line = QStringLiteral("#E#") + label + CReportFile::SafeCell(selection);
    if (selection != kReportAllCodes && selection != kReportBlankCode)
        line += QStringLiteral(" - ") + CReportFile::SafeCell(describe(selection));
    return line + QLatin1Char('\n');
}

} // namespace

CReportView::CReportView(int formId, Family family, Orientation orientation, QWidget* parent)
    : CBaseView(formId, parent), m_orientation(orientation)
{
    // A print prints the pages the preview shows, whatever [Employee] holds.
    m_bPrintWithoutRecords = true;
    // Two flags set the training reports apart: one is handed to the page tests, the other makes
    // WriteFirstPage measure the restart lines.
    m_bTestLineHeight = family == Family::Training;
    m_bRestartCounted = family == Family::Training;
    OnCommand(IDC_START_CALENDAR, [this] { PickDateFor(IDC_START_DATE); });
    OnCommand(IDC_END_CALENDAR, [this] { PickDateFor(IDC_END_DATE); });
    OnCommand(IDC_REPORT_CALENDAR, [this] { PickDateFor(IDC_REPORT_DATE); });
}

CReportView::~CReportView()
{
    // The preview ends while this view can still give the printer back.
    ClosePrintPreview();
}

QDate CReportView::DefaultPeriodStart(const QDate& today)
{
    // The day after the same date last year, so that the period up to today spans one year: 15
    // June 2024 gives 16 June 2023. At a month's end that day may not exist, and the first of the
    // next month is taken: 30 June 2024 gives 1 July 2023.
    const QDate dayAfter(today.year() - 1, today.month(), today.day() + 1);
    if (dayAfter.isValid())
        return dayAfter;
    const QDate nextMonth(today.year() - 1, today.month() + 1, 1);
    if (nextMonth.isValid())
        return nextMonth;
    // Reached on 31 December alone, when month 13 is invalid as well: 31 December 2024 gives 1
    // January 2024.
    return QDate(today.year(), 1, 1);
}

void CReportView::OnInitialUpdate()
{
    CWaitCursor wait;
    TakePendingCaption(this);
    if (!GetDocument() && CKybApp::instance())
        setWindowTitle(CKybApp::instance()->GetPendingCaption());
    const QDate today = QDate::currentDate();
    m_strEndDate = m_strReportDate = QDateToStoredDate(today);
    m_strStartDate = QDateToStoredDate(DefaultPeriodStart(today));
    for (int id : {IDC_START_DATE, IDC_END_DATE, IDC_REPORT_DATE})
        if (auto* edit = GetDlgItem<CMaskedEdit>(id))
            edit->SetMask(LoadResString(IDS_DATE_MASK));
    ResizeParentToFit(false);
    CBaseView::OnInitialUpdate();
    FillDeptLocCombos();
    // The three level buttons must have consecutive ids starting at IDC_LEVEL_COMPANY; company is
    // the starting choice.
    if (GetDlgItem(IDC_LEVEL_COMPANY))
        CheckRadioButton(IDC_LEVEL_COMPANY, IDC_LEVEL_COMPANY + 2, IDC_LEVEL_COMPANY);
    // The report's own defaults come after the shared ones, and the exchange after both, so the
    // controls show what InitCriteria left in the members.
    InitCriteria();
    UpdateData(false);
}

void CReportView::FillDeptLocCombos()
{
    if (auto* combo = GetDlgItem<CLookupCombo>(IDC_DEPARTMENT))
        FillDeptChoiceCombo(combo);
    if (auto* combo = GetDlgItem<CLookupCombo>(IDC_LOCATION))
        FillLocChoiceCombo(combo);
}

void CReportView::FillAllAndCodes(int id, const QString& table, const QString& column)
{
    auto* combo = GetDlgItem<CLookupCombo>(id);
    if (!combo)
        return;
    CTabSet codes;
    // The column is renamed [keyfield], so one recordset class reads the codes of whichever table
    // is named. Table and column go into the statement as given and must be SQL names.
    combo->FillFromRecordset(codes, &codes.m_keyfield, 0,
                             QStringLiteral("SELECT %2 AS [keyfield] FROM %1 ORDER BY %2").arg(table, column), false, true);
    BindNoColumn(combo);
    // Put in after the fill, so it stands above the sorted codes and is the starting choice.
    combo->insertItem(0, kReportAllCodes);
    combo->setCurrentIndex(0);
}

void CReportView::DoDataExchange(CDataExchange* pDX)
{
    if (GetDlgItem(IDC_LEVEL_COMPANY))
        DDX_Radio(pDX, IDC_LEVEL_COMPANY, m_nLevel);
    const bool range = GetDlgItem(IDC_START_DATE) && GetDlgItem(IDC_END_DATE);
    if (GetDlgItem(IDC_START_DATE))
        DDX_MaskDate(pDX, IDC_START_DATE, m_strStartDate, m_strInvalidStart, m_bDatesRequired, true);
    if (GetDlgItem(IDC_END_DATE))
        DDX_MaskDate(pDX, IDC_END_DATE, m_strEndDate, m_strInvalidEnd, m_bDatesRequired, true);
    if (GetDlgItem(IDC_REPORT_DATE))
        DDX_MaskDate(pDX, IDC_REPORT_DATE, m_strReportDate, m_strInvalidStart, m_bDatesRequired, true);
    // Comes last because it needs both dates already read; filling the controls skips it.
    if (range && pDX->m_bSaveAndValidate)
        DDV_DateRange(pDX, IDC_START_DATE, IDC_END_DATE, m_strInvalidRange);
}

void CReportView::PickDateFor(int editId)
{
    if (auto* edit = GetDlgItem<QLineEdit>(editId))
        PickDate(this, edit);
}

bool CReportView::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (m_orientation != Orientation::Standard)
        pInfo->m_turn = m_orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    const bool ok = CBaseView::OnPreparePrinting(pInfo);
    // A failed preparation is ended here with no device context, so an override of OnEndPrinting
    // must accept a null pDC.
    if (!ok)
        OnEndPrinting(nullptr, pInfo);
    return ok;
}

void CReportView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CBaseView::OnEndPrinting(pDC, pInfo);
}

void CReportView::BeforeWritingOffThread()
{
    // Copies the controls before the writing leaves their thread. The copy is built in a local
    // because ComboSelection and ListEntries answer from m_choices once it is set, and here they
    // must read the live controls. AfterWritingOffThread has to clear m_choices before the next
    // snapshot, or the old choices would be copied again.
    FormChoices choices;
    // Controls with id 0 cannot be asked for later and are left out.
    for (const QAbstractButton* button : findChildren<QAbstractButton*>())
        if (const int id = ControlId(button); id != 0)
            choices.checked.insert(id, IsDlgButtonChecked(id) != 0);
    for (const QComboBox* combo : findChildren<QComboBox*>())
        if (const int id = ControlId(combo); id != 0)
            choices.selections.insert(id, ComboSelection(id));
    for (const QListWidget* list : findChildren<QListWidget*>())
        if (const int id = ControlId(list); id != 0)
            choices.lists.insert(id, ListEntries(id));
    m_choices = std::move(choices);
}

QList<CReportView::ListEntry> CReportView::ListEntries(int id) const
{
    // An id not in the snapshot answers an empty list, the same as a form without that list.
    if (m_choices)
        return m_choices->lists.value(id);
    QList<ListEntry> entries;
    if (const auto* list = GetDlgItem<QListWidget>(id))
        for (int i = 0; i < list->count(); ++i)
            entries.append({list->item(i)->text(), list->item(i)->checkState() == Qt::Checked});
    return entries;
}

QStringList CReportView::ListTexts(int id) const
{
    QStringList texts;
    for (const ListEntry& entry : ListEntries(id))
        texts << entry.text;
    return texts;
}

void CReportView::AfterWritingOffThread()
{
    m_choices.reset();
}

bool CReportView::IsChecked(int id) const
{
    if (m_choices)
        return m_choices->checked.value(id, false);
    return IsDlgButtonChecked(id) != 0;
}

QString CReportView::ComboSelection(int id) const
{
    // A missing combo answers "<<ALL>>" in both ways of reading, so a criterion the form lacks
    // restricts nothing.
    if (m_choices)
        return m_choices->selections.value(id, kReportAllCodes);
    const auto* combo = GetDlgItem<QComboBox>(id);
    if (!combo || combo->currentIndex() < 0)
        return kReportAllCodes;
    QString text = combo->currentText();
    // Blanks at the end are cut and those in front kept: "HR  " becomes "HR".
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QString CReportView::DepartmentCriterion(const QString& selection)
{
    return reportCodeCriterion(QStringLiteral("Department: "), selection, &GetDepartmentDescription);
}

QString CReportView::LocationCriterion(const QString& selection)
{
    return reportCodeCriterion(QStringLiteral("Location: "), selection, &GetLocationDescription);
}

QString CReportView::DateCriterion(const QString& label, const QString& stored)
{
    return QStringLiteral("#E#") + label + StoredDateToDisplay(stored) + QLatin1Char('\n');
}

QString CReportView::LevelCriterion(int level)
{
    static const char* const levels[] = {"#E#Company Level\n", "#E#Department Level\n", "#E#Location Level\n"};
    // Clamped to the table: level 7 reads as Location Level and -1 as Company Level.
    return QString::fromLatin1(levels[qBound(0, level, 2)]);
}

QStringList CReportView::EmployeeCells(long empid, const QString& surname, const QString& firstname,
                                       bool repeated)
{
    // A repeated employee keeps both cells, but they start with the mark that WrappedRows takes as
    // hidden: employee 12 gives "~12" at first and the mark followed by "~12" on a repeat.
    const QString hide = repeated ? QStringLiteral("\u00AC") : QString();
    return {hide + QStringLiteral("~%1").arg(empid),
            hide + CReportFile::Text(surname + QLatin1Char(',') + firstname)};
}

QString CReportView::LevelColumn(int level)
{
    switch (level) {
    case 1:
        return QStringLiteral("[Employee].[DeptCode]");
    case 2:
        return QStringLiteral("[Employee].[LocCode]");
    default:
        return QString();
    }
}

QString CReportView::LevelGroupLabel(int level, const QString& code)
{
    if (code.isEmpty())
        return kReportBlankCode;
    const QString description = level == 2 ? GetLocationDescription(code) : GetDepartmentDescription(code);
    return code + QStringLiteral(" - ") + description;
}

namespace {

// A heading line by its titles alone, whatever blanks pad them.
QString HeadingTitles(QStringView line)
{
    // The result is the key under which column contents are stored. Padding is dropped so that a
    // heading finds its measures again after its widths have changed: "#C#Name  ,Dept," and
    // "#C#Name,Dept  ," both give "#C#Name,Dept,,".
    QString titles = line.left(3).toString();
    for (const QStringView title : line.mid(3).split(QLatin1Char(',')))
        titles += title.trimmed().toString() + QLatin1Char(',');
    return titles;
}

// The text without the blanks that end it: they draw nothing.
QString Inked(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The titles, each padded with blanks to its width, after the heading's tag.
QString HeadingLine(const QList<std::pair<const char*, int>>& columns, bool upperLine)
{
    QString line = upperLine ? QStringLiteral("#M#") : QStringLiteral("#C#");
    // leftJustified pads but does not cut, so {"Name", 6} gives "Name  ," and a title longer than
    // its width stays whole.
    for (const auto& [title, width] : columns)
        line += (upperLine ? QStringLiteral("|") : QString()) + QString::fromUtf8(title).leftJustified(width) +
                QLatin1Char(',');
    return line;
}

} // namespace

QString CReportView::PaddedHeading(std::initializer_list<std::pair<const char*, int>> columns, bool upperLine)
{
    return HeadingLine(columns, upperLine) + QLatin1Char('\n');
}

QString CReportView::PageWideHeading(QList<std::pair<const char*, int>> columns, qsizetype giving)
{
    const auto heading = [&columns] { return HeadingLine(columns, false); };
    // Each column ends a blank of the heading's font after its title; the last one's blank
    // may run off the page (an empty title measures that blank).
    const int page = GetReportFile().GetPageWidth();
    const int blank = CReportRenderer::ColumnStarts(u"#C#,", *this).back() - 1;
    std::vector<int> starts = CReportRenderer::ColumnStarts(heading(), *this);
    // With a page width of zero nothing counts as too wide, so the widths stay as given.
    const auto tooWide = [&] { return page > 0 && starts.back() > page + blank; };
    // A column already down to the length of its title gives up nothing more.
    const auto titled = [&](qsizetype i) { return columns[i].second <= int(qstrlen(columns[i].first)); };
    const auto room = [&](qsizetype i) { return starts[size_t(i) + 1] - starts[size_t(i)]; };
    const auto found = m_columnContents.constFind(HeadingTitles(heading()));
    const auto held = [&](qsizetype i) {
        // Without measures the content counts as zero, so the last loop can narrow the giving
        // column down to its title.
        return found != m_columnContents.cend() && size_t(i) < found->size() ? (*found)[size_t(i)]
                                                                             : ColumnContent{};
    };
    if (found != m_columnContents.cend()) {
        // A column wider than all it holds (a code column mostly blank) gives up its spare
        // blanks before a column of longer texts wraps them.
        while (tooWide()) {
            qsizetype most = -1;
            // Starting one under a blank means a column needs at least one whole blank to spare.
            // With a blank of 10 and spares of 25 and 12, the first column gives twice and falls
            // to 15 and then 5, the second gives once and falls to 2, and the loop then stops even
            // if the heading is still too wide.
            int mostSpare = blank - 1;
            for (qsizetype i = 0; i < columns.size(); ++i)
                if (!titled(i) && room(i) - held(i).whole > mostSpare) {
                    most = i;
                    mostSpare = room(i) - held(i).whole;
                }
            if (most < 0)
                break;
            --columns[most].second;
            starts = CReportRenderer::ColumnStarts(heading(), *this);
        }
    }
    // A word is never broken to narrow the column: a report still too wide is drawn smaller.
    while (tooWide() && !titled(giving) && room(giving) - blank >= held(giving).word) {
        // Stops while the longest word still has room: with a blank of 10 and a word of 60, a room
        // of 70 narrows to 60 and no further.
        --columns[giving].second;
        starts = CReportRenderer::ColumnStarts(heading(), *this);
    }
    return heading() + QLatin1Char('\n');
}

bool CReportView::BeginWriting(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginReport(pDC, pInfo))
        return false;
    // A job measures its data afresh; the writings for its fit share what it measured.
    if (!IsWritingForFit())
        m_columnContents.clear();
    return true;
}

void CReportView::WriteFirstPage(const QString& header, const QString& restart)
{
    // A report written again (for another paper or size) measures its columns afresh.
    m_strColumnHeading.clear();
    m_columnStarts.reset();
    NoteColumnHeading(header);
    CReportFile& file = GetReportFile();
    file.WriteReportLine(header);
    file.SetPosition(LinesHeight(header));
    m_strRestart = restart;
    // The restart height is either measured or taken as two title lines and three heading lines:
    // heights of 20 and 15 give 85.
    m_nRestartPosition = m_bRestartCounted ? LinesHeight(restart) : 2 * m_nTitleHeight + 3 * m_nHeadingHeight;
    file.SetRestart(m_strRestart, m_nRestartPosition);
}

void CReportView::SetContinuation(const QString& line)
{
    // Built from the saved restart lines on each call, so continuations replace one another and an
    // empty line removes the last.
    GetReportFile().SetRestart(m_strRestart + line, m_nRestartPosition + (line.isEmpty() ? 0 : LinesHeight(line)));
}

bool CReportView::NeedsNewPage(int height) const
{
    // An export without breaks treats the page as endless.
    if (m_bNoBreakWhileExporting && m_bExporting)
        return false;
    return GetReportFile().NeedsNewPage(height, m_nReserve, m_bTestLineHeight);
}

bool CReportView::MakeRoom(int height)
{
    if (!NeedsNewPage(height))
        return false;
    GetReportFile().NewPage();
    // Tells the caller that a new page was started.
    return true;
}

bool CReportView::NeedsNewPageForHeading(int headingHeight, int firstRowHeight) const
{
    if (m_bNoBreakWhileExporting && m_bExporting)
        return false;
    // Both heights go into the test, so that a heading is not left at the foot of a page without
    // its first row.
    return GetReportFile().NeedsNewPageForHeading(headingHeight, firstRowHeight, m_nReserve, m_bTestLineHeight);
}

bool CReportView::MakeRoomForHeading(int headingHeight, int firstRowHeight)
{
    if (!NeedsNewPageForHeading(headingHeight, firstRowHeight))
        return false;
    GetReportFile().NewPage();
    return true;
}

void CReportView::WriteLine(const QString& line, int height)
{
    NoteColumnHeading(line);
    // Wrapping comes first because it raises height; room must be made for the wrapped row, not
    // the one given.
    const QString wrapped = WrappedRows(line, height);
    MakeRoom(height);
    WriteBlock(wrapped, height);
}

void CReportView::NoteColumnHeading(const QString& lines)
{
    if (!lines.contains(u"#C#") && !lines.contains(u"#M#"))
        return;
    // With several headings in one text the last one counts, and an unchanged heading keeps its
    // measured columns.
    for (const QStringView line : QStringView(lines).split(QLatin1Char('\n')))
        if ((line.startsWith(u"#C#") || line.startsWith(u"#M#")) && line != m_strColumnHeading) {
            m_strColumnHeading = line.toString();
            // Measured only when a row is to be wrapped under it: on A4 never.
            m_columnStarts.reset();
        }
}

QString CReportView::WrappedRows(const QString& lines, int& height)
{
    const int a4 = m_orientation == Orientation::Landscape ? CReportRenderer::A4Down : CReportRenderer::A4Across;
    // Returns early when no wrapping applies: an export, no heading seen yet, a page not narrower
    // than A4, or no row tagged #L#, #B# or #O#.
    if (m_bExporting || m_strColumnHeading.isEmpty() ||
        !CReportRenderer::NarrowerThanA4(GetReportFile().GetPageWidth(), a4) ||
        !(lines.contains(u"#L#") || lines.contains(u"#B#") || lines.contains(u"#O#")))
        return lines;
    if (!m_columnStarts) {
        m_columnStarts = CReportRenderer::ColumnStarts(m_strColumnHeading, *this);
        m_strContentKey = HeadingTitles(m_strColumnHeading);
    }
    const std::vector<int>& columnStarts = *m_columnStarts;
    if (columnStarts.size() < 2)
        return lines;
    std::vector<ColumnContent>& contents = m_columnContents[m_strContentKey];
    // Grown but not cut, so the measures from earlier rows and writings survive.
    if (contents.size() < columnStarts.size() - 1)
        contents.resize(columnStarts.size() - 1);
    QStringList out;
    bool wrapped = false;
    for (const QString& line : lines.split(QLatin1Char('\n'))) {
        const bool body = line.startsWith(u"#L#");
        const bool totals = line.startsWith(u"#O#");
        if (!body && !totals && !line.startsWith(u"#B#")) {
            out << line;
            continue;
        }
        CFont& font = body ? m_fontBody : totals ? m_fontTotals : m_fontBoldRow;
        const int ave = CReportRenderer::AverageWidth(font);
        // Whatever follows the last bar is not a cell; it is kept aside and returned to the first
        // row alone. "#L#Smith|HR|" gives the cells "Smith" and "HR" and an empty rest.
        QStringList cells = line.mid(3).split(QLatin1Char('|'));
        const QString rest = cells.takeLast();
        std::vector<QStringList> pieces(size_t(cells.size()));
        qsizetype most = 1;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QString& cell = cells[i];
            pieces[size_t(i)] = {cell};
            // Texts run on unclipped and hidden cells take no room of their column.
            if (cell.isEmpty() || size_t(i + 1) >= columnStarts.size() || cell.startsWith(QLatin1Char('^')) ||
                cell.startsWith(QChar(0x00AC)))
                continue;
            // Figures are never cut.
            const bool figure =
                cell.startsWith(QLatin1Char('~')) ||
                (totals && (cell.startsWith(QLatin1Char('<')) || cell.startsWith(QLatin1Char('>'))));
            const QString unescaped =
                CReportFile::Unescaped(figure ? QStringView(cell).mid(1) : QStringView(cell)).toString();
            const QString text = Inked(unescaped);
            ColumnContent& content = contents[size_t(i)];
            const int whole = font.GetTextWidth(text) + ave;
            content.whole = qMax(content.whole, whole);
            if (!text.contains(QLatin1Char(' ')))
                content.word = qMax(content.word, whole);
            else
                for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    content.word = qMax(content.word, font.GetTextWidth(word) + ave);
            // Measured above all the same, so PageWideHeading leaves room for figures.
            if (figure)
                continue;
            // Starts of 100 and 200 with an average width of 6 leave 94 for the text.
            const int width = columnStarts[size_t(i + 1)] - ave - columnStarts[size_t(i)];
            const QStringList parts = CReportRenderer::WrapText(unescaped, width, font);
            if (parts.size() < 2)
                continue;
            // Pieces that are not the text's words: a word too wide for the column was broken.
            if (parts.join(QLatin1Char(' ')) !=
                text.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' ')))
                m_cellsBrokenInWords.insert(text);
            pieces[size_t(i)].clear();
            for (const QString& part : parts)
                pieces[size_t(i)] << CReportFile::Text(part);
            most = qMax(most, parts.size());
        }
        if (most == 1) {
            out << line;
            continue;
        }
        wrapped = true;
        for (qsizetype n = 0; n < most; ++n) {
            // Each row repeats the tag and the full number of cells, empty where a cell has run
            // out, so the columns stay aligned. With one piece in the first cell and three in the
            // second, the first cell is empty in rows two and three.
            QString row = line.left(3);
            for (const QStringList& cell : pieces)
                row += (n < cell.size() ? cell[n] : QString()) + QLatin1Char('|');
            out << (n == 0 ? row + rest : row);
        }
        // The first row is already in the given height: three rows at a body height of 12 add 24.
        height += int(most - 1) * (body ? m_nBodyHeight : totals ? m_nTotalsHeight : m_nBoldHeight);
    }
    return wrapped ? out.join(QLatin1Char('\n')) : lines;
}

void CReportView::WriteBlock(const QString& given, int givenHeight)
{
    NoteColumnHeading(given);
    int height = givenHeight;
    const QString lines = WrappedRows(given, height);
    CReportFile& file = GetReportFile();
    // Exporting without breaks skips the page test but still advances the position by the height.
    if (m_bNoBreakWhileExporting && m_bExporting) {
        file.WriteReportLine(lines);
        file.Advance(height);
        return;
    }
    file.WriteBlock(lines, height, *this, m_nReserve, m_bTestLineHeight);
}

void CReportView::WriteWrapped(const QString& text, qsizetype width)
{
    // The line Row makes of an empty cell and the "^" cell, built in one buffer kept from
    // piece to piece: some reports wrap a text under most of their rows.
    QString line;
    for (const QString& piece : WrapReportText(text, width)) {
        line.truncate(0);
        line += u"#L#|^";
        line += CReportFile::SafeCell(CReportFile::Text(piece));
        line += u"|\n";
        // Written piece by piece, so a page may break between the pieces of a long text.
        WriteLine(line, m_nBodyHeight);
    }
}
