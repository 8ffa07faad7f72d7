/*
 * Reads the text resources under ":/resources" into tables of strings, dialogs, menus,
 * accelerators and toolbars, which the rest of the program looks up by id. The first
 * CResources::Get() gathers and sorts the files, and AddFile runs a ResourceParser over each one,
 * which writes straight into the tables and the error list of the CResources it was given. The
 * parser works on one line at a time: NextLine replaces m_tokens, so a handler must take what it
 * needs from a line before asking for the next. Errors are collected rather than thrown and
 * reading goes on after them; when an id is defined twice, the first definition stays.
 */
#include "Resources.h"

#include "Control.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>

namespace {

const QHash<QString, unsigned>& flagTable()
{
    // The macro makes each entry from one word, so the spelling used in a template and the
    // constant's value cannot drift apart. A flag missing here is reported as unknown when a
    // template uses it.
    static const QHash<QString, unsigned> table = {
#define FLAG(name) {QStringLiteral(#name), name}
        FLAG(WS_TABSTOP),         FLAG(WS_GROUP),        FLAG(WS_DISABLED),      FLAG(WS_VISIBLE),
        FLAG(WS_BORDER),          FLAG(WS_VSCROLL),      FLAG(WS_HSCROLL),       FLAG(ES_LEFT),
        FLAG(ES_CENTER),          FLAG(ES_RIGHT),        FLAG(ES_MULTILINE),     FLAG(ES_UPPERCASE),
        FLAG(ES_LOWERCASE),       FLAG(ES_PASSWORD),     FLAG(ES_AUTOVSCROLL),   FLAG(ES_AUTOHSCROLL),
        FLAG(ES_READONLY),        FLAG(ES_WANTRETURN),   FLAG(ES_NUMBER),        FLAG(BS_PUSHBUTTON),
        FLAG(BS_DEFPUSHBUTTON),   FLAG(BS_AUTOCHECKBOX), FLAG(BS_3STATE),        FLAG(BS_AUTO3STATE),
        FLAG(BS_AUTORADIOBUTTON), FLAG(BS_LEFTTEXT),     FLAG(BS_MULTILINE),     FLAG(SS_LEFT),
        FLAG(SS_CENTER),          FLAG(SS_RIGHT),        FLAG(SS_BLACKFRAME),    FLAG(SS_ETCHEDHORZ),
        FLAG(SS_ETCHEDVERT),      FLAG(SS_ETCHEDFRAME),  FLAG(SS_NOPREFIX),      FLAG(SS_SUNKEN),
        FLAG(CBS_SIMPLE),         FLAG(CBS_DROPDOWN),    FLAG(CBS_DROPDOWNLIST), FLAG(CBS_AUTOHSCROLL),
        FLAG(CBS_SORT),           FLAG(CBS_UPPERCASE),   FLAG(LBS_NOTIFY),       FLAG(LBS_SORT),
        FLAG(LBS_MULTIPLESEL),    FLAG(LBS_EXTENDEDSEL), FLAG(LVS_REPORT),       FLAG(LVS_SINGLESEL),
        FLAG(LVS_SHOWSELALWAYS),  FLAG(UDS_WRAP),        FLAG(UDS_SETBUDDYINT),  FLAG(UDS_ALIGNRIGHT),
        FLAG(UDS_AUTOBUDDY),      FLAG(UDS_ARROWKEYS),   FLAG(UDS_HORZ),
#undef FLAG
    };
    return table;
}

} // namespace

// Reads one file statement by statement; every statement is one line of tokens (words,
// numbers, quoted texts with \t \n \" \\ escapes); '#' outside quotes starts a comment.
class ResourceParser
{
public:
    ResourceParser(CResources& res, const QString& path) : m_res(res), m_path(path) {}

