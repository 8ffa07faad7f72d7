/*
 * Fills a letter template, an OpenDocument text or a Word document, with a copy of its body for
 * each record and joins the copies into one document. Merge checks the template and hands its
 * bytes to MergeBytes, which unpacks the package, lets mergeOdt or mergeDocx rewrite its XML
 * members and packs it again; ReadDataFile supplies the names and records. The XML is edited as
 * text, by position and pattern, so a position holds only until the string it was found in
 * changes. The merging functions return an error text to show, empty on success. Page headers and
 * footers with fields need copies per letter, made by OdtLetterPages and DocxLetterSections;
 * otherwise a page break parts the letters.
 */
#include "MergeDocument.h"

#include "RegularFile.h"
#include "SavedFile.h"
#include "ZipPackage.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped(); // &, <, > and the double quote
}

QString xmlUnescaped(QString text)
{
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // The ampersand comes last so that escaped text is undone once only: &amp;lt; becomes &lt; and
    // goes no further. Numeric character references are left as they stand.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// The characters an XML file cannot hold: the control characters but the tab, lone
// surrogates and the two non-characters. One of them would leave the whole document
// unreadable, every letter in it lost.
QString writable(const QString& line)
{
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // A proper pair is taken as one step, both halves at once, so that a surrogate reaching
        // the test below is known to stand alone.
        if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            out += c;
            out += line[++i];
            continue;
        }
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        out += c;
    }
    return out;
}

// The lines of a value: a data file keeps CR LF (or a lone LF) inside quoted values, and a
// vertical tab is what word processors paste for a manual line break (a form feed counts
// as one too).
QStringList valueLines(const QString& value)
{
    // The pair CR LF stands first in the pattern so that it counts as one break and not two. A
    // value without breaks, the empty one included, gives one line, so the callers have something
    // to join.
    static const QRegularExpression breaks(QStringLiteral("\r\n|[\n\r\v\f]"));
    QStringList lines = value.split(breaks);
    for (QString& line : lines)
        line = writable(line);
    return lines;
}

// The record's value of a field, found by its column name; false for no such column.
bool valueOf(const QString& column, const QStringList& names, const QStringList& record, QString& value)
{
    // The exact name wins over one that differs in case only, so columns "Name" and "NAME" can
    // both be reached; the second search is for templates that spell a column in another case.
    qsizetype index = names.indexOf(column);
    if (index < 0)
        for (qsizetype i = 0; i < names.size() && index < 0; ++i)
            if (names[i].compare(column, Qt::CaseInsensitive) == 0)
                index = i;
    if (index < 0)
        return false;
    // A record shorter than the header still counts as having the column: the field is filled with
    // nothing instead of being left in the letter.
    value = index < record.size() ? record[index] : QString();
    return true;
}

// --- Elements and attributes ----------------------------------------------------------

bool isNameEnd(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('>') || c == QLatin1Char('/') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\t');
}

// Where the next start tag of the element begins, from a position on.
qsizetype findStartTag(const QString& xml, const QString& tag, qsizetype from)
{
    const QString open = QLatin1Char('<') + tag;
    // The character after the name is tested because one name can begin another: a search for
    // text:p must pass over text:page-number. A name cut off by the end of the text does not
    // count.
    for (qsizetype at = xml.indexOf(open, from); at >= 0; at = xml.indexOf(open, at + 1))
        if (at + open.size() < xml.size() && isNameEnd(xml[at + open.size()]))
            return at;
    return -1;
}

// The end of the element whose start tag begins at start: past its end tag, nested
// elements of the same name counted, or past a start tag that closes itself. -1 when the
// element does not end.
qsizetype elementEnd(const QString& xml, qsizetype start, const QString& tag)
{
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    // The start tag is taken to end at the first closing bracket, which relies on attribute values
    // holding that character escaped.
    qsizetype gt = xml.indexOf(QLatin1Char('>'), start);
    if (gt < 0)
        return -1;
    if (xml[gt - 1] == QLatin1Char('/'))
        return gt + 1;
    // For an element nested in one of its own kind, the inner start tag comes before the next end
    // tag and raises the depth to 2; the two end tags then bring it to 1 and 0, and pos stands
    // just past the outer one.
    int depth = 1;
    qsizetype pos = gt + 1;
    while (depth > 0) {
        const qsizetype nextClose = xml.indexOf(close, pos);
        if (nextClose < 0)
            return -1;
        const qsizetype nextOpen = findStartTag(xml, tag, pos);
        if (nextOpen >= 0 && nextOpen < nextClose) {
            gt = xml.indexOf(QLatin1Char('>'), nextOpen);
            if (gt < 0)
                return -1;
            // A nested element that closes itself has no end tag to wait for, so it leaves the
            // depth alone.
            if (xml[gt - 1] != QLatin1Char('/'))
                ++depth;
            pos = gt + 1;
        } else {
            --depth;
            pos = nextClose + close.size();
        }
    }
    return pos;
}

// The start tag that begins at start.
QString startTagAt(const QString& xml, qsizetype start)
{
    const qsizetype gt = xml.indexOf(QLatin1Char('>'), start);
    return gt < 0 ? QString() : xml.mid(start, gt + 1 - start);
}

