#include "ColumnKind.h"
#include "CurrencyEdit.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "ExchangeHost.h"
#include "FrameworkControls.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "StandardExchange.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <sqlext.h>

namespace {

constexpr int kField = 1001;

// One value of a column's kind through the exchange a window edits that kind with: shown in the
// control, then saved from it untouched, or typed into it and saved.
struct ExchangeCase {
    const char* control; // the control's kind, as the windows' templates name it
    std::function<void(CDataExchange*, QVariant&)> exchange;
    QVariant value;
    QString typed; // what the user types for it; empty: the value is shown, then saved
};

template <class T> std::function<void(CDataExchange*, QVariant&)> through(void (*ddx)(CDataExchange*, int, T&))
{
    return [ddx](CDataExchange* dx, QVariant& v) {
        T member = v.value<T>();
        ddx(dx, kField, member);
        v = QVariant::fromValue(member);
    };
}

QString endingInSharpS(qsizetype length)
{
    return QString(length - 1, QLatin1Char('x')) + QChar(0x00DF);
}

const QStringList& codes()
{
    static const QStringList list{QStringLiteral(" Quarterly"), QStringLiteral("Quarterly"), QStringLiteral("SALES "),
                                  QStringLiteral("SALES"), QStringLiteral("sales"), QStringLiteral("Dr\\Prof"), QStringLiteral("Dr"),
                                  endingInSharpS(10)};
    return list;
}

QString stored(const QDate& date)
{
    return QDateToStoredDate(date);
}

std::function<void(CDataExchange*, QVariant&)> maskDate()
{
    return [](CDataExchange* dx, QVariant& v) {
        QString date = v.toString();
        DDX_MaskDate(dx, kField, date, QStringLiteral("Please enter a valid date."), false, true);
        v = date;
    };
}

std::function<void(CDataExchange*, QVariant&)> editDate()
{
    return [](CDataExchange* dx, QVariant& v) {
        QString date = v.toString();
        DDX_EditDate(dx, kField, date, QStringLiteral("Please enter a valid date."), false, true);
        v = date;
    };
}

std::function<void(CDataExchange*, QVariant&)> amount()
{
    return [](CDataExchange* dx, QVariant& v) {
        double value = v.toDouble();
        DDX_CurrencyEdit(dx, kField, value);
        DDV_Decimal(dx, kField, QStringLiteral("Invalid salary amount."));
        v = value;
    };
}

// The edges of every kind of column a window edits.
std::map<QString, ExchangeCase> cases()
{
    const ColumnKind smallint = ColumnKind::fromSqlType(SQL_SMALLINT);
    const ColumnKind integer = ColumnKind::fromSqlType(SQL_INTEGER);
    const ColumnKind number = ColumnKind::fromSqlType(SQL_DOUBLE);
    const QString first = stored(QDate(kEarliestTypedYear, 1, 1));
    const QString last = stored(QDate(9999, 12, 31));
    std::map<QString, ExchangeCase> all{
        {"name: spaces around a backslash", {"CNameEdit", through<QString>(DDX_Text), QStringLiteral(" a\\b "), {}}},
        {"name: the longest, ending in a two-byte letter",
         {"CNameEdit", through<QString>(DDX_Text), endingInSharpS(50), {}}},
        {"text typed: spaces around a backslash", {"Edit", through<QString>(DDX_Text), QStringLiteral(" a\\b "),
                                                    QStringLiteral(" a\\b ")}},
        {"memo: line feeds, a carriage return with a line feed, spaces, a backslash",
         {"MultiLineEdit", through<QString>(DDX_Text), QStringLiteral(" a\\b\r\nc\nd\r\n "), {}}},
        {"memo: 256 characters ending in a two-byte letter",
         {"MultiLineEdit", through<QString>(DDX_Text), endingInSharpS(256), {}}},
        {"memo: 4,097 characters ending in a two-byte letter",
         {"MultiLineEdit", through<QString>(DDX_Text), endingInSharpS(4097), {}}},
        {"small whole number: least", {"Edit", through<int>(DDX_Text), int(smallint.least), {}}},
        {"small whole number: most typed",
         {"CNumberEdit", through<int>(DDX_Text), int(smallint.most), QString::number(smallint.most)}},
        {"whole number: least", {"Edit", through<long>(DDX_Text), QVariant::fromValue(long(integer.least)), {}}},
        {"whole number: most typed",
         {"CNumberEdit", through<long>(DDX_Text), QVariant::fromValue(long(integer.most)), QString::number(qint64(integer.most))}},
        {"number: least", {"Edit", through<double>(DDX_Text), number.least, {}}},
        {"number: most", {"Edit", through<double>(DDX_Text), number.most, {}}},
        {"amount: least", {"CurrencyEdit", amount(), number.least, {}}},
        {"amount: most", {"CurrencyEdit", amount(), number.most, {}}},
        {"amount: a penny", {"CurrencyEdit", amount(), 0.01, {}}},
        {"masked date: first", {"MaskedEdit", maskDate(), first, {}}},
        {"masked date: last typed", {"MaskedEdit", maskDate(), last, QStringLiteral("31129999")}},
        {"date edit: first typed", {"CDateEdit", editDate(), first, QStringLiteral("01/01/1000")}},
        {"date edit: last", {"CDateEdit", editDate(), last, {}}},
        {"yes", {"CheckBox", through<bool>(DDX_CheckBox), true, {}}},
        {"no", {"CheckBox", through<bool>(DDX_CheckBox), false, {}}},
    };
    for (const QString& code : codes())
        all.insert({QStringLiteral("code \"%1\"").arg(code.size() > 12 ? QStringLiteral("longest") : code),
                    {"CLookupCombo", through<QString>(DDX_ComboCode), code, {}}});
    return all;
}

} // namespace

