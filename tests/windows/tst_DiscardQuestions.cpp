#include "TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// A question whose Yes throws away what was typed ("Cancel changes to ...?", "Do you wish to
// cancel?") keeps the typing when the user presses Enter: No is its default. The program's
// sources are read for every question it asks (each message box with more than one button
// and each discard question), with its text taken from the call, the variable the call is
// given, or the string table; every one whose Yes discards typing is named with its default.
class DiscardQuestionsTest : public QObject
{
    Q_OBJECT

    // The questions whose text the check cannot read, each named by its file and the text's
    // argument, with why its Yes discards nothing typed.
    struct Reviewed
    {
        const char* file;
        const char* argument;
        const char* reason;
    };
    static constexpr Reviewed kReviewed[] = {
        {"platform/ui/windows/SaveChangesQuestion.cpp", "question", "the record windows' two questions, read at their callers"},
        {"framework/bases/ListServices.cpp", "question", "a list's delete question of its caller: Yes deletes a stored row"},
        {"framework/bases/BasePage.cpp", "question", "a page's delete question of its caller: Yes deletes a stored row"},
        {"training/courses/RecordWindowPage.cpp", "question", "a page's delete question of its caller: Yes deletes a stored row"},
        {"admin/lookups/CodeList.cpp", "m_spec.deleteQuestion", "a code list's delete question"},
        {"recruitment/costs/VRSheetList.h", "deleteQuestion", "a recruitment list's delete question"},
        {"recruitment/documents/VRDocumentList.cpp", "CDocumentMark::WithHolder(doing, holder)",
         "a document another user holds: Yes goes on with the user's own change"},
        {"training/catalogue/StandardActionMaintSheet.cpp", "m_level.duplicateQuestion",
         "an action added twice: Yes adds it"},
        {"training/actions/ActionMaintPage.cpp", "SameActionQuestion()", "an action added twice: Yes adds it"},
        {"training/catalogue/StandardCourseMaintSheet.cpp", "LoadResString(question).arg(diaried)",
         "a standard course's change reaching its diaried courses: Yes makes it"},
        {"absence/holidays/EmpHolYearDlg.cpp", "question", "the holiday year's next-year questions: Yes makes or updates it"},
    };

    struct Question
    {
        QString place; // file:line of the call
        QString text;
        QString defaultAnswer;
    };

