#include "ReportFile.h"

#include "ReportFonts.h"
#include "ReportWork.h"
#include "SavedFile.h"
#include "TemporaryFiles.h"
#include "WorkingFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

// Per thread: an audit written on a worker thread is not the file a window's report wraps for.
thread_local const CReportFile* writing = nullptr;

// The last heading line among the lines of a text; empty when it has none.
QString lastHeading(QStringView text)
{
    QStringView heading;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const QStringView line = text.mid(start, end - start);
        if (line.startsWith(u"#C#") || line.startsWith(u"#M#"))
            heading = line;
        start = end + 1;
    }
    return heading.toString();
}

} // namespace

CReportFile::CReportFile() = default;

CReportFile::~CReportFile()
{
    if (m_folder)
        WorkingFolders::Release(m_folder->path());
    if (writing == this)
        writing = nullptr;
}

const CReportFile* CReportFile::Writing()
{
    return writing;
}

QStringList CReportFile::HeadingsInUse() const
{
    QStringList headings;
    if (!m_heading.isEmpty())
        headings << m_heading;
    if (!m_restartHeading.isEmpty())
        headings << m_restartHeading;
    return headings;
}

bool CReportFile::Create(int pageDepth, int footerHeight, int pageWidth)
{
    Close();
    m_failure.clear();
    if (!m_folder) {
        // Named for the running program and held by it: removed at its end, or at the next
        // start after a kill.
        const QString base = TemporaryFiles::PrivateFolder();
        QDir().mkpath(base);
        auto folder = std::make_unique<QTemporaryDir>(TemporaryFiles::Template(QStringLiteral("report-XXXXXX"), base));
        if (!folder->isValid()) {
            m_failure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(base), folder->errorString());
            return false;
        }
        if (!WorkingFolders::Hold(folder->path(), &m_failure))
            return false;
        m_path = folder->filePath(QStringLiteral("vp.rpt"));
        m_folder = std::move(folder);
    }
    // In place, in the view's own folder: no one reads it while it is written, and a report
    // whose writing failed is refused by its readers whatever the file holds.
    auto writer = std::make_unique<CSavedFile>(m_path, CSavedFile::InPlace);
    if (!writer->Open()) {
        m_failure = writer->Reason();
        return false;
    }
    m_writer = std::move(writer);
    m_nPageCount = 1;
    m_pageDepth = pageDepth;
    m_pageWidth = pageWidth;
    m_footerHeight = footerHeight;
    m_heading.clear();
    writing = this;
    m_position = 0;
    m_restartBlock.clear();
    m_restartHeading.clear();
    m_restartPosition = 0;
    m_held.clear();
    m_heldRow = false;
    m_breakPending = false;
    m_afterBreak.clear();
    m_pageHasBody = false;
    return true;
}

bool CReportFile::Close()
{
    if (writing == this)
        writing = nullptr;
    if (!m_writer)
        return !Failed();
    Flush();
    const std::unique_ptr<CSavedFile> writer = std::move(m_writer);
    if (!writer->Commit() && m_failure.isEmpty())
        m_failure = writer->Reason();
    // A report cut short leaves nothing half-written behind.
    if (Failed())
        QFile::remove(m_path);
    return !Failed();
}

void CReportFile::Discard()
{
    if (writing == this)
        writing = nullptr;
    if (m_writer) {
        m_writer->Cancel();
        m_writer.reset();
    }
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    m_failure = QStringLiteral("%1: the report was cancelled.").arg(QDir::toNativeSeparators(m_path));
    m_nPageCount = UnknownPageCount;
}

int CReportFile::WriteReportLine(const QString& text)
{
    if (!m_writer)
        return -1;
    Flush();
    Note(text);
    m_pageHasBody = true;
    return Emit(text);
}

void CReportFile::Note(const QString& text)
{
    // Asked for every block written: a heading is found by the starts of its lines alone.
    if (const QString heading = lastHeading(text); !heading.isEmpty())
        m_heading = heading;
}