// An attribute's value as it stands in the file (escaped); empty when it is missing.
QString attribute(const QString& startTag, const QString& name)
{
    // The white space asked for before the name keeps a short name from matching the tail of a
    // longer one: "name" is not found in "style:name". Only values in double quotes are
    // recognised.
    const QRegularExpression value(QStringLiteral("\\s") + QRegularExpression::escape(name) +
                                   QStringLiteral("=\"([^\"]*)\""));
    const QRegularExpressionMatch match = value.match(startTag);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The start tag with the attribute set (value as it stands in the file), or removed for a
// null value.
QString withAttribute(QString startTag, const QString& name, const QString& value)
{
    // The old attribute is taken out first, so setting one that exists cannot leave it there
    // twice, which would make the XML malformed. The new one goes to the end of the tag, before
    // the slash when the tag closes itself.
    const QRegularExpression existing(QStringLiteral("\\s") + QRegularExpression::escape(name) +
                                      QStringLiteral("=\"[^\"]*\""));
    startTag.remove(existing);
    // Only a null string removes the attribute; an empty one that is not null is written as an
    // empty value.
    if (value.isNull())
        return startTag;
    const qsizetype end = startTag.endsWith(QStringLiteral("/>")) ? startTag.size() - 2 : startTag.size() - 1;
    // Name and value go into one arg call, so a "%1" within a value is not taken for a
    // placeholder.
    return startTag.insert(end, QStringLiteral(" %1=\"%2\"").arg(name, value));
}

// The element with that name attribute among the elements of one kind; -1 when none.
qsizetype findNamed(const QString& xml, const QString& tag, const QString& nameAttribute, const QString& name,
                    qsizetype from = 0, qsizetype to = -1)
{
    // The limit applies to where an element begins, not to where it ends; a negative one means the
    // search runs to the end of the text. The name is compared with the attribute as the file
    // holds it, still escaped.
    for (qsizetype at = findStartTag(xml, tag, from); at >= 0 && (to < 0 || at < to); at = findStartTag(xml, tag, at + 1))
        if (attribute(startTagAt(xml, at), nameAttribute) == name)
            return at;
    return -1;
}

// --- OpenDocument ---------------------------------------------------------------------

const char kOdtBreakStyle[] = "PersonnelMergeBreak";

// A line of a value in OpenDocument's form. The format collapses a run of spaces into one
// and drops a space at a paragraph's edge, so a run, or a space at the value's edge where
// it meets the template's own text, is written as spaces the format keeps.
QString odtLine(const QString& line)
{
    QString out;
    for (qsizetype i = 0; i < line.size();) {
        if (line[i] == QLatin1Char('\t')) {
            out += QStringLiteral("<text:tab/>");
            ++i;
            continue;
        }
        // A run is counted whole before anything is written. In "a  b c" the two spaces become one
        // text:s with a count of 2, while the single space before c stays plain; a single space
        // that opens or closes the line becomes a text:s without a count.
        if (line[i] == QLatin1Char(' ')) {
            qsizetype n = 1;
            while (i + n < line.size() && line[i + n] == QLatin1Char(' '))
                ++n;
            if (n == 1 && i > 0 && i + 1 < line.size())
                out += QLatin1Char(' ');
            else
                out += n == 1 ? QStringLiteral("<text:s/>") : QStringLiteral("<text:s text:c=\"%1\"/>").arg(n);
            i += n;
            continue;
        }
        // The character at i is neither a space nor a tab here, so the stretch holds at least one
        // character and the loop moves on.
        qsizetype end = i;
        while (end < line.size() && line[end] != QLatin1Char(' ') && line[end] != QLatin1Char('\t'))
            ++end;
        out += xmlEscaped(line.mid(i, end - i));
        i = end;
    }
    return out;
}

// Lines are converted one by one before they are joined, so a space next to a line break counts as
// standing at an edge and is kept too.
QString odtText(const QString& value)
{
    QStringList lines = valueLines(value);
    for (QString& line : lines)
        line = odtLine(line);
    return lines.join(QStringLiteral("<text:line-break/>"));
}

// Copies the text piece by piece and puts the value in place of a field's whole element, its old
// shown text included. A field whose column the data lacks is copied unchanged. It serves the body
// as well as the master pages in the styles.
QString fillOdt(const QString& copy, const QStringList& names, const QStringList& record)
{
    // The attributes are matched as briefly as possible so that a field closing itself is
    // recognised at its slash; matched further, it would run on to the end tag of the next field
    // and swallow the text between.
    static const QRegularExpression field(
        QStringLiteral("<text:database-display\\b([^>]*?)(?:/>|>(.*?)</text:database-display>)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(QStringLiteral("text:column-name=\"([^\"]*)\""));
    QString out;
    qsizetype done = 0;
    for (auto it = field.globalMatch(copy); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QRegularExpressionMatch name = column.match(match.captured(1));
        QString value;
        out += copy.mid(done, match.capturedStart() - done);
        // The column name is unescaped before the search because the names from the data file are
        // plain text: a column "A & B" stands escaped in the template.
        if (name.hasMatch() && valueOf(xmlUnescaped(name.captured(1)), names, record, value))
            out += odtText(value);
        else
            out += match.captured(0);
        done = match.capturedEnd();
    }
    return out + copy.mid(done);
}

// Where the body's one-off declarations (sequences, variables, forms) end: they lead the
// body and must not be repeated with each copy.
qsizetype odtPreludeEnd(const QString& body)
{
    static const QStringList once = {QStringLiteral("text:sequence-decls"),  QStringLiteral("text:variable-decls"),
                                     QStringLiteral("text:user-field-decls"), QStringLiteral("text:dde-connection-decls"),
                                     QStringLiteral("office:forms"),         QStringLiteral("text:tracked-changes")};
    qsizetype pos = 0;
    // A pass steps over one declaration, so they may come in any order. The first element that is
    // not on the list ends the prelude, and the position returned is the start of that element,
    // past any white space.
    for (;;) {
        while (pos < body.size() && body[pos].isSpace())
            ++pos;
        bool found = false;
        for (const QString& tag : once) {
            const QString start = QLatin1Char('<') + tag;
            if (!body.mid(pos, start.size() + 1).startsWith(start))
                continue;
            const QChar after = pos + start.size() < body.size() ? body[pos + start.size()] : QChar();
            // The name must end here, or an element whose name merely begins like a listed one
            // would be kept out of the copies.
            if (after != QLatin1Char(' ') && after != QLatin1Char('>') && after != QLatin1Char('/'))
                continue;
            const qsizetype close = body.indexOf(QLatin1Char('>'), pos);
            // A declaration that does not end is not skipped: the prelude stops in front of it.
            if (close < 0)
                return pos;
            if (body[close - 1] == QLatin1Char('/')) {
                pos = close + 1;
            } else {
                const QString end = QStringLiteral("</") + tag + QLatin1Char('>');
                const qsizetype endAt = body.indexOf(end, close);
                if (endAt < 0)
                    return pos;
                pos = endAt + end.size();
            }
            found = true;
            break;
        }
        if (!found)
            return pos;
    }
}

// The document's root element with the namespaces of the styles the merge adds: a template
// written by hand or by another program may use neither, and the office suite drops a style
// whose prefixes are undeclared, page breaks and all.
QString withStyleNamespaces(QString xml)
{
    static const std::pair<QLatin1String, QLatin1String> needed[] = {
        {QLatin1String("style"), QLatin1String("urn:oasis:names:tc:opendocument:xmlns:style:1.0")},
        {QLatin1String("fo"), QLatin1String("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")}};
    const qsizetype root = xml.indexOf(QStringLiteral("<office:document-content"));
    if (root < 0)
        return xml;
    const QString tag = startTagAt(xml, root);
    QString declared;
    // Only the root's own tag is looked at, and only missing prefixes are added, because declaring
    // one twice on the same element would make the XML malformed.
    for (const auto& [prefix, uri] : needed)
        if (!tag.contains(QStringLiteral("xmlns:%1=").arg(prefix)))
            declared += QStringLiteral(" xmlns:%1=\"%2\"").arg(prefix, uri);
    // The declarations go straight after the element's name, where attributes may stand whatever
    // follows. With nothing missing the insertion is empty and the text stays as it was.
    return xml.insert(root + QStringLiteral("<office:document-content").size(), declared);
}

// The styles added to the document's automatic styles.
QString withAutomaticStyles(QString xml, const QString& styles)
{
    // The namespaces go in first: they lengthen the root tag and would shift the positions looked
    // up below.
    xml = withStyleNamespaces(xml);
    const qsizetype end = xml.indexOf(QStringLiteral("</office:automatic-styles>"));
    // The new styles join the existing ones at the end of their element, so the template's own
    // styles stay untouched.
    if (end >= 0)
        return xml.insert(end, styles);
    const qsizetype empty = xml.indexOf(QStringLiteral("<office:automatic-styles/>"));
    // An empty element has to be opened to take the styles; 26 is the length of the self-closing
    // tag that is replaced.
    if (empty >= 0)
        return xml.replace(empty, 26, QStringLiteral("<office:automatic-styles>") + styles +
                                          QStringLiteral("</office:automatic-styles>"));
    // Without an element for automatic styles one is made in front of the body, since the format
    // wants it before the text. A text with no body either is returned with the namespaces at
    // most.
    const qsizetype body = xml.indexOf(QStringLiteral("<office:body"));
    return body < 0 ? xml
                    : xml.insert(body, QStringLiteral("<office:automatic-styles>") + styles +
                                           QStringLiteral("</office:automatic-styles>"));
}

// An empty paragraph of this style is put between two letters; the break after it sends the next
// letter to a fresh page.
QString odtBreakStyle()
{
    return QStringLiteral("<style:style style:name=\"%1\" style:family=\"paragraph\">"
                          "<style:paragraph-properties fo:break-after=\"page\"/></style:style>")
        .arg(QLatin1String(kOdtBreakStyle));
}

// A stretch of the string given to topElements, end being one past its last character, so that end
// - start is its length. Any edit of that string makes the positions stale.
struct Element
{
    QString name;
    qsizetype start;
    qsizetype end;
};

// The elements at the top level of a stretch of the body, in order.
QList<Element> topElements(const QString& xml)
{
    QList<Element> elements;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype lt = xml.indexOf(QLatin1Char('<'), pos);
        // An end tag met here belongs to an element opened before the stretch, so the list ends
        // with what was found so far. Loose text between elements is passed over.
        if (lt < 0 || lt + 1 >= xml.size() || xml[lt + 1] == QLatin1Char('/'))
            break;
        qsizetype nameEnd = lt + 1;
        while (nameEnd < xml.size() && !isNameEnd(xml[nameEnd]))
            ++nameEnd;
        const QString name = xml.mid(lt + 1, nameEnd - lt - 1);
        // The next search starts behind the whole element, which keeps its children out of the
        // list.
        const qsizetype end = elementEnd(xml, lt, name);
        if (end < 0)
            break;
        elements << Element{name, lt, end};
        pos = end;
    }
    return elements;
}