    // Each handler starts with its header line in m_tokens, and a block handler reads on through
    // its "end". An unknown word costs only its own line, so the lines of a block with an unknown
    // header are then read as statements themselves.
    void Run(const QString& content)
    {
        // With CRLF files a '\r' stays at the end of each line; Tokenize skips it as white space.
        m_lines = content.split(QLatin1Char('\n'));
        while (NextLine()) {
            // NextLine returns true only with at least one token, so item 0 exists here.
            const QString word = m_tokens.at(0).text;
            if (word == QLatin1String("string"))
                ParseString();
            else if (word == QLatin1String("dialog") || word == QLatin1String("form"))
                ParseDialog(word == QLatin1String("form"));
            else if (word == QLatin1String("menu"))
                ParseMenu();
            else if (word == QLatin1String("accelerators"))
                ParseAccelerators();
            else if (word == QLatin1String("toolbar"))
                ParseToolbar();
            else
                Error(QStringLiteral("unknown statement \"%1\"").arg(word));
        }
    }

private:
    struct Token
    {
        QString text;
        // Keeps a text such as "end" apart from the keyword of the same spelling.
        bool quoted = false;
    };

    CResources& m_res;
    QString m_path;
    QStringList m_lines;
    int m_line = 0; // 1-based number of the current line
    std::vector<Token> m_tokens;

    QString Where() const { return QStringLiteral("%1:%2").arg(m_path).arg(m_line); }
    void Error(const QString& message) { m_res.m_errors << Where() + QStringLiteral(": ") + message; }

    // Advances to the next line holding a statement; false at the end of the file.
    bool NextLine()
    {
        while (m_line < m_lines.size()) {
            // The index before the increment is 0-based, the value after it 1-based: the first
            // line is read with at(0) and leaves m_line at 1, the number Where() prints.
            const QString& line = m_lines.at(m_line++);
            if (Tokenize(line) && !m_tokens.empty())
                return true;
        }
        m_tokens.clear();
        return false;
    }

    // Splits a line into m_tokens: string 12 "a#b" # note gives the words string and 12 and the
    // quoted text a#b. Returns false only for an unterminated text, already reported, and NextLine
    // then passes over that line.
    bool Tokenize(const QString& line)
    {
        m_tokens.clear();
        int i = 0;
        const int n = line.size();
        while (i < n) {
            const QChar c = line.at(i);
            if (c.isSpace()) {
                ++i;
            } else if (c == QLatin1Char('#')) {
                break;
            } else if (c == QLatin1Char('"')) {
                Token t{QString(), true};
                ++i;
                bool closed = false;
                while (i < n) {
                    QChar d = line.at(i++);
                    if (d == QLatin1Char('"')) {
                        closed = true;
                        break;
                    }
                    if (d == QLatin1Char('\\') && i < n) {
                        d = line.at(i++);
                        if (d == QLatin1Char('t'))
                            d = QLatin1Char('\t');
                        else if (d == QLatin1Char('n'))
                            d = QLatin1Char('\n');
                    }
                    t.text += d;
                }
                if (!closed) {
                    Error(QStringLiteral("unterminated text"));
                    m_tokens.clear();
                    return false;
                }
                // Pushed even when it is empty, so that "" still counts as an item and those after
                // it keep their positions.
                m_tokens.push_back(t);
            } else {
                int start = i;
                // A quote ends a word as a space does: 8"Sans" gives the word 8 and the text Sans.
                while (i < n && !line.at(i).isSpace() && line.at(i) != QLatin1Char('"'))
                    ++i;
                m_tokens.push_back({line.mid(start, i - start), false});
            }
        }
        return true;
    }

    // An index past the last item is simply no match, so callers need not check the length first.
    bool Word(size_t i, const char* word) const
    {
        return i < m_tokens.size() && !m_tokens[i].quoted && m_tokens[i].text == QLatin1String(word);
    }

    // Base 0 takes the notation from the prefix: 0x10 is 16, 010 is 8 and 10 is 10. Messages count
    // the statement's word as item 1, so a bad index 1 is reported as item 2.
    bool Number(size_t i, int* value)
    {
        bool ok = i < m_tokens.size() && !m_tokens[i].quoted;
        if (ok)
            *value = m_tokens[i].text.toInt(&ok, 0);
        if (!ok)
            Error(QStringLiteral("number expected as item %1").arg(i + 1));
        return ok;
    }

    // Insists on quotes, so a forgotten text is reported instead of the next number being taken
    // for it. On failure the value is left as it was.
    bool Text(size_t i, QString* value)
    {
        if (i < m_tokens.size() && m_tokens[i].quoted) {
            *value = m_tokens[i].text;
            return true;
        }
        Error(QStringLiteral("quoted text expected as item %1").arg(i + 1));
        return false;
    }