int CReportFile::Emit(const QString& text)
{
    if (!m_writer)
        return -1;
    // A report written off the window's thread stops at its next line once cancelled.
    CReportWork::Step();
    // Encoded into one buffer kept from line to line: writing a line allocates nothing.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    m_bytes.resize(encoder.requiredSpace(text.size()));
    const char* end = encoder.appendToBuffer(m_bytes.data(), text);
    m_bytes.truncate(end - m_bytes.constData());
    const QByteArray& bytes = m_bytes;
    if (!m_writer->Write(bytes)) {
        // The first failure is the one told; the writer stays open so that Close ends it.
        if (m_failure.isEmpty())
            m_failure = m_writer->Reason();
        return -1;
    }
    return static_cast<int>(bytes.size());
}

void CReportFile::Flush()
{
    if (!m_held.isEmpty())
        Emit(m_held);
    // Kept with its room: the next row is held in it.
    m_held.truncate(0);
    m_heldRow = false;
    if (!m_breakPending)
        return;
    m_breakPending = false;
    Emit(QStringLiteral("\f\n"));
    m_pageOffsets[m_pendingPage] = m_writer ? m_writer->Size() : 0;
    Emit(m_pendingRestart + m_afterBreak);
    m_afterBreak.clear();
}

namespace {

// What a block written through WriteBlock is to the rows around it, by its first line that
// holds anything.
enum class BlockKind
{
    Row,          // a row of cells
    Continuation, // what goes on under a row: its wrapped text, plain lines, empty lines
    Heading,      // a section title, sub-title or column heading over the rows to come
    Total,        // a totals line
    Other
};

BlockKind blockKind(QStringView block)
{
    bool continuation = true;
    for (qsizetype start = 0; start < block.size();) {
        qsizetype end = block.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = block.size();
        const QStringView line = block.mid(start, end - start);
        start = end + 1;
        if (line.isEmpty())
            continue;
        const bool tagged = line.size() >= 3 && line[0] == QLatin1Char('#') && line[2] == QLatin1Char('#');
        if (!tagged || line.startsWith(u"#L#|^"))
            continue;
        if (!continuation)
            break;
        continuation = false;
        if (line.startsWith(u"#L#"))
            return BlockKind::Row;
        if (line.startsWith(u"#O#"))
            return BlockKind::Total;
        if (line.startsWith(u"#C#") || line.startsWith(u"#M#") || line.startsWith(u"#E#") || line.startsWith(u"#S#"))
            return BlockKind::Heading;
        return BlockKind::Other;
    }
    return BlockKind::Continuation;
}

// Whether a block's last line that draws anything is a totals line (a heading with its total).
bool endsWithTotal(QStringView block)
{
    while (block.endsWith(QLatin1Char('\n')))
        block.chop(1);
    const qsizetype start = block.lastIndexOf(QLatin1Char('\n')) + 1;
    return block.mid(start).startsWith(u"#O#");
}

} // namespace