// A heading counts as well: like a paragraph it can hold frames and carry a style name, which is
// what the callers need.
bool isParagraph(const Element& element)
{
    return element.name == QLatin1String("text:p") || element.name == QLatin1String("text:h");
}

// A letterhead anchored to the page would stand on the first letter only, every copy's
// frame on page one: frames anchored to a page go into the letter's first paragraph
// (one is made when the letter begins otherwise), placed against the page as before.
// Their styles in head are told to place them against the page.
QString anchorFramesToLetter(const QString& copy, QString& head)
{
    // The elements are positions in copy, which stays unchanged throughout; the frames and the
    // remaining text are gathered in strings of their own.
    const QList<Element> elements = topElements(copy);
    QString frames;
    QString rest;
    qsizetype done = 0;
    for (const Element& element : elements) {
        const QString tag = startTagAt(copy, element.start);
        if (!element.name.startsWith(QLatin1String("draw:")) ||
            attribute(tag, QStringLiteral("text:anchor-type")) != QLatin1String("page"))
            continue;
        QString moved = withAttribute(tag, QStringLiteral("text:anchor-type"), QStringLiteral("paragraph"));
        // The page number goes with the page anchor: a frame tied to a paragraph lands on
        // whichever page that paragraph is on.
        moved = withAttribute(moved, QStringLiteral("text:anchor-page-number"), QString());
        // Only the start tag differs; the frame's content and end tag are copied behind it as they
        // stand.
        frames += moved + copy.mid(element.start + tag.size(), element.end - element.start - tag.size());
        rest += copy.mid(done, element.start - done);
        done = element.end;
        const QString style = attribute(tag, QStringLiteral("draw:style-name"));
        // The style is looked up anew for each frame, since the edit below may have lengthened
        // head. A style that head does not hold is left alone.
        const qsizetype at = style.isEmpty() ? -1 : findNamed(head, QStringLiteral("style:style"), QStringLiteral("style:name"), style);
        const qsizetype end = at < 0 ? -1 : elementEnd(head, at, QStringLiteral("style:style"));
        const qsizetype properties = end < 0 ? -1 : findStartTag(head, QStringLiteral("style:graphic-properties"), at);
        // The properties must begin before the style ends; otherwise those found belong to a later
        // style.
        if (properties >= 0 && properties < end) {
            QString graphic = startTagAt(head, properties);
            const qsizetype length = graphic.size();
            // A relation the template states itself is kept; only a missing one is set to the
            // page, so that the frame's offsets are not measured from the paragraph.
            for (const char* relation : {"style:vertical-rel", "style:horizontal-rel"})
                if (attribute(graphic, QLatin1String(relation)).isEmpty())
                    graphic = withAttribute(graphic, QLatin1String(relation), QStringLiteral("page"));
            head.replace(properties, length, graphic);
        }
    }
    if (frames.isEmpty())
        return copy;
    rest += copy.mid(done);
    const QList<Element> left = topElements(rest);
    // A letter that begins with a table or a list, or holds nothing but frames, gets a new first
    // paragraph to carry them.
    if (left.isEmpty() || !isParagraph(left.front()))
        return QStringLiteral("<text:p>") + frames + QStringLiteral("</text:p>") + rest;
    QString tag = startTagAt(rest, left.front().start);
    // An empty first paragraph closes itself and has no room inside, so its slash is cut off, the
    // frames are put in and an end tag is added.
    if (tag.endsWith(QStringLiteral("/>"))) {
        tag.chop(2);
        return rest.left(left.front().start) + tag + QLatin1Char('>') + frames + QStringLiteral("</") +
               left.front().name + QLatin1Char('>') + rest.mid(left.front().end);
    }
    // The frames go directly behind the start tag, before the paragraph's text, and the paragraph
    // keeps its style.
    return rest.left(left.front().start + tag.size()) + frames + rest.mid(left.front().start + tag.size());
}

