#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// The program's resources: string table, dialog and form templates, menus, accelerators and
// toolbars, written in our own text format (resources/README.md) and embedded in the binary
// under ":/resources". All files are read once, at first use; tests add their own files.

struct ControlTemplate
{
    int id = 0;   // -1 for a static control without an id of its own
    QString kind; // a kind registered with the control factory
    QString text;
    unsigned style = 0;               // WS_, ES_, BS_, CBS_, ... flags
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    unsigned helpId = 0;
};

struct DialogTemplate
{
    int id = 0;
    QString caption;
    int cx = 0, cy = 0; // client size in dialog units
    int fontPoints = 8;
    QString fontFace;
    unsigned helpId = 0;
    bool form = false;                     // a form (view or page body) rather than a stand-alone dialog
    std::vector<ControlTemplate> controls; // in tab order
    QString source;                        // file and line, for messages
};

struct MenuItemTemplate
{
    int command = 0; // 0 for a popup or a separator
    QString text;    // "&Open...\tCtrl+O"; empty for a separator
    bool separator = false;
    std::vector<MenuItemTemplate> items; // the popup's items
    bool IsPopup() const { return !separator && command == 0; }
};

struct MenuTemplate
{
    int id = 0;
    std::vector<MenuItemTemplate> popups;
};

struct AcceleratorTemplate
{
    QString key; // QKeySequence text, "Ctrl+O"
    int command = 0;
};

struct ToolbarButtonTemplate
{
    int command = 0; // 0 for a separator
    QString icon;    // the icon's name by meaning ("document-open"), empty for a separator
};

class CResources
{
public:
    // The loaded resources (loading the embedded files at the first call).
    static CResources& Get();

    // Reads one more resource file (tests, add-ons) unless it was read before. Errors are
    // added to Errors().
    void AddFile(const QString& path);
    // Strings and menus that a table in code defines (the main menu's command table). Ids
    // follow the files' rule: a second definition is reported in Errors() and ignored.
    void AddString(int id, const QString& text);
    void AddMenu(MenuTemplate menu);

    QString LoadString(int id) const; // empty when there is no such string
    bool HasString(int id) const { return m_strings.count(id) != 0; }
    const DialogTemplate* FindDialog(int id) const;
    const MenuTemplate* FindMenu(int id) const;
    const std::vector<AcceleratorTemplate>* FindAccelerators(int id) const;
    const std::vector<ToolbarButtonTemplate>* FindToolbar(int id) const;

    const std::map<int, DialogTemplate>& Dialogs() const { return m_dialogs; }
    const std::map<int, QString>& Strings() const { return m_strings; }
    // Everything wrong in the files read so far, one line each with file and line.
    const QStringList& Errors() const { return m_errors; }

    // The value of a style flag name ("WS_TABSTOP"), false when the name is unknown.
    static bool StyleFlag(const QString& name, unsigned* value);

private:
    CResources() = default;
    friend class ResourceParser;
    std::map<int, QString> m_strings;
    std::map<int, DialogTemplate> m_dialogs;
    std::map<int, MenuTemplate> m_menus;
    std::map<int, std::vector<AcceleratorTemplate>> m_accelerators;
    std::map<int, std::vector<ToolbarButtonTemplate>> m_toolbars;
    QStringList m_errors;
    QStringList m_files;
};

// The string-table text of id (the empty text when missing).
QString LoadResString(int id);