    // The code without its comments, line breaks kept; string and character literals stay.
    static QString withoutComments(const QString& source)
    {
        QString code;
        code.reserve(source.size());
        for (qsizetype i = 0; i < source.size(); ++i) {
            const QChar c = source[i];
            const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
            if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
                while (i < source.size() && source[i] != QLatin1Char('\n'))
                    ++i;
                if (i < source.size())
                    code += QLatin1Char('\n');
            } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                for (i += 2; i + 1 < source.size() && !(source[i] == QLatin1Char('*') && source[i + 1] == QLatin1Char('/'));
                     ++i)
                    if (source[i] == QLatin1Char('\n'))
                        code += QLatin1Char('\n');
                ++i;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                code += c;
                for (++i; i < source.size() && source[i] != c; ++i) {
                    code += source[i];
                    if (source[i] == QLatin1Char('\\') && i + 1 < source.size())
                        code += source[++i];
                }
                if (i < source.size())
                    code += source[i];
            } else {
                code += c;
            }
        }
        return code;
    }

    // The text of the string literals in a piece of code, one per literal.
    static QStringList literals(const QString& code)
    {
        static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
        QStringList texts;
        for (auto m = literal.globalMatch(code); m.hasNext();)
            texts << m.next().captured(1).replace(QLatin1String("\\n"), QLatin1String("\n"));
        return texts;
    }

    // From the opening bracket at open, the text up to its closing bracket.
    static QString bracketed(const QString& code, qsizetype open)
    {
        int depth = 0;
        for (qsizetype i = open; i < code.size(); ++i) {
            const QChar c = code[i];
            if (c == QLatin1Char('"')) {
                for (++i; i < code.size() && code[i] != QLatin1Char('"'); ++i)
                    if (code[i] == QLatin1Char('\\'))
                        ++i;
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')') && --depth == 0) {
                return code.mid(open + 1, i - open - 1);
            }
        }
        return {};
    }

    // The arguments of a call at the top level of its brackets.
    static QStringList arguments(const QString& inside)
    {
        QStringList args;
        int depth = 0;
        QString current;
        for (qsizetype i = 0; i < inside.size(); ++i) {
            const QChar c = inside[i];
            if (c == QLatin1Char('"')) {
                const qsizetype start = i;
                for (++i; i < inside.size() && inside[i] != QLatin1Char('"'); ++i)
                    if (inside[i] == QLatin1Char('\\'))
                        ++i;
                current += inside.mid(start, i - start + 1);
                continue;
            }
            if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
                ++depth;
            else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']'))
                --depth;
            if (c == QLatin1Char(',') && depth == 0) {
                args << current.trimmed();
                current.clear();
            } else {
                current += c;
            }
        }
        args << current.trimmed();
        return args;
    }

    static QMap<int, QString> stringTable(const QDir& tree)
    {
        static const QRegularExpression line(QStringLiteral(R"re(^string\s+(\d+)\s+"((?:[^"\\]|\\.)*)"\s*$)re"),
                                             QRegularExpression::MultilineOption);
        QMap<int, QString> table;
        for (const QFileInfo& info : QDir(tree.filePath(QStringLiteral("resources/strings")))
                                         .entryInfoList({QStringLiteral("*.str")}, QDir::Files)) {
            QFile file(info.filePath());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (auto m = line.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();) {
                const auto match = m.next();
                table.insert(match.captured(1).toInt(), match.captured(2).replace(QLatin1String("\\n"), QLatin1String("\n")));
            }
        }
        return table;
    }

    // The texts a question's first argument can hold: its literals, a string resource it
    // loads, or the literals of the variable it names, as last set before the call.
    static QStringList questionTexts(const QString& code, qsizetype call, const QString& argument,
                                     const QMap<int, QString>& table, const QMap<QString, int>& constants)
    {
        static const QRegularExpression resource(QStringLiteral(R"(^LoadResString\s*\(\s*(\w+)\s*\))"));
        if (const auto m = resource.match(argument); m.hasMatch()) {
            bool number = false;
            int id = m.captured(1).toInt(&number);
            if (!number) {
                // The file's own constant, else the one of that name elsewhere (a header).
                const QRegularExpression constant(QStringLiteral(R"(\b%1\s*=\s*(\d+)\b)").arg(m.captured(1)));
                if (const auto c = constant.match(code); c.hasMatch())
                    id = c.captured(1).toInt();
                else
                    id = constants.value(m.captured(1), -1);
            }
            return table.contains(id) ? QStringList{table.value(id)} : QStringList{};
        }
        QStringList texts = literals(argument);
        // A variable, or one filled in by arg().
        static const QRegularExpression variable(QStringLiteral(R"(^(\w+)(\s*\.arg\(.*)?$)"));
        const auto named = variable.match(argument);
        if (texts.isEmpty() && named.hasMatch()) {
            const QRegularExpression set(QStringLiteral(R"(\b%1\s*=([^;]*);)").arg(named.captured(1)));
            QString last;
            for (auto m = set.globalMatch(code.left(call)); m.hasNext();)
                last = m.next().captured(1);
            texts = literals(last);
        }
        return texts;
    }

    // Yes throws away what was typed: the question asks to cancel, discard or abandon.
    static bool yesDiscards(const QString& text)
    {
        static const QRegularExpression discard(
            QStringLiteral(R"((^|[.?!]\s+)(cancel|discard|abandon)\b|\b(wish|want)\s+to\s+(cancel|discard|abandon)\b)"),
            QRegularExpression::CaseInsensitiveOption);
        return discard.match(text).hasMatch();
    }

    // The answer Enter gives, by the box's buttons and its default-button flag; a type chosen
    // by a condition gives each branch's.
    static QString defaultAnswer(const QString& type)
    {
        if (const qsizetype choice = type.indexOf(QLatin1Char('?')); choice >= 0) {
            const qsizetype otherwise = type.indexOf(QLatin1Char(':'), choice);
            const QString first = defaultAnswer(type.mid(choice + 1, otherwise - choice - 1));
            const QString second = defaultAnswer(type.mid(otherwise + 1));
            return first == second ? first : first + QStringLiteral(" or ") + second;
        }
        QStringList buttons{QStringLiteral("OK")};
        if (type.contains(QLatin1String("MB_YESNOCANCEL")))
            buttons = {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")};
        else if (type.contains(QLatin1String("MB_YESNO")))
            buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
        else if (type.contains(QLatin1String("MB_OKCANCEL")))
            buttons = {QStringLiteral("OK"), QStringLiteral("Cancel")};
        else if (type.contains(QLatin1String("MB_RETRYCANCEL")))
            buttons = {QStringLiteral("Retry"), QStringLiteral("Cancel")};
        int def = 0;
        if (type.contains(QLatin1String("MB_DEFBUTTON2")))
            def = 1;
        else if (type.contains(QLatin1String("MB_DEFBUTTON3")))
            def = 2;
        return buttons.value(def, buttons.first());
    }

    static bool outsideTheProgram(const QString& relative)
    {
        for (const char* skipped : {"tests/", "bench/", "build", ".git/"})
            if (relative.startsWith(QLatin1String(skipped)))
                return true;
        return false;
    }

    // Every question of the program whose Yes discards typing, with its default.
    static QList<Question> discardQuestions(const QDir& tree, QStringList& unread)
    {
        const QMap<int, QString> table = stringTable(tree);
        QMap<QString, int> constants;
        QStringList files;
        {
            static const QRegularExpression constant(QStringLiteral(R"(\b(IDS_\w+)\s*=\s*(\d+)\b)"));
            QDirIterator all(tree.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                             QDirIterator::Subdirectories);
            while (all.hasNext()) {
                const QString relative = tree.relativeFilePath(all.next());
                if (outsideTheProgram(relative))
                    continue;
                files << relative;
                QFile file(all.filePath());
                if (file.open(QIODevice::ReadOnly))
                    for (auto m = constant.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();) {
                        const auto match = m.next();
                        constants.insert(match.captured(1), match.captured(2).toInt());
                    }
            }
        }
        // The message box itself, and the record windows' two questions, whose default
        // their definition sets: Yes/No/Cancel to save (Yes), Yes/No to discard (No).
        static const QRegularExpression call(QStringLiteral(R"(\b(AfxMessageBox|AskToSaveChanges|AskToDiscard)\s*\()"));
        QList<Question> found;
        for (const QString& relative : files) {
            QFile file(tree.filePath(relative));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString code = withoutComments(QString::fromUtf8(file.readAll()));
            for (auto m = call.globalMatch(code); m.hasNext();) {
                const auto match = m.next();
                const QString function = match.captured(1);
                const QStringList args = arguments(bracketed(code, match.capturedEnd() - 1));
                // The declarations and definitions of the functions themselves.
                if (args.first().startsWith(QLatin1String("const QString&")))
                    continue;
                QString type;
                if (function == QLatin1String("AskToDiscard"))
                    type = QStringLiteral("MB_YESNO | MB_DEFBUTTON2");
                else if (function == QLatin1String("AskToSaveChanges"))
                    type = QStringLiteral("MB_YESNOCANCEL");
                else
                    type = args.value(1, QStringLiteral("MB_OK"));
                const bool question = function != QLatin1String("AfxMessageBox") || type.contains(QLatin1String("MB_YESNO")) ||
                                      type.contains(QLatin1String("CANCEL"));
                if (!question)
                    continue;
                const QString place =
                    QStringLiteral("%1:%2").arg(relative).arg(code.left(match.capturedStart()).count(QLatin1Char('\n')) + 1);
                const QStringList texts = questionTexts(code, match.capturedStart(), args.first(), table, constants);
                if (texts.isEmpty())
                    unread << relative + QLatin1Char('|') + args.first() + QLatin1Char('|') + place;
                for (const QString& text : texts)
                    if (yesDiscards(text))
                        found << Question{place, text, defaultAnswer(type)};
            }
        }
        return found;
    }

private slots:
    // The check reads a question from each place its text can come from.
    void everyQuestionIsRead_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("questions");
        QTest::newRow("literal, Yes the default")
            << "if (AfxMessageBox(QStringLiteral(\"Do you wish to cancel?\"), MB_YESNO) == IDYES) {}"
            << "Do you wish to cancel?=Yes";
        QTest::newRow("across lines, No the default")
            << "AfxMessageBox(\n    QStringLiteral(\"Cancel entry of new course?\"),\n    MB_YESNO | MB_DEFBUTTON2);"
            << "Cancel entry of new course?=No";
        QTest::newRow("a variable set by a choice")
            << "const QString question = added ? QStringLiteral(\"Cancel entry of new x?\")\n"
               "   : QStringLiteral(\"Cancel changes to x %1?\").arg(f(1, 2));\n"
               "return AfxMessageBox(question, added ? MB_YESNO | MB_DEFBUTTON2 : MB_YESNO) == IDYES;"
            << "Cancel entry of new x?=No or Yes,Cancel changes to x %1?=No or Yes";
        QTest::newRow("the string table") << "constexpr int IDS_Q = 306;\nAfxMessageBox(LoadResString(IDS_Q), MB_YESNO);"
                                          << "Do you wish to cancel?=Yes";
        QTest::newRow("a number of the string table, filled in")
            << "AfxMessageBox(LoadResString(306).arg(x), MB_YESNO | MB_DEFBUTTON2);" << "Do you wish to cancel?=No";
        QTest::newRow("a variable filled in")
            << "QString q = QStringLiteral(\"Cancel %1?\");\nAfxMessageBox(q.arg(1), MB_YESNO);" << "Cancel %1?=Yes";
        QTest::newRow("the discard question") << "return AskToDiscard(QStringLiteral(\"Cancel changes to y?\"));"
                                              << "Cancel changes to y?=No";
        QTest::newRow("other questions and comments")
            << "// AfxMessageBox(QStringLiteral(\"Cancel entry?\"), MB_YESNO);\n"
               "AfxMessageBox(QStringLiteral(\"If you cancel the course, all places are cancelled.  Continue?\"), MB_YESNO);\n"
               "AfxMessageBox(QStringLiteral(\"Cancel it.\"), MB_OK);\n"
               "AskToSaveChanges(QStringLiteral(\"Save changes to z?\"), save);"
            << "";
    }
    void everyQuestionIsRead()
    {
        QFETCH(QString, code);
        QFETCH(QString, questions);
        QTemporaryDir tree;
        QVERIFY(QDir(tree.path()).mkpath(QStringLiteral("resources/strings")));
        QFile table(tree.filePath(QStringLiteral("resources/strings/a.str")));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write("string 306 \"Do you wish to cancel?\"\n");
        table.close();
        QFile source(tree.filePath(QStringLiteral("a.cpp")));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write(code.toUtf8());
        source.close();
        QStringList unread;
        QStringList read;
        for (const Question& q : discardQuestions(QDir(tree.path()), unread))
            read << q.text + QLatin1Char('=') + q.defaultAnswer;
        QCOMPARE(read.join(QLatin1Char(',')), questions);
        QCOMPARE(unread, QStringList{});

    }

    void everyDiscardQuestionDefaultsToNo()
    {
        QStringList unread;
        const QList<Question> questions = discardQuestions(QDir(QStringLiteral(PERSONNEL_SOURCE_TREE)), unread);
        // The sources are read at all: the record windows' cancel questions are among them.
        QStringList texts;
        for (const Question& q : questions)
            texts << q.text;
        for (const char* known : {"Cancel changes to applicant %1 (%2)?", "Cancel changes to vacancy %1 (%2)?",
                                  "Do you wish to cancel?"})
            QVERIFY2(texts.contains(QLatin1String(known)), known);
        QStringList yesByDefault;
        for (const Question& q : questions) {
            qInfo("%s: \"%s\" defaults to %s", qPrintable(q.place), qPrintable(q.text), qPrintable(q.defaultAnswer));
            if (q.defaultAnswer != QLatin1String("No"))
                yesByDefault << QStringLiteral("%1: %2").arg(q.place, q.text);
        }
        // A question whose text the check cannot read could be one of them: each is reviewed.
        QList<bool> used(std::size(kReviewed), false);
        QStringList unreviewed;
        for (const QString& entry : unread) {
            const QStringList parts = entry.split(QLatin1Char('|'));
            bool reviewed = false;
            for (size_t n = 0; n < std::size(kReviewed) && !reviewed; ++n)
                if (parts[0] == QLatin1String(kReviewed[n].file) && parts[1] == QLatin1String(kReviewed[n].argument))
                    reviewed = used[qsizetype(n)] = true;
            if (!reviewed)
                unreviewed << parts[2] + QStringLiteral(": ") + parts[1];
        }
        for (const QString& place : unreviewed)
            qWarning("Question whose text is not read: %s", qPrintable(place));
        QCOMPARE(unreviewed, QStringList{});
        for (size_t n = 0; n < std::size(kReviewed); ++n)
            QVERIFY2(used[qsizetype(n)], kReviewed[n].file);
        QCOMPARE(yesByDefault, QStringList{});
    }
};

PERSONNEL_TEST(DiscardQuestionsTest)
#include "tst_DiscardQuestions.moc"