    // Applies the flags from left to right to the style already there; '~' clears one.
    // WS_VISIBLE|WS_TABSTOP with ~WS_TABSTOP|WS_GROUP becomes WS_VISIBLE|WS_GROUP. Flags ahead of
    // an unknown one have been applied by then, but the callers drop the statement on false.
    bool Flags(const QString& text, unsigned* style)
    {
        for (const QString& part : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const bool remove = part.startsWith(QLatin1Char('~'));
            unsigned value = 0;
            if (!CResources::StyleFlag(remove ? part.mid(1) : part, &value)) {
                Error(QStringLiteral("unknown style flag \"%1\"").arg(part));
                return false;
            }
            *style = remove ? (*style & ~value) : (*style | value);
        }
        return true;
    }

    // Options after the fixed items of a statement: "help N", "font N "face"", flags.
    bool Options(size_t from, unsigned* style, unsigned* help, DialogTemplate* dialog = nullptr)
    {
        // Each option moves i over its own values, so the loop's increment lands on the next
        // option. Options may come in any order, and several flag words add up.
        for (size_t i = from; i < m_tokens.size(); ++i) {
            int value = 0;
            if (Word(i, "help")) {
                if (!Number(++i, &value))
                    return false;
                *help = unsigned(value);
            } else if (dialog && Word(i, "font")) {
                // The && fixes the order of the two increments: the size is read first, then the
                // face.
                if (!Number(++i, &dialog->fontPoints) || !Text(++i, &dialog->fontFace))
                    return false;
            } else if (m_tokens[i].quoted || !style || !Flags(m_tokens[i].text, style)) {
                // Flags has already reported an unknown flag, so only the other two cases are
                // reported here.
                if (m_tokens[i].quoted || !style)
                    Error(QStringLiteral("unexpected \"%1\"").arg(m_tokens[i].text));
                return false;
            }
        }
        return true;
    }

    void ParseString()
    {
        int id = 0;
        QString text;
        if (!Number(1, &id) || !Text(2, &text))
            return;
        // An extra item is reported, but the string is stored all the same.
        if (m_tokens.size() > 3)
            Error(QStringLiteral("unexpected \"%1\"").arg(m_tokens[3].text));
        if (!m_res.m_strings.emplace(id, text).second)
            Error(QStringLiteral("string %1 defined twice").arg(id));
    }

    // Skips to the "end" of a block after an error in its header.
    void SkipBlock()
    {
        // The failed block itself counts as one, and each popup inside adds another. For a menu
        // with one popup the depth goes 1, 2 at "popup", 1 at its "end" and 0 at the menu's.
        // Stopping at the first "end" would leave the rest of the menu to be read as statements of
        // the file.
        int depth = 1;
        while (depth > 0 && NextLine()) {
            if (Word(0, "end"))
                --depth;
            else if (Word(0, "popup"))
                ++depth;
        }
    }

    void ParseDialog(bool form)
    {
        DialogTemplate d;
        d.form = form;
        // Taken now, while the current line is still the header.
        d.source = Where();
        // Lets a header carry style flags: they are checked against the table and then dropped. A
        // null pointer here would have them reported as unexpected.
        unsigned unusedStyle = 0;
        if (!Number(1, &d.id) || !Text(2, &d.caption) || !Number(3, &d.cx) || !Number(4, &d.cy) ||
            !Options(5, &unusedStyle, &d.helpId, &d)) {
            // Without this the control lines would be read as statements of the file, each giving
            // an error of its own.
            SkipBlock();
            return;
        }
        QHash<int, int> seen;
        // The end of the file closes the block as "end" does.
        while (NextLine() && !Word(0, "end")) {
            ControlTemplate c;
            if (!Word(0, "control")) {
                Error(QStringLiteral("\"control\" or \"end\" expected"));
                continue;
            }
            // The items are id, kind (an unquoted word), text, x, y, width and height. A line that
            // fails is left out and the rest of the template is kept.
            if (!Number(1, &c.id) || m_tokens.size() < 3 || m_tokens[2].quoted || !Text(3, &c.text) ||
                !Number(4, &c.x) || !Number(5, &c.y) || !Number(6, &c.cx) || !Number(7, &c.cy))
                continue;
            c.kind = m_tokens[2].text;
            // The defaults go in first so that the line's flags can add to them or take them away:
            // control 101 Edit "Name" 7 14 60 12 ~WS_TABSTOP starts with WS_VISIBLE|WS_TABSTOP and
            // keeps WS_VISIBLE.
            c.style = WS_VISIBLE | DefaultStyle(c.kind);
            if (!Options(8, &c.style, &c.helpId))
                continue;
            // Controls with id -1 may repeat. Any other repeated id is reported, yet both controls
            // stay in the template.
            if (c.id != -1 && seen.contains(c.id))
                Error(QStringLiteral("control %1 appears twice in template %2").arg(c.id).arg(d.id));
            seen.insert(c.id, 1);
            d.controls.push_back(c);
        }
        // Copied because the message below needs it after d has been moved from.
        const int id = d.id;
        if (!m_res.m_dialogs.emplace(id, std::move(d)).second)
            Error(QStringLiteral("template %1 defined twice").arg(id));
    }

