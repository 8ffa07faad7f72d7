#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

class CReportFonts;
class CSavedFile;
class QTemporaryDir;

// The report file of one report view, "vp.rpt" in a private folder of its own under the
// user's runtime (or cache) folder, removed with the view. Each view has its own, so a
// preview left open keeps drawing its own report whatever other views generate, and the
// program's current folder need not be writable.
//
// A report is written whole, once per print job, preview or export, as tagged UTF-8
// lines, and broken into pages as it is written; the position where each page starts is
// kept so that any page is drawn by seeking straight to it. The writer counts the height
// of what it has written on the current page (the running position) and, before each line
// or block, asks for room for it (MakeRoom): a new page by the report's rule, writing again
// the page's restart block.
//
// Every write is checked: the first failure (a full disk, a file-size limit, a failed close)
// is kept, and a report whose file failed is never drawn, printed or exported: its reader
// asks Failed and tells the user Failure.
class CReportFile
{
public:
    // The page count before anything has been generated: no page request is cut short.
    static constexpr int UnknownPageCount = 65535;

    CReportFile();
    ~CReportFile();
    CReportFile(const CReportFile&) = delete;
    CReportFile& operator=(const CReportFile&) = delete;

    // The file's path; its folder is made by the first Create.
    QString GetPath() const { return m_path; }

    // Starts a generation: recreates the file empty, one page, running position 0. The
    // page depth is the magnitude of the drawing rectangle's bottom; the footer height
    // makes the reserve kept free at each page's foot; the page width, the drawing
    // rectangle's right, is what long texts are wrapped to (0: by characters only). False
    // when the file cannot be made.
    bool Create(int pageDepth, int footerHeight, int pageWidth = 0);
    bool IsOpen() const { return m_writer != nullptr; }
    // Ends the generation; the file is then read by the renderer and the export. False when
    // a write or the close failed: the file then holds no whole report.
    bool Close();
    // Ends a generation the user cancelled: what was written is removed, and the report is
    // refused by its readers as a failed one is.
    void Discard();
    // Whether the last generation could not write its file whole (its folder or file could
    // not be made, a write or the close failed); its report is then not to be read.
    bool Failed() const { return !m_failure.isEmpty(); }
    // The file and the system's reason for the failure; empty when none.
    QString Failure() const { return m_failure; }

    // The file a report is being written to now on this thread (the last one created and not
    // yet closed), or none: the wrap of long texts measures its lines against that file's page.
    static const CReportFile* Writing();
    int GetPageWidth() const { return m_pageWidth; }
    // The heading lines ("#C#", "#M#") a row written now may be drawn under: the current
    // page's last one, and the restart block's for the pages a block runs on to.
    QStringList HeadingsInUse() const;
    // The last heading line written on the current page (its restart block's included);
    // empty while the page has none, and a row written now would have no columns to be drawn in.
    QString PageHeading() const { return m_heading; }

    // Writes a text unchanged (it holds its own line breaks). Returns the bytes written,
    // or -1 when the file is not open or a write has failed (the failure is kept, and later
    // writes do nothing).
    int WriteReportLine(const QString& text);

    // Running position: the height of what is written on the current page.
    int GetPosition() const { return m_position; }
    // The page depth of this generation: the magnitude of the drawing rectangle's bottom.
    int GetPageDepth() const { return m_pageDepth; }
    void SetPosition(int position) { m_position = position; }
    void Advance(int height) { m_position += height; }

    // What every page after the first starts with (the title lines, the spacing, the
    // heading, perhaps a continued section) and the running position after it.
    void SetRestart(const QString& block, int position);

