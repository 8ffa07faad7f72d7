#include "CommandTable.h"
#include "Control.h"
#include "ControlFactory.h"
#include "Database.h"
#include "Dialog.h"
#include "DocTemplates.h"
#include "DynBasePage.h"
#include "DynControlRecord.h"
#include "DynODBC.h"
#include "DynUserDef.h"
#include "EmpDesignedFields.h"
#include "EmpDoc.h"
#include "EmpPage1.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "MainFrame.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TestApp.h"
#include "TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace {

QString sourceDir()
{
    return qEnvironmentVariable("PERSONNEL_SOURCE_DIR");
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The declared size of every text column: table (lower case) -> column (lower case) -> its
// characters, or nothing for a column of another type (a memo, a number).
using ColumnSizes = std::map<QString, std::map<QString, std::optional<int>>>;

ColumnSizes schemaSizes()
{
    ColumnSizes sizes;
    const QRegularExpression table(QStringLiteral("CREATE TABLE \\[([^\\]]+)\\]\\s*\\((.*?)\\n\\);"),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression column(QStringLiteral("^\\s*\\[([^\\]]+)\\]\\s+(\\w+)(?:\\((\\d+)\\))?"),
                                    QRegularExpression::MultilineOption);
    for (const QFileInfo& file : QDir(sourceDir() + QStringLiteral("/schema")).entryInfoList({QStringLiteral("*.sql")})) {
        const QString sql = readText(file.filePath());
        for (auto t = table.globalMatch(sql); t.hasNext();) {
            const auto tm = t.next();
            auto& columns = sizes[tm.captured(1).toLower()];
            for (auto c = column.globalMatch(tm.captured(2)); c.hasNext();) {
                const auto cm = c.next();
                const QString type = cm.captured(2).toUpper();
                std::optional<int> size;
                if ((type == QLatin1String("TEXT") || type == QLatin1String("VARCHAR")) && !cm.captured(3).isEmpty())
                    size = cm.captured(3).toInt();
                columns[cm.captured(1).toLower()] = size;
            }
        }
    }
    return sizes;
}

// The program's own sources: every .cpp outside the tests and benchmarks, with its header.
QStringList programSources()
{
    QStringList files;
    const QString root = sourceDir();
    QDirIterator it(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (!relative.startsWith(QLatin1String("tests/")) && !relative.startsWith(QLatin1String("bench/")) &&
            !relative.startsWith(QLatin1String("build")))
            files << path;
    }
    return files;
}

// A recordset's bound field: the size of its column (nothing for a memo or another type).
struct BoundField
{
    QString setClass;
    QString column;
    std::optional<int> size;
};

// Every field the recordsets bind, by member name.
std::multimap<QString, BoundField> boundFields(const QStringList& sources, const ColumnSizes& sizes)
{
    // A set without a table of its own (SQL put together) is read by column name, when every
    // table that has the column gives it the same size.
    std::map<QString, std::set<std::optional<int>>> byColumn;
    for (const auto& [table, columns] : sizes)
        for (const auto& [column, size] : columns)
            byColumn[column].insert(size);
    const QRegularExpression exchange(QStringLiteral("void (C\\w+)::DoFieldExchange"));
    const QRegularExpression rfx(QStringLiteral("RFX_(\\w+)\\(\\s*pFX\\s*,\\s*(?:\"\\[([^\\]]+)\\]\"\\s*,\\s*)?"
                                                "([\\w.>-]+)(?:\\s*,\\s*([\\w.>-]+))?"));
    std::multimap<QString, BoundField> fields;
    for (const QString& path : sources) {
        const QString code = readText(path);
        for (auto e = exchange.globalMatch(code); e.hasNext();) {
            const auto em = e.next();
            const QString setClass = em.captured(1);
            const auto table =
                QRegularExpression(setClass + QStringLiteral("::GetDefaultSQL\\(\\)\\s*\\{\\s*return QStringLiteral\\(\"\\[([^\\]]+)\\]\"\\)"))
                    .match(code);
            const QString tableName = table.hasMatch() ? table.captured(1).toLower() : QString();
            QString body = code.mid(em.capturedEnd());
            const qsizetype end = body.indexOf(QStringLiteral("\n}\n"));
            if (end >= 0) // the last function of a file may end it on its last line
                body.truncate(end);
            for (auto r = rfx.globalMatch(body); r.hasNext();) {
                const auto rm = r.next();
                const QString kind = rm.captured(1);
                QString member;
                std::optional<int> size;
                if (kind == QLatin1String("Text")) {
                    if (rm.captured(2).isEmpty())
                        continue;
                    member = rm.captured(3);
                    const QString column = rm.captured(2).toLower();
                    if (!tableName.isEmpty()) {
                        const auto t = sizes.find(tableName);
                        if (t != sizes.end() && t->second.count(column))
                            size = t->second.at(column);
                    } else if (byColumn[column].size() == 1) {
                        size = *byColumn[column].begin();
                    }
                } else if (kind == QLatin1String("MemoText")) {
                    member = rm.captured(4);
                } else if (!rm.captured(2).isEmpty()) {
                    member = rm.captured(3);
                } else {
                    continue;
                }
                member = member.split(QRegularExpression(QStringLiteral("->|\\."))).last();
                fields.emplace(member, BoundField{setClass, rm.captured(2), size});
            }
        }
    }
    return fields;
}

// The templates a window's header names (IDD).
QList<int> templatesOf(const QString& header)
{
    QList<int> templates;
    for (auto m = QRegularExpression(QStringLiteral("\\bIDD = (\\d+)")).globalMatch(header); m.hasNext();)
        templates << m.next().captured(1).toInt();
    return templates;
}

// Whether a control of the window's templates takes typed text of any length: not a
// read-only edit, not a drop-down list, not a masked edit (its mask is its limit). A control
// no template of the window has is taken to.
bool takesTypedText(const QList<int>& templates, int id)
{
    for (int templateId : templates) {
        const DialogTemplate* t = CResources::Get().FindDialog(templateId);
        if (!t)
            continue;
        for (const ControlTemplate& c : t->controls) {
            if (c.id != id)
                continue;
            if (c.kind == QLatin1String("MaskedEdit"))
                return false;
            if (c.kind.contains(QLatin1String("Combo"), Qt::CaseInsensitive))
                return (c.style & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST;
            return !(c.style & ES_READONLY) && c.kind.compare(QLatin1String("Static"), Qt::CaseInsensitive) != 0;
        }
    }
    return true;
}

} // namespace

// The name a refusal gives a control of a template when its window names it not: the one
// its label gives it in the window the dialog builder makes of the template. Empty when no
// template of the window has the control or none can be built here.
std::optional<QString> templateFieldName(const QList<int>& templates, int id)
{
    for (int templateId : templates) {
        const DialogTemplate* t = CResources::Get().FindDialog(templateId);
        if (!t || std::none_of(t->controls.begin(), t->controls.end(), [id](const ControlTemplate& c) { return c.id == id; }))
            continue;
        if (std::any_of(t->controls.begin(), t->controls.end(),
                        [](const ControlTemplate& c) { return !IsControlKindRegistered(c.kind); }))
            continue;
        CDialog window(templateId);
        window.Create();
        return FieldName(window.GetDlgItem(id));
    }
    return std::nullopt;
}

// Every window's edits bound to a sized text column take the limit rule: a text longer than
// the column is refused at the save, naming the field, and kept as typed. A check over the
// program's windows: each text a window exchanges with a control that takes typed text, and
// copies to or from a recordset's field of a sized column (by the schema's declared sizes),
// has its DDV_MaxChars within that size.
class FieldLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyEditBoundToASizedColumnIsLimited()
    {
        QVERIFY2(!sourceDir().isEmpty(), "PERSONNEL_SOURCE_DIR is not set");
        const ColumnSizes sizes = schemaSizes();
        QVERIFY(sizes.count(QStringLiteral("employee")));
        const QStringList sources = programSources();
        const auto fields = boundFields(sources, sizes);
        QVERIFY(fields.count(QStringLiteral("m_DoctorsName")));
        const QRegularExpression ddx(QStringLiteral("DDX_(?:Text|CBString|CBStringExact|ComboText|TypedComboText|"
                                                    "MaskText)\\(\\s*pDX\\s*,\\s*([\\w:]+)\\s*,\\s*([^;]+?)\\)\\s*;"));
        QStringList unlimited;
        int checked = 0;
        for (const QString& path : sources) {
            const QString code = readText(path);
            if (!code.contains(QLatin1String("DDX_")))
                continue;
            const QString header = readText(path.chopped(4) + QStringLiteral(".h"));
            const QList<int> templates = templatesOf(header);
            for (auto d = ddx.globalMatch(code); d.hasNext();) {
                const auto dm = d.next();
                const QString control = dm.captured(1).split(QStringLiteral("::")).last();
                const QString value = dm.captured(2).trimmed();
                const auto idMatch =
                    QRegularExpression(QStringLiteral("\\b%1 = (\\d+)").arg(QRegularExpression::escape(control))).match(header);
                if (idMatch.hasMatch() && !takesTypedText(templates, idMatch.captured(1).toInt()))
                    continue;
                // The fields the value is: a set's field itself, or one it is copied to or from.
                QList<std::pair<QString, QString>> copies; // object, member
                const auto direct = QRegularExpression(QStringLiteral("^(.*?)(?:->|\\.)(\\w+)$")).match(value);
                if (direct.hasMatch()) {
                    copies.append({direct.captured(1), direct.captured(2)});
                } else {
                    const QString v = QRegularExpression::escape(value);
                    for (const QString& pattern :
                         {QStringLiteral("([\\w\\[\\]]+)(?:->|\\.)(\\w+)\\s*=\\s*%1\\s*;").arg(v),
                          QStringLiteral("\\b%1\\s*=\\s*([\\w\\[\\]]+)(?:->|\\.)(\\w+)\\s*;").arg(v)})
                        for (auto c = QRegularExpression(pattern).globalMatch(code); c.hasNext();) {
                            const auto cm = c.next();
                            copies.append({cm.captured(1), cm.captured(2)});
                        }
                }
                std::set<std::optional<int>> candidates;
                for (const auto& [object, member] : copies) {
                    const auto [first, last] = fields.equal_range(member);
                    if (first == last)
                        continue;
                    // The object's class, where the window declares it; else every set's field
                    // of that name.
                    const QString name = object.split(QRegularExpression(QStringLiteral("->|\\."))).last();
                    const QRegularExpression declared(
                        QStringLiteral("\\b(C\\w+)\\s*[&*]?\\s*(?:const\\s*)?[&*]?\\s*%1\\b\\s*[=;,)]").arg(QRegularExpression::escape(name)));
                    QString setClass = declared.match(code).captured(1);
                    if (setClass.isEmpty())
                        setClass = declared.match(header).captured(1);
                    std::set<std::optional<int>> ofClass;
                    std::set<std::optional<int>> any;
                    for (auto f = first; f != last; ++f) {
                        any.insert(f->second.size);
                        if (f->second.setClass == setClass)
                            ofClass.insert(f->second.size);
                    }
                    candidates.merge(ofClass.empty() ? any : ofClass);
                }
                // A field bound to a column of one known size, and no memo.
                if (candidates.size() != 1 || !*candidates.begin())
                    continue;
                const int size = **candidates.begin();
                ++checked;
                const auto limit = QRegularExpression(QStringLiteral("DDV_MaxChars\\(\\s*pDX\\s*,\\s*%1\\s*,\\s*([^,)]+)")
                                                          .arg(QRegularExpression::escape(value)))
                                       .match(code);
                const QString where = QStringLiteral("%1: %2 (%3)").arg(QDir(sourceDir()).relativeFilePath(path), control, value);
                bool numeric = false;
                const int chars = limit.captured(1).trimmed().toInt(&numeric);
                if (!limit.hasMatch())
                    unlimited << where + QStringLiteral(" has no limit; its column holds %1").arg(size);
                else if (numeric && chars > size)
                    unlimited << where + QStringLiteral(" takes %1 characters; its column holds %2").arg(chars).arg(size);
            }
        }
        QVERIFY(checked > 50); // the scan reaches the windows
        QVERIFY2(unlimited.isEmpty(), qPrintable(QStringLiteral("\n") + unlimited.join(QLatin1Char('\n'))));
    }

    // An edit the screen designer added, bound to a sized column, takes that column's size:
    // longer, the save of the record window is refused naming the field and stores nothing;
    // at the size it is stored.
    void designedEditsTakeTheirColumnsSize_data()
    {
        QTest::addColumn<bool>("second"); // a column of [Employee2]
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("size");
        QTest::newRow("KnownAs") << false << "KnownAs" << 50;
        QTest::newRow("SurgeryPostcode") << true << "SurgeryPostcode" << 10;
        QTest::newRow("SurgeryAddress3") << true << "SurgeryAddress3" << 50;
        QTest::newRow("UserDefChar11") << true << "UserDefChar11" << 255;
    }
    void designedEditsTakeTheirColumnsSize()
    {
        QFETCH(bool, second);
        QFETCH(QString, column);
        QFETCH(int, size);
        RegisterFrameworkControls();
        MessageBoxRecorder boxes;
        const QString connect = TestDb::freshWithDemo(2);
        {
            auto db = TestDb::open(connect);
            // The user sees every department and location.
            db->ExecuteSQL(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                          "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
        }
        auto app = TestApp::on(connect);
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        const auto read = [&app](const QString& sql) {
            OdbcStatement st(*app->GetDatabase(false));
            st.execDirect(app->GetDatabase(false)->rewrite(sql));
            return st.fetch() ? st.getText(1) : QString();
        };
        const long empid = read(QStringLiteral("SELECT MIN([empid]) FROM [Employee]")).toLong();
        const QString table = second ? QStringLiteral("Employee2") : QStringLiteral("Employee");
        if (second)
            app->GetDatabase(false)->ExecuteSQL(
                QStringLiteral("DELETE FROM [Employee2] WHERE [empid] = %1; ").arg(empid));
        if (second)
            app->GetDatabase(false)->ExecuteSQL(QStringLiteral("INSERT INTO [Employee2] ([empid]) VALUES (%1)").arg(empid));
        const QString before = read(QStringLiteral("SELECT [%1] FROM [%2] WHERE [empid] = %3").arg(column, table).arg(empid));

        // The edit on the Main page, away from its labels, bound as the properties sheet binds.
        const QStringList& columns = second ? Employee2DesignedColumns() : EmployeeDesignedColumns();
        qsizetype index = -1;
        for (qsizetype i = 0; i < columns.size() && index < 0; ++i)
            if (columns.at(i).compare(QLatin1Char('[') + column + QLatin1Char(']'), Qt::CaseInsensitive) == 0)
                index = i;
        QVERIFY(index > (second ? -1 : 0)); // the first set's [empid] is never bound
        DynControlRecord edit;
        edit.type = DynControlRecord::kEdit;
        edit.left = 2;
        edit.top = 2;
        edit.right = 42;
        edit.bottom = 23;
        edit.changed = 1;
        edit.visible = 1;
        edit.dataType = 'C';
        edit.boundColumn = int(index) + (second ? DynControlRecord::kSecondSetBase : 0);
        QVERIFY(CDynUserDef::SaveLayout(CEmpPage1::IDD, edit.ToBytes()));

        CMainFrame frame(*app);
        QVERIFY(frame.LoadFrame(128));
        RegisterDocTemplates(*app);
        frame.resize(1280, 960);
        frame.show();
        OpenEmployeeRecord(empid, -1);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        CEmpDoc* doc = FindOpenEmployeeDoc(empid);
        QVERIFY(doc);
        auto* main = dynamic_cast<CDynBasePage*>(doc->GetEmpView()->GetPage(EmpPage::Main));
        QVERIFY(main);
        QLineEdit* designed = nullptr;
        for (const auto& c : main->Designer().Controls())
            if (!c->IsTemplateControl()) {
                designed = qobject_cast<QLineEdit*>(c->Window(main));
            }
        QVERIFY(designed);

        const QString tooLong(size + 1, u'x');
        designed->setText(tooLong);
        frame.CommandAction(32796)->trigger();
        QCOMPARE(boxes.messages,
                 QStringList{QStringLiteral("%1: Please enter no more than %2 characters.").arg(column).arg(size)});
        QCOMPARE(designed->text(), tooLong);
        QCOMPARE(read(QStringLiteral("SELECT [%1] FROM [%2] WHERE [empid] = %3").arg(column, table).arg(empid)), before);

        const QString fits(size, u'y');
        designed->setText(fits);
        boxes.messages.clear();
        frame.CommandAction(32796)->trigger();
        QVERIFY2(boxes.messages.isEmpty(), qPrintable(boxes.messages.join(QLatin1Char('\n'))));
        QCOMPARE(read(QStringLiteral("SELECT [%1] FROM [%2] WHERE [empid] = %3").arg(column, table).arg(empid)), fits);
        app->CloseAllDocuments(true);
    }

    // Every refusal at a field's limit names its field by the field's own name: a limit whose
    // window gives no name (set directly, through a helper of the window's file, or through
    // a table of fields) is on a control its template's label names, with or without an
    // access key, and that label is a field's name, not an instruction.
    void everyLimitedFieldIsNamed()
    {
        QVERIFY2(!sourceDir().isEmpty(), "PERSONNEL_SOURCE_DIR is not set");
        RegisterFrameworkControls();
        MessageBoxRecorder boxes;
        const QRegularExpression limit(QStringLiteral("DDV_MaxChars\\(\\s*pDX\\s*,\\s*([^,;]+?)\\s*,\\s*[^,;]+?\\)\\s*;"));
        const QRegularExpression helper(QStringLiteral("void\\s+(\\w+)\\s*\\(\\s*CDataExchange\\s*\\*\\s*pDX\\s*,\\s*int\\s+\\w+\\s*,"
                                                       "\\s*QString\\s*&\\s*(\\w+)\\s*,[^)]*\\)\\s*\\{"));
        const QRegularExpression tableField(QStringLiteral("(?:Name|Text)Field\\(\\s*(\\d+)\\s*,\\s*[^,]+,\\s*(\\d+)\\s*(,\\s*\"[^\"]*\")?\\s*\\)"));
        QStringList unnamed;
        int named = 0;
        for (const QString& path : programSources()) {
            const QString code = readText(path);
            const QString header = readText(path.chopped(4) + QStringLiteral(".h"));
            QList<int> templates = templatesOf(header);
            // A window built on a template it names by number.
            for (auto t = QRegularExpression(QStringLiteral(":\\s*C\\w+\\((\\d{3,})\\s*,")).globalMatch(code); t.hasNext();)
                templates << t.next().captured(1).toInt();
            // The controls limited with no name given, as their expressions in the code, each with
            // where it stands.
            QList<std::pair<QString, qsizetype>> controls;
            for (auto l = limit.globalMatch(code); l.hasNext();) {
                const auto lm = l.next();
                // The control the value was exchanged with, last before the limit.
                const QRegularExpression exchanged(QStringLiteral("DDX_\\w+\\(\\s*pDX\\s*,\\s*([^,;]+?)\\s*,\\s*%1\\s*[,)]")
                                                       .arg(QRegularExpression::escape(lm.captured(1).trimmed())));
                QString control;
                for (auto e = exchanged.globalMatch(code.left(lm.capturedStart())); e.hasNext();)
                    control = e.next().captured(1);
                if (!control.isEmpty())
                    controls.append({control, lm.capturedStart()});
            }
            // A helper of the file that limits what it exchanges: each call that gives no name.
            for (auto h = helper.globalMatch(code); h.hasNext();) {
                const auto hm = h.next();
                const QString body = code.mid(hm.capturedEnd(), code.indexOf(QStringLiteral("\n}"), hm.capturedEnd()) - hm.capturedEnd());
                if (!QRegularExpression(QStringLiteral("DDV_MaxChars\\(\\s*pDX\\s*,\\s*%1\\b").arg(hm.captured(2))).match(body).hasMatch())
                    continue;
                const QRegularExpression call(QStringLiteral("\\b%1\\(\\s*pDX\\s*,\\s*([^,;]+?)\\s*,\\s*[^,;]+?\\s*,\\s*[^,;()]+?\\s*(,[^;]*)?\\)\\s*;")
                                                  .arg(hm.captured(1)));
                for (auto c = call.globalMatch(code); c.hasNext();) {
                    const auto cm = c.next();
                    if (cm.captured(2).isEmpty())
                        controls.append({cm.captured(1), cm.capturedStart()});
                }
            }
            // The ids each control expression stands for: an id's name, one plus a loop's
            // counter, or an array of ids indexed by it.
            QList<std::pair<int, QString>> ids;
            for (const auto& [control, at] : controls) {
                const auto idOf = [&header, &code](const QString& name) {
                    bool number = false;
                    if (const int literal = name.toInt(&number); number)
                        return literal;
                    const QRegularExpression declared(QStringLiteral("\\b%1 = (\\d+)").arg(QRegularExpression::escape(name)));
                    const auto m = declared.match(header);
                    return m.hasMatch() ? m.captured(1).toInt() : declared.match(code).captured(1).toInt();
                };
                const auto loop = QRegularExpression(QStringLiteral("for \\(int (\\w+) = 0; \\1 < (\\d+); \\+\\+\\1\\)"));
                QRegularExpressionMatch lastLoop;
                for (auto m = loop.globalMatch(code.left(at)); m.hasNext();)
                    lastLoop = m.next();
                const int count = lastLoop.hasMatch() ? lastLoop.captured(2).toInt() : 0;
                const QString counter = lastLoop.captured(1);
                const auto plus = QRegularExpression(QStringLiteral("^(\\w+)\\s*\\+\\s*(\\w+)$")).match(control);
                const auto indexed = QRegularExpression(QStringLiteral("^(\\w+)\\[(\\w+)\\]$")).match(control);
                if (plus.hasMatch() && plus.captured(2) == counter) {
                    for (int i = 0; i < count; ++i)
                        if (const int id = idOf(plus.captured(1)))
                            ids.append({id + i, QStringLiteral("%1 + %2").arg(plus.captured(1)).arg(i)});
                } else if (indexed.hasMatch() && indexed.captured(2) == counter) {
                    const QRegularExpression array(QStringLiteral("\\b%1\\[\\w*\\]\\s*=\\s*\\{([^}]*)\\}").arg(indexed.captured(1)));
                    auto m = array.match(header);
                    if (!m.hasMatch())
                        m = array.match(code);
                    const QStringList items = m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
                    for (qsizetype i = 0; i < items.size() && i < count; ++i)
                        if (const int id = idOf(items.at(i).trimmed()))
                            ids.append({id, items.at(i).trimmed()});
                } else if (const int id = idOf(control)) {
                    ids.append({id, control});
                }
            }
            // A table of fields with their limits.
            for (auto f = tableField.globalMatch(code); f.hasNext();) {
                const auto fm = f.next();
                if (fm.captured(2).toInt() > 0 && fm.captured(3).isEmpty())
                    ids.append({fm.captured(1).toInt(), fm.captured(1)});
            }
            for (const auto& [id, control] : ids) {
                const std::optional<QString> name = templateFieldName(templates, id);
                if (!name)
                    continue;
                ++named;
                const QString where = QStringLiteral("%1: %2").arg(QDir(sourceDir()).relativeFilePath(path), control);
                // A field's name is a few words; an instruction is a sentence.
                static const QRegularExpression sentence(QStringLiteral("[?!\\n]|(\\S+\\s+){6,}"));
                if (name->isEmpty())
                    unnamed << where;
                else if (sentence.match(*name).hasMatch())
                    unnamed << where + QStringLiteral(" is named \"%1\"").arg(*name);
            }
        }
        QVERIFY(named > 50); // the scan reaches the windows
        for (const QString& fault : unnamed)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("%1 limits without their field's name").arg(unnamed.size())));
    }
};

PERSONNEL_TEST(FieldLimitsTest)
#include "tst_FieldLimits.moc"