    // Gives the focus style a kind starts with, ignoring case. Only the passive list leads to 0; a
    // kind in neither list gets WS_TABSTOP just as those in the first list do.
    static unsigned DefaultStyle(const QString& kind)
    {
        static const QStringList tabStops = {
            QStringLiteral("PushButton"), QStringLiteral("CheckBox"), QStringLiteral("Edit"),
            QStringLiteral("ComboBox"),   QStringLiteral("ListBox"),  QStringLiteral("ListView"),
            QStringLiteral("Tab"),        QStringLiteral("Calendar"),
        };
        if (tabStops.contains(kind, Qt::CaseInsensitive))
            return WS_TABSTOP;
        // Controls of other layers take the focus unless their template says otherwise.
        static const QStringList passive = {
            QStringLiteral("Static"),  QStringLiteral("GroupBox"), QStringLiteral("RadioButton"),
            QStringLiteral("Spin"),    QStringLiteral("Progress"), QStringLiteral("Frame"),
            QStringLiteral("Picture"),
        };
        return passive.contains(kind, Qt::CaseInsensitive) ? 0u : unsigned(WS_TABSTOP);
    }

    // Reads items up to the "end" of this level. A popup calls the method again for its own list,
    // and that call uses up the popup's "end", so nesting may go to any depth.
    void ParseItems(std::vector<MenuItemTemplate>& items)
    {
        while (NextLine() && !Word(0, "end")) {
            MenuItemTemplate item;
            if (Word(0, "separator")) {
                item.separator = true;
            } else if (Word(0, "popup")) {
                if (!Text(1, &item.text)) {
                    // The popup's own "end" must be skipped with it, or it would close the list
                    // around it too early.
                    SkipBlock();
                    continue;
                }
                ParseItems(item.items);
            } else if (Word(0, "item")) {
                if (!Number(1, &item.command) || !Text(2, &item.text))
                    continue;
                // Reported only; the item is still added.
                if (item.command == 0)
                    Error(QStringLiteral("menu item without a command"));
            } else {
                Error(QStringLiteral("\"item\", \"popup\", \"separator\" or \"end\" expected"));
                continue;
            }
            items.push_back(std::move(item));
        }
    }

    void ParseMenu()
    {
        MenuTemplate menu;
        if (!Number(1, &menu.id)) {
            SkipBlock();
            return;
        }
        // The top level has the same grammar as a popup's content, so one method reads both.
        ParseItems(menu.popups);
        const int id = menu.id;
        if (!m_res.m_menus.emplace(id, std::move(menu)).second)
            Error(QStringLiteral("menu %1 defined twice").arg(id));
    }

    void ParseAccelerators()
    {
        int id = 0;
        if (!Number(1, &id)) {
            SkipBlock();
            return;
        }
        std::vector<AcceleratorTemplate> table;
        while (NextLine() && !Word(0, "end")) {
            AcceleratorTemplate a;
            // A "key" line with bad items has been reported by Text or Number, so the branch below
            // speaks up only for other words.
            if (Word(0, "key") && Text(1, &a.key) && Number(2, &a.command))
                table.push_back(a);
            else if (!Word(0, "key"))
                Error(QStringLiteral("\"key\" or \"end\" expected"));
        }
        // A block without keys is stored too: FindAccelerators then returns an empty table, not
        // null.
        if (!m_res.m_accelerators.emplace(id, std::move(table)).second)
            Error(QStringLiteral("accelerators %1 defined twice").arg(id));
    }