// Page headers and footers that show fields must show each letter's values: every letter
// gets its own copies of the master pages it is printed on, filled with its record, and its
// first paragraph starts the first of them. The template's own pages show the first record.
class OdtLetterPages
{
public:
    // Does the whole preparation and changes the caller's styles and head in place, so both
    // strings must outlive the object and be written to the package afterwards. An early return
    // leaves both untouched and the object inactive: when the master pages show no fields, or the
    // letter does not begin with a paragraph that could start a page.
    OdtLetterPages(QString& styles, QString& head, const QString& copy, const QStringList& names,
                   const QList<QStringList>& records)
        : m_styles(styles), m_head(head)
    {
        const qsizetype open = m_styles.indexOf(QStringLiteral("<office:master-styles"));
        const qsizetype close = m_styles.indexOf(QStringLiteral("</office:master-styles>"));
        if (open < 0 || close < 0 || !m_styles.mid(open, close - open).contains(QStringLiteral("<text:database-display")))
            return;
        const QList<Element> elements = topElements(copy);
        if (elements.isEmpty() || !isParagraph(elements.front()))
            return;
        // The position refers to the copy given here, so Letter must be called with the same text.
        m_tagStart = elements.front().start;
        m_tag = startTagAt(copy, m_tagStart);
        const QString paragraphStyle = attribute(m_tag, QStringLiteral("text:style-name"));
        QString start;
        // The paragraph's own automatic style, copied for each letter, or a style on its
        // common one.
        qsizetype own = paragraphStyle.isEmpty() ? -1
                                                 : findNamed(m_head, QStringLiteral("style:style"),
                                                             QStringLiteral("style:name"), paragraphStyle);
        // An automatic style in the content is taken whole, for StartStyle to copy; a common style
        // from the styles member only tells which master page the letter starts on.
        if (own >= 0) {
            m_ownStyle = m_head.mid(own, elementEnd(m_head, own, QStringLiteral("style:style")) - own);
            start = attribute(startTagAt(m_head, own), QStringLiteral("style:master-page-name"));
        } else if (!paragraphStyle.isEmpty()) {
            const qsizetype common = findNamed(m_styles, QStringLiteral("style:style"), QStringLiteral("style:name"), paragraphStyle);
            if (common >= 0)
                start = attribute(startTagAt(m_styles, common), QStringLiteral("style:master-page-name"));
        }
        m_paragraphStyle = paragraphStyle;
        QStringList pages;
        for (qsizetype at = findStartTag(m_styles, QStringLiteral("style:master-page"), open); at >= 0 && at < close;
             at = findStartTag(m_styles, QStringLiteral("style:master-page"), at + 1))
            pages << attribute(startTagAt(m_styles, at), QStringLiteral("style:name"));
        if (pages.isEmpty())
            return;
        // When the paragraph's style names no master page, the letter starts on "Standard", or on
        // the first master page if the template has none of that name.
        if (start.isEmpty())
            start = pages.contains(QStringLiteral("Standard")) ? QStringLiteral("Standard") : pages.front();
        // The pages a letter runs through: its first and each page's next.
        for (QString page = start; pages.contains(page) && !m_chain.contains(page);) {
            // A page already in the chain ends it, as does a missing next page. With "First"
            // leading to "Standard" and "Standard" naming itself the chain is those two, and two
            // pages that name each other by turns do not loop.
            m_chain << page;
            const qsizetype at = findNamed(m_styles, QStringLiteral("style:master-page"), QStringLiteral("style:name"), page, open, close);
            page = attribute(startTagAt(m_styles, at), QStringLiteral("style:next-style-name"));
        }
        QString clones;
        QString startStyles;
        for (qsizetype i = 0; i < records.size(); ++i) {
            for (const QString& page : m_chain) {
                // Looking the page up between open and close works for every record because
                // m_styles is not changed until all the copies are made; they collect in clones
                // meanwhile.
                const qsizetype at = findNamed(m_styles, QStringLiteral("style:master-page"), QStringLiteral("style:name"), page, open, close);
                const qsizetype end = elementEnd(m_styles, at, QStringLiteral("style:master-page"));
                QString element = m_styles.mid(at, end - at);
                const QString tag = startTagAt(element, 0);
                // For the first record "Standard" becomes "Standard_Letter1". The displayed name
                // is changed only where the page has one.
                QString renamed = withAttribute(tag, QStringLiteral("style:name"), PageName(page, i));
                if (!attribute(tag, QStringLiteral("style:display-name")).isEmpty())
                    renamed = withAttribute(renamed, QStringLiteral("style:display-name"), PageName(page, i));
                // The link to the next page must lead to the same letter's copy. Left as it was, a
                // letter's second page would be the template's own and show the first record's
                // values.
                const QString next = attribute(tag, QStringLiteral("style:next-style-name"));
                if (m_chain.contains(next))
                    renamed = withAttribute(renamed, QStringLiteral("style:next-style-name"), PageName(next, i));
                element.replace(0, tag.size(), renamed);
                clones += fillOdt(element, names, records[i]);
            }
            startStyles += StartStyle(i);
        }
        // The template's own pages, which nothing starts any more, show the first letter.
        const QString own_ = fillOdt(m_styles.mid(open, close - open), names, records.value(0));
        // The stretch replaced ends just before the closing tag of the master styles, so the
        // copies land inside the element, behind the template's own pages.
        m_styles.replace(open, close - open, own_ + clones);
        // The start styles go into the content, not the styles member, because the letters' first
        // paragraphs refer to them as automatic styles.
        m_head = withAutomaticStyles(m_head, startStyles);
        m_active = true;
    }