void CReportFile::Put(const QString& block, int drawn)
{
    if (!m_writer)
        return;
    const BlockKind kind = blockKind(block);
    // Empty lines under the restart wait with the break for what follows them.
    if (m_breakPending && kind == BlockKind::Continuation && block.count(QLatin1Char('\n')) == block.size()) {
        m_afterBreak += block;
        return;
    }
    // A total never opens a page alone: what it closes goes over with it, the row (with its
    // notes, and the heading it stood under when it was its first) or the total above it
    // with that total's own row, when the page left behind keeps something of its own and
    // the new one holds them.
    if (kind == BlockKind::Total && m_breakPending && m_heldRow && !m_heldFirstOnPage &&
        m_position + m_heldHeight + drawn <= m_pageDepth - 2 * m_footerHeight) {
        QString unit = m_held;
        m_held.clear();
        m_heldRow = false;
        Flush();
        Note(unit);
        m_heldStart = m_position;
        m_position += m_heldHeight;
        Note(block);
        // Held again, all the new page holds: a total after it stays with it.
        m_held = unit + block;
        m_heldRow = true;
        m_heldFirstOnPage = true;
        m_pageHasBody = true;
        return;
    }
    // When what it closes cannot go over with it (it is all its page holds, or the new page
    // would not hold them), the total stays under it on the page before, in the reserve,
    // when it ends above the footer there: the break waits for what follows.
    const int underBreak = m_position - m_pendingRestartPosition;
    if (kind == BlockKind::Total && m_breakPending && m_heldRow &&
        m_positionBeforeBreak + underBreak + drawn <= m_pageDepth - 2 * m_footerHeight) {
        m_breakPending = false;
        --m_nPageCount;
        m_position = m_positionBeforeBreak + underBreak;
        m_heading = m_headingBeforeBreak;
        m_held += m_afterBreak;
        m_afterBreak.clear();
        m_held += block;
        Note(block);
        m_pageHasBody = true;
        return;
    }
    // A row goes on with the headings it is the first under, its notes with the row, and a
    // total with the row, total or heading it closes: a later total may take them all.
    const bool extendsHeld = !m_breakPending && !m_held.isEmpty() &&
                             (kind == BlockKind::Continuation ? m_heldRow
                              : kind == BlockKind::Total      ? true
                                                              : (kind == BlockKind::Row || kind == BlockKind::Heading) && !m_heldRow);
    const bool closed = kind == BlockKind::Row || kind == BlockKind::Total || endsWithTotal(block);
    if (extendsHeld) {
        m_held += block;
        m_heldRow = m_heldRow || closed;
    } else if (kind == BlockKind::Row || kind == BlockKind::Heading || kind == BlockKind::Total) {
        Flush();
        m_held += block;
        m_heldRow = closed;
        m_heldStart = m_position;
        m_heldFirstOnPage = !m_pageHasBody;
    } else {
        Flush();
        Emit(block);
    }
    Note(block);
    m_pageHasBody = true;
}

void CReportFile::SetRestart(const QString& block, int position)
{
    m_restartBlock = block;
    m_restartPosition = position;
    // Asked for every wrapped text: found once here.
    m_restartHeading = lastHeading(block);
}

bool CReportFile::NeedsNewPageAt(int position, int height, int reserve, bool countHeight) const
{
    return position + (countHeight ? height : 0) + reserve * m_footerHeight > m_pageDepth ||
           position + height > m_pageDepth - 2 * m_footerHeight;
}

bool CReportFile::NeedsNewPage(int height, int reserve, bool countHeight) const
{
    return NeedsNewPageAt(m_position, height, reserve, countHeight);
}

bool CReportFile::FitsOnNewPage(int height, int reserve, bool countHeight) const
{
    return !NeedsNewPageAt(m_restartPosition, height, reserve, countHeight);
}

bool CReportFile::NeedsNewPageForHeading(int headingHeight, int firstRowHeight, int reserve, bool countHeight) const
{
    // The row's test where the row will stand; when the row fits there, so does the heading
    // above it by the same rule.
    return NeedsNewPageAt(m_position + headingHeight, firstRowHeight, reserve, countHeight);
}

bool CReportFile::MakeRoomForHeading(int headingHeight, int firstRowHeight, int reserve, bool countHeight)
{
    if (!NeedsNewPageForHeading(headingHeight, firstRowHeight, reserve, countHeight))
        return false;
    NewPage();
    return true;
}

bool CReportFile::MakeRoom(int height, int reserve, bool countHeight)
{
    if (!NeedsNewPage(height, reserve, countHeight))
        return false;
    NewPage();
    return true;
}

void CReportFile::NewPage()
{
    // A report written off the window's thread stops here once the user has cancelled it.
    CReportWork::ThrowIfCancelled();
    // The break is written with what follows it: a total that would open the page takes the
    // row held back with it (Put).
    if (m_breakPending)
        Flush();
    ++m_nPageCount;
    if (m_pageOffsets.size() < static_cast<size_t>(m_nPageCount) + 1)
        m_pageOffsets.resize(m_nPageCount + 1);
    m_breakPending = true;
    m_pendingPage = m_nPageCount;
    m_pendingRestart = m_restartBlock;
    m_heldHeight = m_position - m_heldStart;
    m_positionBeforeBreak = m_position;
    m_headingBeforeBreak = m_heading;
    m_pendingRestartPosition = m_restartPosition;
    m_heading.clear();
    Note(m_restartBlock);
    m_position = m_restartPosition;
    m_pageHasBody = false;
}