    void ParseToolbar()
    {
        int id = 0;
        if (!Number(1, &id)) {
            SkipBlock();
            return;
        }
        std::vector<ToolbarButtonTemplate> buttons;
        while (NextLine() && !Word(0, "end")) {
            // A separator is stored as this object just as constructed, with neither command nor
            // icon filled in from the file.
            ToolbarButtonTemplate b;
            if (Word(0, "separator"))
                buttons.push_back(b);
            else if (Word(0, "button") && Number(1, &b.command) && m_tokens.size() == 3 &&
                     !m_tokens[2].quoted)
                buttons.push_back({b.command, m_tokens[2].text});
            else
                Error(QStringLiteral("\"button <command> <icon>\", \"separator\" or \"end\" expected"));
        }
        if (!m_res.m_toolbars.emplace(id, std::move(buttons)).second)
            Error(QStringLiteral("toolbar %1 defined twice").arg(id));
    }
};

CResources& CResources::Get()
{
    // The lambda runs once, on the first call, and a second thread calling meanwhile waits for it.
    // The object is never deleted, so it can still be used while other statics are destroyed at
    // exit.
    static CResources* resources = [] {
        auto* r = new CResources;
        QStringList files;
        QDirIterator it(QStringLiteral(":/resources"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort(); // the same order on every run, so duplicate reports name the same file
        // The sorted order also decides which file wins when two define the same id: the earlier
        // path.
        for (const QString& f : files)
            r->AddFile(f);
        return r;
    }();
    return *resources;
}

void CResources::AddFile(const QString& path)
{
    if (m_files.contains(path))
        return;
    // Noted before the file is opened, so each path is tried once. Reading a file again would
    // report every id in it as defined twice.
    m_files << path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errors << QStringLiteral("%1: cannot be read").arg(path);
        return;
    }
    // Marks where this file's errors begin: with 2 errors already in the list, the loop below
    // starts at index 2 and does not print the old ones again.
    const int before = int(m_errors.size());
    ResourceParser(*this, path).Run(QString::fromUtf8(file.readAll()));
    for (int i = before; i < m_errors.size(); ++i)
        qWarning("Resource error: %s", qPrintable(m_errors.at(i)));
}

// An unknown id gives an empty string and no error, so isEmpty() does not tell a missing string
// from an empty one.
QString CResources::LoadString(int id) const
{
    const auto it = m_strings.find(id);
    return it == m_strings.end() ? QString() : it->second;
}

// Points at the entry in the table, not at a copy; null for an unknown id.
const DialogTemplate* CResources::FindDialog(int id) const
{
    const auto it = m_dialogs.find(id);
    return it == m_dialogs.end() ? nullptr : &it->second;
}

// For strings that come from code instead of a file. They share the ids of the parsed ones and the
// first definition stays; the error carries no file and line.
void CResources::AddString(int id, const QString& text)
{
    if (!m_strings.emplace(id, text).second)
        m_errors << QStringLiteral("string %1 defined twice").arg(id);
}

void CResources::AddMenu(MenuTemplate menu)
{
    // Read before the move below, as both the key and the message need it.
    const int id = menu.id;
    if (!m_menus.emplace(id, std::move(menu)).second)
        m_errors << QStringLiteral("menu %1 defined twice").arg(id);
}

const MenuTemplate* CResources::FindMenu(int id) const
{
    const auto it = m_menus.find(id);
    return it == m_menus.end() ? nullptr : &it->second;
}

// Null means no such table, which differs from a table without keys.
const std::vector<AcceleratorTemplate>* CResources::FindAccelerators(int id) const
{
    const auto it = m_accelerators.find(id);
    return it == m_accelerators.end() ? nullptr : &it->second;
}

const std::vector<ToolbarButtonTemplate>* CResources::FindToolbar(int id) const
{
    const auto it = m_toolbars.find(id);
    return it == m_toolbars.end() ? nullptr : &it->second;
}

// The name must match exactly, including case, unlike the kinds of controls. The value is written
// only on success.
bool CResources::StyleFlag(const QString& name, unsigned* value)
{
    const auto it = flagTable().constFind(name);
    if (it == flagTable().constEnd())
        return false;
    *value = *it;
    return true;
}

// Goes through Get(), so the first call anywhere in the program loads all the resource files.
QString LoadResString(int id)
{
    return CResources::Get().LoadString(id);
}