    bool IsActive() const { return m_active; }

    // The letter's copy of the body, its first paragraph starting its pages.
    QString Letter(const QString& copy, qsizetype i, const QStringList& names, const QStringList& record) const
    {
        // The first paragraph's start tag is swapped for one with the letter's start style, and
        // the text behind it is filled. The index must be the record's index in the list given to
        // the constructor, since the styles and pages were made and named by it.
        const QString tag = withAttribute(m_tag, QStringLiteral("text:style-name"), StartName(i));
        return copy.left(m_tagStart) + tag + fillOdt(copy.mid(m_tagStart + m_tag.size()), names, record);
    }

private:
    static QString PageName(const QString& page, qsizetype i)
    {
        return page + QStringLiteral("_Letter%1").arg(i + 1);
    }
    // StartStyle defines the style under this name and Letter refers to it, so both must take the
    // name from here.
    static QString StartName(qsizetype i) { return QStringLiteral("PersonnelMergeStart%1").arg(i + 1); }

    // The style that ties a letter's first paragraph to the letter's first page. Naming a master
    // page in it also makes the paragraph begin a new page.
    QString StartStyle(qsizetype i) const
    {
        const QString page = PageName(m_chain.front(), i);
        if (!m_ownStyle.isEmpty()) {
            // A copy of the paragraph's own style keeps all its formatting; only the name and the
            // master page differ.
            QString style = m_ownStyle;
            const QString tag = startTagAt(style, 0);
            style.replace(0, tag.size(),
                          withAttribute(withAttribute(tag, QStringLiteral("style:name"), StartName(i)),
                                        QStringLiteral("style:master-page-name"), page));
            return style;
        }
        // Without an automatic style of its own the paragraph keeps its look by taking its common
        // style as parent. A paragraph with no style at all gets no parent.
        return QStringLiteral("<style:style style:name=\"%1\" style:family=\"paragraph\"%2 style:master-page-name=\"%3\"/>")
            .arg(StartName(i),
                 m_paragraphStyle.isEmpty() ? QString()
                                            : QStringLiteral(" style:parent-style-name=\"%1\"").arg(m_paragraphStyle),
                 page);
    }

    QString& m_styles;
    QString& m_head;
    bool m_active = false;
    // The master pages in the order a letter prints them; the front one is where its first
    // paragraph starts.
    QStringList m_chain;
    // Empty when the first paragraph has no automatic style, which is how StartStyle chooses
    // between its two forms.
    QString m_ownStyle;
    QString m_paragraphStyle;
    QString m_tag;
    qsizetype m_tagStart = 0;
};

// --- Office Open XML ------------------------------------------------------------------

QString mergeFieldName(const QString& instruction)
{
    // The name is either quoted, and may then hold spaces, or runs to the next space or backslash:
    // " MERGEFIELD Surname \* MERGEFORMAT " gives "Surname". Any other instruction, such as PAGE,
    // gives an empty name, and the callers then leave the field alone.
    static const QRegularExpression mergeField(QStringLiteral("^\\s*MERGEFIELD\\s+(?:\"([^\"]+)\"|([^\\s\\\\]+))"),
                                               QRegularExpression::CaseInsensitiveOption);
    // Unescaped first, because the quotes round a name may stand as entities in the XML.
    const QRegularExpressionMatch match = mergeField.match(xmlUnescaped(instruction));
    if (!match.hasMatch())
        return QString();
    return match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
}

// Puts the whole value into one run with the given formatting. A tab or a line break has to be an
// element of its own, so the text is cut at them: "a", tab, "b" becomes two text elements with a
// w:tab between.
QString docxRun(const QString& runProperties, const QString& value)
{
    QStringList lines = valueLines(value);
    for (QString& line : lines) {
        QStringList parts = line.split(QLatin1Char('\t'));
        // Without the preserve attribute, spaces at the edge of a text element would be dropped.
        for (QString& part : parts)
            part = QStringLiteral("<w:t xml:space=\"preserve\">") + xmlEscaped(part) + QStringLiteral("</w:t>");
        line = parts.join(QStringLiteral("<w:tab/>"));
    }
    return QStringLiteral("<w:r>") + runProperties + lines.join(QStringLiteral("<w:br/>")) + QStringLiteral("</w:r>");
}