void CReportFile::WriteRow(const QString& line, int height, int reserve, bool countHeight)
{
    MakeRoom(height, reserve, countHeight);
    Put(line, height);
    Advance(height);
}

void CReportFile::WriteBlock(const QString& block, int height, const CReportFonts& fonts, int reserve,
                             bool countHeight)
{
    const int footer = m_pageDepth - 2 * m_footerHeight;
    // Empty lines at the block's end draw nothing: they may fall into the footer.
    QStringView ink(block);
    while (ink.endsWith(QLatin1Char('\n')))
        ink.chop(1);
    const int drawn = fonts.LinesHeight(ink);
    if (drawn == 0 || m_position + drawn <= footer || m_restartPosition + drawn <= footer) {
        if (drawn > 0 && m_position + drawn > footer)
            NewPage();
        Put(block, drawn);
        Advance(height);
        return;
    }
    QStringList lines = block.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    const auto heads = [](const QString& line) {
        return line.startsWith(u"#S#") || line.startsWith(u"#E#") || line.startsWith(u"#C#") || line.startsWith(u"#M#");
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i] + QLatin1Char('\n');
        const int lineHeight = fonts.LinesHeight(line);
        // What a heading stands over: the blank lines under it and the first line of text.
        int under = 0;
        for (qsizetype j = i + 1; heads(lines[i]) && j < lines.size(); ++j) {
            under += fonts.LinesHeight(QString(lines[j] + QLatin1Char('\n')));
            if (!lines[j].isEmpty() && !heads(lines[j]))
                break;
        }
        if (under > 0)
            MakeRoomForHeading(lineHeight, under, reserve, countHeight);
        else
            MakeRoom(lineHeight, reserve, countHeight);
        Put(line, lineHeight);
        Advance(lineHeight);
    }
}

qint64 CReportFile::GetPageOffset(int page) const
{
    if (page < 1 || page > m_nPageCount || static_cast<size_t>(page) >= m_pageOffsets.size())
        return -1;
    return m_pageOffsets[page];
}

namespace {

// The character a cell holds in place of one that would break the file; the same one when safe.
inline char16_t safeCellChar(char16_t c)
{
    switch (c) {
    case '|':
        return 0x00A6;
    case '\n':
    case '\r':
    case '\f':
    case '\v':
    case '\t':
        return ' ';
    default:
        return c;
    }
}

bool cellIsSafe(QStringView text)
{
    for (const QChar c : text)
        if (safeCellChar(c.unicode()) != c.unicode())
            return false;
    return true;
}

} // namespace

QString CReportFile::SafeCell(const QString& text)
{
    // Most cells are safe as they are: they are then shared, not copied.
    if (cellIsSafe(text))
        return text;
    QString safe = text;
    for (QChar& c : safe)
        c = QChar(safeCellChar(c.unicode()));
    return safe;
}

QString CReportFile::Row(QStringView tag, const QStringList& cells)
{
    qsizetype length = tag.size() + 1;
    for (const QString& cell : cells)
        length += cell.size() + 1;
    QString line;
    line.reserve(length);
    line += tag;
    for (const QString& cell : cells) {
        if (cellIsSafe(cell)) {
            line += cell;
        } else {
            for (const QChar c : cell)
                line += QChar(safeCellChar(c.unicode()));
        }
        line += QLatin1Char('|');
    }
    line += QLatin1Char('\n');
    return line;
}

QString CReportFile::Text(const QString& text)
{
    static const QString marks = QStringLiteral("~^<>\u00AC") + TextEscape;
    if (!text.isEmpty() && marks.contains(text.front()))
        return TextEscape + text;
    return text;
}

QString CReportFile::PlainLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\f') || c == QLatin1Char('\v'))
            c = QLatin1Char(' ');
    const bool tagLike = line.size() >= 3 && line[0] == QLatin1Char('#') && line[2] == QLatin1Char('#');
    if (tagLike || line.startsWith(TextEscape))
        line.prepend(TextEscape);
    return line;
}

QStringView CReportFile::Unescaped(QStringView text)
{
    return text.startsWith(TextEscape) ? text.mid(1) : text;
}