// Every kind of column at its edges through the exchange of the windows that edit it, with
// real controls: a value shown in its control and saved untouched, or typed and saved, is
// the value given; a code chosen from its list is stored exactly as the list holds it; a
// text keeps its spaces, backslash and (where its control takes several lines) line breaks.
class ExchangeEdgesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterFrameworkControls(); }

    void everyKindKeepsItsEdgesThroughTheExchange_data()
    {
        QTest::addColumn<QString>("name");
        for (const auto& [name, c] : cases())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyKindKeepsItsEdgesThroughTheExchange()
    {
        QFETCH(QString, name);
        const ExchangeCase c = cases().at(name);
        ExchangeHost host;
        QWidget* control = host.add(c.control, kField);
        QVERIFY(control);
        if (auto* combo = qobject_cast<CLookupCombo*>(control))
            combo->FillFromArray(codes(), true);
        if (auto* masked = qobject_cast<CMaskedEdit*>(control))
            masked->SetMask(CMaskedEdit::kDateMask);
        host.window->show();
        QVariant shown = c.value;
        QVERIFY(host.exchange(false, [&](CDataExchange* dx) { c.exchange(dx, shown); }));
        if (!c.typed.isEmpty()) {
            if (auto* masked = qobject_cast<CMaskedEdit*>(control))
                masked->ClearData();
            else if (auto* edit = qobject_cast<QLineEdit*>(control))
                edit->clear();
            control->setFocus();
            QTest::keyClicks(control, c.typed);
        }
        // A text's member holds the text shown, as a window's does (a text of several lines
        // left as shown keeps its line breaks as stored); another member holds something else,
        // so that a save that leaves it alone is not taken for one that stores the value.
        QVariant saved = shown;
        if (c.value.typeId() != QMetaType::QString) {
            saved = 7;
            saved.convert(c.value.metaType());
        }
        QVERIFY2(host.exchange(true, [&](CDataExchange* dx) { c.exchange(dx, saved); }),
                 qPrintable(host.messages.join(QLatin1Char('\n'))));
        QCOMPARE(saved, c.value);
        QVERIFY(host.messages.isEmpty());
    }
};

PERSONNEL_TEST(ExchangeEdgesTest)
#include "tst_ExchangeEdges.moc"