// A replaced field becomes one run, so it takes the formatting of the first run that has any;
// differing formats later in the old result are lost.
QString firstRunProperties(const QString& xml)
{
    static const QRegularExpression properties(QStringLiteral("<w:rPr>.*?</w:rPr>|<w:rPr/>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = properties.match(xml);
    return match.hasMatch() ? match.captured(0) : QString();
}

// Handles the fields kept in one element, with the instruction as an attribute and the shown
// result as content. The result is replaced by the value but lends it its formatting; a field
// without content gives a run with no formatting.
QString fillSimpleFields(const QString& copy, const QStringList& names, const QStringList& record)
{
    static const QRegularExpression field(
        QStringLiteral("<w:fldSimple\\b[^>]*?w:instr=\"([^\"]*)\"[^>]*?(?:/>|>(.*?)</w:fldSimple>)"),
        QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype done = 0;
    for (auto it = field.globalMatch(copy); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString value;
        out += copy.mid(done, match.capturedStart() - done);
        const QString name = mergeFieldName(match.captured(1));
        if (!name.isEmpty() && valueOf(name, names, record, value))
            out += docxRun(firstRunProperties(match.captured(2)), value);
        else
            out += match.captured(0);
        done = match.capturedEnd();
    }
    return out + copy.mid(done);
}

// The start of the run that holds the position.
qsizetype runStart(const QString& xml, qsizetype pos)
{
    // Both forms of the tag are searched backwards and the nearer one counts. The closing bracket
    // or the space is part of the search so that run properties, whose name begins the same way,
    // do not match. The result is -1 when there is neither.
    return qMax(xml.lastIndexOf(QStringLiteral("<w:r>"), pos), xml.lastIndexOf(QStringLiteral("<w:r "), pos));
}

// Fields of begin, instruction, separate, result and end runs; nested fields inside are
// skipped over with their field.
QString fillComplexFields(const QString& copy, const QStringList& names, const QStringList& record)
{
    static const QRegularExpression fieldChar(QStringLiteral("<w:fldChar\\b[^>]*w:fldCharType=\"(begin|separate|end)\""));
    static const QRegularExpression instruction(QStringLiteral("<w:instrText\\b[^>]*>(.*?)</w:instrText>"),
                                                QRegularExpression::DotMatchesEverythingOption);
    QString out;
    // Two positions move separately: the text before done has been written out, and the search
    // goes on at from. A field left alone moves only from, so it is copied unchanged together with
    // the text that follows it.
    qsizetype done = 0;
    qsizetype from = 0;
    for (;;) {
        const QRegularExpressionMatch begin = fieldChar.match(copy, from);
        if (!begin.hasMatch())
            break;
        // A separator or end mark that belongs to no field being read is passed over.
        if (begin.captured(1) != QLatin1String("begin")) {
            from = begin.capturedEnd();
            continue;
        }
        qsizetype separate = -1;
        qsizetype endAt = -1;
        int depth = 0;
        // Finds this field's own separator and end. When a condition field holds a merge field in
        // its instruction, the inner begin raises the depth to 1, the inner separator is ignored,
        // the inner end brings it back to 0, and only then do the outer marks count.
        for (auto it = fieldChar.globalMatch(copy, begin.capturedEnd()); it.hasNext();) {
            const QRegularExpressionMatch mark = it.next();
            const QString kind = mark.captured(1);
            if (kind == QLatin1String("begin"))
                ++depth;
            else if (kind == QLatin1String("end") && depth > 0)
                --depth;
            else if (kind == QLatin1String("separate") && depth == 0 && separate < 0)
                separate = mark.capturedStart();
            else if (kind == QLatin1String("end")) {
                endAt = mark.capturedEnd();
                break;
            }
        }
        const qsizetype start = runStart(copy, begin.capturedStart());
        const qsizetype close = endAt < 0 ? -1 : copy.indexOf(QStringLiteral("</w:r>"), endAt);
        // A field that does not end, or whose first run was already replaced along with the field
        // before it, stops the work; the rest of the text is copied as it stands.
        if (start < done || close < 0)
            break;
        // The 6 is the length of the run's end tag. The field is replaced from its first run to
        // its last in full, so no half run remains.
        const qsizetype stop = close + 6;
        QString instructionText;
        const qsizetype instructionEnd = separate >= 0 ? separate : endAt;
        // Word may spread one instruction over several runs, so the pieces are joined before the
        // name is read. Cutting the text at the separator keeps the result out of it.
        for (auto it = instruction.globalMatch(copy.left(instructionEnd), begin.capturedEnd()); it.hasNext();)
            instructionText += it.next().captured(1);
        QString value;
        const QString name = mergeFieldName(instructionText);
        if (!name.isEmpty() && valueOf(name, names, record, value)) {
            const QString result = separate >= 0 ? copy.mid(separate, endAt - separate) : QString();
            QString properties = firstRunProperties(result);
            // A field with no formatted result yet takes the formatting of the run that opens it.
            if (properties.isEmpty())
                properties = firstRunProperties(copy.mid(start, begin.capturedStart() - start));
            out += copy.mid(done, start - done) + docxRun(properties, value);
            done = stop;
        }
        // The search goes on behind the whole field whether it was filled or not, which also skips
        // the fields nested inside it.
        from = stop;
    }
    return out + copy.mid(done);
}

// Header and footer parts that show fields must show each letter's values: each letter is
// a section of its own whose headers and footers are copies filled with its record.
class DocxLetterSections
{
public:
    // Only reads the package: gathers the header and footer parts from the document's
    // relationships and decides whether copies are needed. The section is the text of the
    // template's closing section settings, empty when it has none.
    DocxLetterSections(CZipPackage& package, const QString& section) : m_package(package), m_section(section)
    {
        static const QRegularExpression relationship(QStringLiteral("<Relationship\\b[^>]*>"));
        m_rels = QString::fromUtf8(package.Get(QStringLiteral("word/_rels/document.xml.rels")));
        bool fields = false;
        for (auto it = relationship.globalMatch(m_rels); it.hasNext();) {
            const QString tag = it.next().captured(0);
            const QString type = attribute(tag, QStringLiteral("Type"));
            if (!type.endsWith(QLatin1String("/header")) && !type.endsWith(QLatin1String("/footer")))
                continue;
            Part part{attribute(tag, QStringLiteral("Id")), attribute(tag, QStringLiteral("Target")), type};
            const QString name = PartName(part.target);
            // A relationship to a part the package does not hold is passed over, as there would be
            // nothing to copy.
            if (!package.Contains(name))
                continue;
            // One part with a merge field is enough to turn the copying on, and then the parts
            // without fields are copied as well.
            fields = fields || package.Get(name).contains("MERGEFIELD");
            m_parts << part;
        }
        // Without section settings there is nothing that could name a letter's headers, so the
        // letters then share the template's.
        m_active = fields && !section.isEmpty();
    }

    bool IsActive() const { return m_active; }

    // The letter's own section: its header and footer parts, filled with its record, and
    // the template's section settings naming them.
    QString Section(qsizetype i, const QStringList& names, const QStringList& record)
    {
        // The identifier is captured apart from the text round it, and its attribute may have any
        // prefix, since a document is free to choose one for that namespace.
        static const QRegularExpression reference(
            QStringLiteral("(<w:(?:header|footer)Reference\\b[^>]*?\\s[A-Za-z0-9_]+:id=\")([^\"]*)(\")"));
        // Read again at each call, so that the entries written for the earlier letters are kept.
        QString types = QString::fromUtf8(m_package.Get(QStringLiteral("[Content_Types].xml")));
        QString relationships;
        for (const Part& part : m_parts) {
            const QString suffix = QStringLiteral("_letter%1.xml").arg(i + 1);
            // The last four characters, the ".xml", give way to the suffix: "header1.xml" becomes
            // "header1_letter1.xml" for the first record. The target is renamed as the
            // relationship writes it, the part by its path in the package.
            const QString target = part.target.left(part.target.size() - 4) + suffix;
            const QString name = PartName(part.target);
            const QString copy = name.left(name.size() - 4) + suffix;
            const QString xml = QString::fromUtf8(m_package.Get(name));
            // The template's part is only read and the filled text goes to the copy, so the next
            // letter finds the fields still in place.
            m_package.Set(copy, fillComplexFields(fillSimpleFields(xml, names, record), names, record).toUtf8());
            // Pictures and links in a header are found through the part's own relationships, so
            // the copy needs them too. They can be copied unchanged because the copy lies in the
            // same folder and keeps the same identifiers.
            const QString ownRels = RelsOf(name);
            if (m_package.Contains(ownRels))
                m_package.Set(RelsOf(copy), m_package.Get(ownRels));
            relationships += QStringLiteral("<Relationship Id=\"%1\" Type=\"%2\" Target=\"%3\"/>")
                                 .arg(Id(part.id, i), part.type, target);
            const qsizetype override = findNamed(types, QStringLiteral("Override"), QStringLiteral("PartName"),
                                                 QLatin1Char('/') + name);
            // The copy has the content type of its original. Where the template does not list the
            // part by name, the type is built from the end of the relationship's type, "header" or
            // "footer".
            const QString contentType =
                override >= 0 ? attribute(startTagAt(types, override), QStringLiteral("ContentType"))
                              : QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.%1+xml")
                                    .arg(part.type.section(QLatin1Char('/'), -1));
            const qsizetype end = types.lastIndexOf(QStringLiteral("</Types>"));
            if (end >= 0)
                types.insert(end, QStringLiteral("<Override PartName=\"/%1\" ContentType=\"%2\"/>").arg(copy, contentType));
        }
        m_package.Set(QStringLiteral("[Content_Types].xml"), types.toUtf8());
        const qsizetype end = m_rels.lastIndexOf(QStringLiteral("</Relationships>"));
        // The entries are added to m_rels, which lives on between calls, so the member written
        // below names the parts of all letters so far.
        if (end >= 0)
            m_rels.insert(end, relationships);
        m_package.Set(QStringLiteral("word/_rels/document.xml.rels"), m_rels.toUtf8());
        QString section;
        qsizetype done = 0;
        for (auto it = reference.globalMatch(m_section); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // Only references to parts that were copied get the letter's identifier; another
            // reference keeps its own.
            const bool ours = std::any_of(m_parts.cbegin(), m_parts.cend(),
                                          [&](const Part& part) { return part.id == match.captured(2); });
            section += m_section.mid(done, match.capturedStart(2) - done) +
                       (ours ? Id(match.captured(2), i) : match.captured(2));
            // Stopping behind the identifier, not the whole match, leaves its closing quote to be
            // copied with the next piece.
            done = match.capturedEnd(2);
        }
        return section + m_section.mid(done);
    }

private:
    // One header or footer as the relationship describes it: the target is either relative to the
    // "word" folder or begins with a slash.
    struct Part
    {
        QString id;
        QString target;
        QString type;
    };
    // Turns a target into the name used in the package: both "header1.xml" and "/word/header1.xml"
    // give "word/header1.xml".
    static QString PartName(const QString& target)
    {
        return target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("word/") + target;
    }
    // The relationships of "word/header1.xml" are kept in "word/_rels/header1.xml.rels".
    static QString RelsOf(const QString& name)
    {
        const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
        return name.left(slash + 1) + QStringLiteral("_rels/") + name.mid(slash + 1) + QStringLiteral(".rels");
    }
    static QString Id(const QString& id, qsizetype i) { return id + QStringLiteral("_letter%1").arg(i + 1); }

    CZipPackage& m_package;
    QString m_section;
    // The document's relationships, growing with each call of Section.
    QString m_rels;
    QList<Part> m_parts;
    bool m_active = false;
};

QString mergeOdt(CZipPackage& package, const QStringList& names, const QList<QStringList>& records)
{
    const QString xml = QString::fromUtf8(package.Get(QStringLiteral("content.xml")));
    const qsizetype open = xml.indexOf(QStringLiteral("<office:text"));
    // Without a closing bracket the search gives -1 and the sum 0, which is why the next line
    // refuses 0 as well as -1.
    const qsizetype bodyStart = open < 0 ? -1 : xml.indexOf(QLatin1Char('>'), open) + 1;
    const qsizetype bodyEnd = bodyStart <= 0 ? -1 : xml.indexOf(QStringLiteral("</office:text>"), bodyStart);
    if (bodyEnd < 0)
        return QStringLiteral("The letter template holds no text to merge into.");
    QString head = xml.left(bodyStart);
    const QString body = xml.mid(bodyStart, bodyEnd - bodyStart);
    const qsizetype prelude = odtPreludeEnd(body);
    // This comes before the letter pages are prepared: it may change the first paragraph and the
    // frame styles in head, and OdtLetterPages remembers where the first paragraph stands in the
    // finished copy.
    const QString copy = anchorFramesToLetter(body.mid(prelude), head);
    QString styles = QString::fromUtf8(package.Get(QStringLiteral("styles.xml")));
    const OdtLetterPages pages(styles, head, copy, names, records);
    QString merged = body.left(prelude);
    for (qsizetype i = 0; i < records.size(); ++i) {
        // A letter that starts a master page of its own begins a new page by that alone, so no
        // break paragraph is added.
        if (pages.IsActive()) {
            merged += pages.Letter(copy, i, names, records[i]);
            continue;
        }
        // The break stands between letters only; one before the first would open the document with
        // a blank page.
        if (i > 0)
            merged += QStringLiteral("<text:p text:style-name=\"%1\"/>").arg(QLatin1String(kOdtBreakStyle));
        merged += fillOdt(copy, names, records[i]);
    }
    if (!pages.IsActive()) {
        head = withAutomaticStyles(head, odtBreakStyle());
        // Fields in the page headers and footers show the first letter's values.
        if (!styles.isEmpty())
            styles = fillOdt(styles, names, records.value(0));
    }
    // A template without a styles member does not get an empty one.
    if (!styles.isEmpty())
        package.Set(QStringLiteral("styles.xml"), styles.toUtf8());
    package.Set(QStringLiteral("content.xml"), (head + merged + xml.mid(bodyEnd)).toUtf8());
    return QString();
}

QString mergeDocx(CZipPackage& package, const QStringList& names, const QList<QStringList>& records)
{
    const QString xml = QString::fromUtf8(package.Get(QStringLiteral("word/document.xml")));
    const qsizetype open = xml.indexOf(QStringLiteral("<w:body"));
    const qsizetype bodyStart = open < 0 ? -1 : xml.indexOf(QLatin1Char('>'), open) + 1;
    const qsizetype bodyEnd = bodyStart <= 0 ? -1 : xml.lastIndexOf(QStringLiteral("</w:body>"));
    if (bodyEnd < bodyStart)
        return QStringLiteral("The letter template holds no text to merge into.");
    const QString body = xml.mid(bodyStart, bodyEnd - bodyStart);
    // The section's page settings close the body once, after every copy.
    qsizetype section = body.lastIndexOf(QStringLiteral("<w:sectPr"));
    // Settings followed by anything but white space are not the closing ones: they sit inside a
    // paragraph and end an earlier section, so they stay in the copy. The 11 is the length of
    // their end tag.
    if (section >= 0) {
        const qsizetype sectionEnd = body.indexOf(QStringLiteral("</w:sectPr>"), section);
        if (sectionEnd < 0 || !body.mid(sectionEnd + 11).trimmed().isEmpty())
            section = -1;
    }
    const QString copy = section < 0 ? body : body.left(section);
    DocxLetterSections sections(package, section < 0 ? QString() : body.mid(section));
    QString merged;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0 && !sections.IsActive())
            merged += QStringLiteral("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>");
        merged += fillComplexFields(fillSimpleFields(copy, names, records[i]), names, records[i]);
        if (!sections.IsActive())
            continue;
        const QString own = sections.Section(i, names, records[i]);
        // The format wants the last section's settings directly at the end of the body, and those
        // of an earlier section inside the paragraph that ends it. Hence the extra paragraph
        // behind each letter but the last.
        merged += i + 1 < records.size() ? QStringLiteral("<w:p><w:pPr>") + own + QStringLiteral("</w:pPr></w:p>") : own;
    }
    if (section >= 0 && !sections.IsActive())
        merged += body.mid(section);
    package.Set(QStringLiteral("word/document.xml"), (xml.left(bodyStart) + merged + xml.mid(bodyEnd)).toUtf8());
    return QString();
}

} // namespace