    // Whether what is about to be written (a line, a block, a heading with its first row),
    // of this height, starts a new page: when the running position (with the height, when
    // the report's rule counts it) reaches into the reserve of footer heights kept free at
    // the page's foot, and whatever the rule, when the height would reach into the footer
    // itself (its two lines at the foot). The reserve and the counting are the report's
    // rule: every question and request for room below states them, with no default, so
    // that none asks by a rule other than its rows' without saying so. The footer is never
    // written over.
    bool NeedsNewPage(int height, int reserve, bool countHeight) const;
    // Whether what is about to be written, of this height, fits by the rule given at the top
    // of a new page, under its restart block.
    bool FitsOnNewPage(int height, int reserve, bool countHeight) const;
    // Asks for room: a new page before what is about to be written when it does not fit.
    // True when the page broke.
    bool MakeRoom(int height, int reserve, bool countHeight);
    // Whether a heading (a section title, a column heading, the lines that open a group)
    // about to be written would end the page alone: whether the first row under it, of its
    // own height and by its own rule, would start a new page once the heading is written. A
    // heading asked for this way never strands at a page's foot while its rows start the next.
    bool NeedsNewPageForHeading(int headingHeight, int firstRowHeight, int reserve, bool countHeight) const;
    // Asks for room for a heading with its first row: a new page before the heading when the
    // two do not fit together. True when the page broke.
    bool MakeRoomForHeading(int headingHeight, int firstRowHeight, int reserve, bool countHeight);
    // Ends the page with a form feed, remembers where the next one starts, and writes the
    // restart block.
    void NewPage();
    // The common row: room for the row, the row, its height. A total that would open a page
    // takes the row or total above it over with it, as in WriteBlock.
    void WriteRow(const QString& line, int height, int reserve, bool countHeight);
    // Writes a block of lines (each ending in a line break) that was asked room for, and
    // advances by `height`, what the writer counts for it. A block that would reach into the
    // footer where it stands starts a new page when a page holds it whole; a block taller than
    // a page breaks between its lines, each asked for room by the rule given (a heading
    // together with the blank lines and the line under it) and counted by its own height
    // (`fonts`), so that no line is drawn over the footer or off the page. Empty lines at the
    // block's end draw nothing and need no room.
    void WriteBlock(const QString& block, int height, const CReportFonts& fonts, int reserve, bool countHeight);

    int GetPageCount() const { return m_nPageCount; }
    // Where a page starts in the file; -1 for a page the last generation did not write.
    qint64 GetPageOffset(int page) const;

    // A cell's text made safe for the file: a "|" would end the cell early and a line break
    // or form feed would end the line or the page, so they become "¦" and blanks; a tab
    // would split the cell in a tab-delimited export, so it becomes a blank too.
    static QString SafeCell(const QString& text);
    // A line of cells: the tag, each cell made safe and followed by "|", a line break. A
    // cell's first character is its mark, as the writer means it ("~12"); data text goes
    // in through Text, so that it is never taken for a mark.
    static QString Row(QStringView tag, const QStringList& cells);

    // The escape that makes a cell's first character text even when it is a mark ("~",
    // "^", "<", ">", "¬") or the escape itself; the renderer and the export drop it.
    static constexpr QChar TextEscape = QChar(0x0010);
    // Data text for a cell, alone or after the writer's mark ("~" + Text(amount)): a text
    // that starts with a mark character or the escape gets the escape in front.
    static QString Text(const QString& text);
    // Data text as a plain line of its own: line breaks and form feeds become blanks, and a
    // text that starts like a tag ("#T#") or with the escape gets the escape in front, so it
    // is drawn as the text it is.
    static QString PlainLine(const QString& text);
    // What a reader shows of a cell's text once it has taken the marks: the text without
    // the escape that Text put in front.
    static QStringView Unescaped(QStringView text);

private:
    bool NeedsNewPageAt(int position, int height, int reserve, bool countHeight) const;
    // Writing a block of WriteBlock: a row (with the heading it is the first under, then its
    // notes and the totals that close it) is held back until the next block, and a page break
    // until what follows it, so that a total that would open a page alone takes what it
    // closes over with it, a row or another total; where that cannot be (what it closes is all
    // its page holds, or the new page would not hold them) the total stays under it on the
    // page before when it ends above the footer there, and the break waits. Every other
    // write writes what is held first (Flush), so the file's order is the order written.
    void Put(const QString& block, int drawn);
    void Flush();
    // The heading a text brings to the page; the bytes to the file.
    void Note(const QString& text);
    int Emit(const QString& text);

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
    std::unique_ptr<CSavedFile> m_writer;
    QString m_failure;
    int m_nPageCount = UnknownPageCount;
    std::vector<qint64> m_pageOffsets{0, 0};
    int m_pageDepth = 0;
    int m_pageWidth = 0;
    int m_footerHeight = 0;
    QString m_heading;
    int m_position = 0;
    QString m_restartBlock;
    QString m_restartHeading;     // the restart block's last heading line
    int m_restartPosition = 0;
    QByteArray m_bytes;           // the text being written, encoded
    QString m_held;               // the last row and what went on under it, not yet in the file
    bool m_heldRow = false;       // whether what is held ends a row or a total (else a heading alone)
    int m_heldStart = 0;          // the position it began at
    int m_heldHeight = 0;         // its height, once a page break follows it
    bool m_heldFirstOnPage = false;
    bool m_breakPending = false;  // a page break not yet in the file
    int m_pendingPage = 0;
    QString m_pendingRestart;
    QString m_afterBreak;         // empty lines written under it since
    int m_positionBeforeBreak = 0; // the page before it: where it ended, its last heading
    QString m_headingBeforeBreak;
    int m_pendingRestartPosition = 0;
    bool m_pageHasBody = false;   // whether the page holds a block under its restart
};