bool CMergeDocument::ReadDataFile(const QString& path, QStringList& names, QList<QStringList>& records)
{
    // Both lists are emptied first, so a file that cannot be opened leaves no names or records
    // from an earlier call.
    names.clear();
    records.clear();
    QFile file;
    if (!RegularFile::Open(file, path))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    QList<QStringList> lines;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool lineHasText = false;
    // Reads in one pass, with quoted telling whether commas and line ends are text. The line "a
    // ""b"", c",5 gives two fields: a "b", c and 5.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Two quotes together inside a quoted value stand for one; the second is skipped so
            // that it does not close the value.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            // Even an empty quoted value makes the line count, so a line of just two quotes is a
            // record with one empty field, while a blank line is no record.
            lineHasText = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
            lineHasText = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF is one line end; taken as two it would only add a blank line, but skipping the
            // second character keeps the loop in step.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            if (lineHasText || !field.isEmpty())
                lines << (fields << field);
            fields.clear();
            field.clear();
            lineHasText = false;
        } else {
            field += c;
            lineHasText = true;
        }
    }
    // The last line may lack a line end and still counts.
    if (lineHasText || !field.isEmpty())
        lines << (fields << field);
    // An empty file is no failure: the answer is true, with no names and no records.
    if (lines.isEmpty())
        return true;
    names = lines.takeFirst();
    // Records keep the length they have in the file; valueOf copes with those shorter than the
    // header.
    records = lines;
    return true;
}

namespace {

// Any suffix but "odt" gives the Word member, so IsLetterTemplate tests the suffix before it asks.
QString mainMember(const QString& suffix)
{
    return suffix.compare(QLatin1String("odt"), Qt::CaseInsensitive) == 0 ? QStringLiteral("content.xml")
                                                                          : QStringLiteral("word/document.xml");
}

} // namespace

bool CMergeDocument::IsLetterTemplate(const QByteArray& letter, const QString& suffix, QString* refusal)
{
    const QString kind = suffix.toLower();
    CZipPackage package;
    // The suffix is tested first, so bytes of another kind are not unpacked at all. The content
    // then decides: a zip archive that merely carries the suffix lacks the main member and is
    // turned down.
    const bool read = (kind == QLatin1String("odt") || kind == QLatin1String("docx")) && package.Read(letter);
    if (refusal)
        *refusal = package.Refusal();
    return read && package.Contains(mainMember(kind));
}

// Works in memory from bytes to bytes. The output is assigned only once the merge has succeeded,
// so an error from the template leaves the caller's bytes as they were.
QString CMergeDocument::MergeBytes(const QByteArray& letter, const QString& suffix, const QStringList& names,
                                   const QList<QStringList>& records, QByteArray& merged)
{
    const bool odt = suffix.compare(QLatin1String("odt"), Qt::CaseInsensitive) == 0;
    CZipPackage package;
    if (!package.Read(letter) || !package.Contains(mainMember(suffix)))
        return QStringLiteral("Cannot open the letter template.") +
               (package.Refusal().isEmpty() ? QString() : QStringLiteral("\n\n") + package.Refusal());
    const QString error = odt ? mergeOdt(package, names, records) : mergeDocx(package, names, records);
    if (!error.isEmpty())
        return error;
    merged = package.Write();
    // An empty package is the sign that packing failed.
    return merged.isEmpty() ? QStringLiteral("Cannot write the merged letters.") : QString();
}

QString CMergeDocument::Merge(const QString& templatePath, const QStringList& names, const QList<QStringList>& records,
                              const QString& outputPath)
{
    const QString suffix = QFileInfo(templatePath).suffix().toLower();
    if (suffix != QLatin1String("odt") && suffix != QLatin1String("docx"))
        return QStringLiteral("The letter template %1 is not an OpenDocument text (.odt) or a Word document (.docx).")
            .arg(templatePath);
    QFile in;
    if (QString refused; !RegularFile::Open(in, templatePath, &refused))
        return QStringLiteral("Cannot open the letter template %1.\n\n%2").arg(templatePath, refused);
    const QByteArray letter = in.readAll();
    // The template is unpacked here for the check and again in MergeBytes; checking first lets the
    // message name the file.
    if (QString refusal; !IsLetterTemplate(letter, suffix, &refusal))
        return QStringLiteral("Cannot open the letter template %1.").arg(templatePath) +
               (refusal.isEmpty() ? QString() : QStringLiteral("\n\n") + refusal);
    QByteArray bytes;
    const QString error = MergeBytes(letter, suffix, names, records, bytes);
    // Returning here means that a failed merge leaves the output path untouched.
    if (!error.isEmpty())
        return error;
    // The letters hold the employees' details: their owner's alone.
    QString reason;
    if (!CSavedFile::WriteWhole(outputPath, bytes, &reason, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return CSavedFile::Message(QStringLiteral("Cannot write the merged letters."), reason);
    return QString();
}
