#include "Control.h"
#include "Dialog.h"
#include "DialogBuilder.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TestMain.h"
#include "UpperLayerKinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

class EmployeeDialog : public CDialog
{
public:
    EmployeeDialog() : CDialog(9001) {}
    QString m_name = QStringLiteral("Smith");
    int m_age = 40;
    double m_salary = 1234.5;
    QString m_department = QStringLiteral("Sales");
    int m_hours = 1;
    int m_current = 1;
    int m_disabled = 2;
    QString m_notes;
    bool OnInitDialog() override
    {
        auto* departments = GetDlgItem<QComboBox>(1013);
        for (const char* d : {"Sales", "Accounts", "Personnel"})
            ComboAddString(departments, QString::fromLatin1(d));
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1010, m_name);
        DDV_MaxChars(pDX, m_name, 10);
        DDX_Text(pDX, 1011, m_age);
        DDV_MinMaxInt(pDX, m_age, 16, 99);
        DDX_Text(pDX, 1012, m_salary);
        DDX_CBString(pDX, 1013, m_department);
        DDX_Radio(pDX, 1020, m_hours);
        DDX_Check(pDX, 1030, m_current);
        DDX_Check(pDX, 1031, m_disabled);
        DDX_Text(pDX, 1040, m_notes);
        DDV_MaxChars(pDX, m_notes, 20);
    }
};

// Runs body once the modal loop of the next dialog runs.
void whenShown(std::function<void()> body)
{
    QTimer::singleShot(0, std::move(body));
}

QWidget* nextTabStop(QWidget* w)
{
    do
        w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
}

// A dialog built from a test template, run modally and driven as a user drives it.
// One field of a program's template, limited as its window limits it.
class LimitedFieldDialog : public CDialog
{
public:
    LimitedFieldDialog(int templateId, int control, int limit)
        : CDialog(templateId), m_control(control), m_limit(limit)
    {
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, m_control, m_text);
        DDV_MaxChars(pDX, m_text, m_limit);
    }

    int m_control;
    int m_limit;
    QString m_text;
};

class TestDialog : public QObject
{
    Q_OBJECT
    std::unique_ptr<MessageBoxRecorder> m_boxes;
private slots:
    void initTestCase() { CResources::Get().AddFile(QStringLiteral(":/test/test.dlg")); }
    void init() { m_boxes = std::make_unique<MessageBoxRecorder>(); }
    void cleanup() { m_boxes.reset(); }

    void dialogUnitsConvertWithFixedFactors()
    {
        QCOMPARE(DluToPixels(7, 7, 50, 14), QRect(11, 11, 75, 23));
        QCOMPARE(DluToPixelsX(1), 2); // 1.5 rounds up
        QCOMPARE(DluToPixelsY(1), 2); // 1.625
        QCOMPARE(DluToPixelsY(4), 7); // 6.5 rounds up
    }

    void controlsAreBuiltInTemplateOrder()
    {
        EmployeeDialog dlg;
        QVERIFY(!dlg.GetDlgItem(1010));
        dlg.Create();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Employee Details"));
        QCOMPARE(dlg.size(), QSize(375, 319));
        auto* name = dlg.GetDlgItem<QLineEdit>(1010);
        QVERIFY(name);
        QCOMPARE(name->geometry(), DluToPixels(70, 19, 165, 12));
        QCOMPARE(name->text(), QStringLiteral("Smith"));
        // The exchange's limit is the save's: the edit itself cuts nothing.
        QCOMPARE(name->maxLength(), 32767);
        QCOMPARE(dlg.GetDlgItemText(1011), QStringLiteral("40"));
        QCOMPARE(dlg.GetDlgItemText(1013), QStringLiteral("Sales"));
        QCOMPARE(dlg.GetDlgItem<QComboBox>(1013)->itemText(0), QStringLiteral("Accounts")); // sorted
        QVERIFY(dlg.GetDlgItem<QRadioButton>(1021)->isChecked());
        QCOMPARE(dlg.IsDlgButtonChecked(1031), 2);
        QVERIFY(qobject_cast<QPlainTextEdit*>(dlg.GetDlgItem(1040)));
        QVERIFY(dlg.GetDlgItem<QPushButton>(1)->isDefault());
        QCOMPARE(dlg.focusWidget(), name);
        // Tab order is template order; the label's mnemonic reaches the edit after it.
        QCOMPARE(nextTabStop(name), dlg.GetDlgItem(1011));
        QCOMPARE(nextTabStop(dlg.GetDlgItem(1011)), dlg.GetDlgItem(1012));
        QCOMPARE(dlg.findChild<QLabel*>()->buddy(), name);
        QCOMPARE(dlg.font().family(), QStringLiteral("Liberation Sans"));
        dlg.EndDialog(IDCANCEL);
    }

    // A text the program sets shows from its start: the limit the exchange puts on the edit
    // after the text is in does not move the caret to the end.
    void limitedTextShowsItsStart()
    {
        EmployeeDialog dlg;
        dlg.Create();
        auto* name = dlg.GetDlgItem<QLineEdit>(1010);
        QVERIFY(name);
        dlg.m_name = QStringLiteral("Blenkinsop");
        // The dialog's own exchange and then the page's: the second finds the text in place.
        for (int exchange = 1; exchange <= 2; ++exchange) {
            dlg.UpdateData(false);
            QCOMPARE(name->text(), QStringLiteral("Blenkinsop"));
            QCOMPARE(name->cursorPosition(), 0);
        }
        dlg.EndDialog(IDCANCEL);
    }

    void okSavesWhatWasTyped()
    {
        EmployeeDialog dlg;
        whenShown([&] {
            auto* name = dlg.GetDlgItem<QLineEdit>(1010);
            name->clear();
            QTest::keyClicks(name, QStringLiteral("Jones"));
            dlg.SetDlgItemText(1011, QStringLiteral(" 35 "));
            dlg.GetDlgItem<QRadioButton>(1022)->click();
            dlg.GetDlgItem<QCheckBox>(1030)->click();
            QTest::keyClick(dlg.GetDlgItem(1011), Qt::Key_Return); // Enter presses OK
        });
        QCOMPARE(dlg.DoModal(), int(IDOK));
        QCOMPARE(dlg.m_name, QStringLiteral("Jones"));
        QCOMPARE(dlg.m_age, 35);
        QCOMPARE(dlg.m_hours, 2);
        QCOMPARE(dlg.m_current, 0);
        QCOMPARE(m_boxes->messages, QStringList());
    }

    void refusalKeepsDialogAndText_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("too long") << 1040 << "A note of more than twenty characters"
                                  << "Notes: Please enter no more than 20 characters.";
        QTest::newRow("not a number") << 1011 << "4O"
                                      << "Please enter an integer.";
        QTest::newRow("out of range") << 1011 << "120"
                                      << "Please enter an integer between 16 and 99.";
        QTest::newRow("not a decimal") << 1012 << "12,5"
                                       << "Please enter a number.";
    }
    void refusalKeepsDialogAndText()
    {
        QFETCH(int, control);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        EmployeeDialog dlg;
        bool stillOpen = false;
        QWidget* focused = nullptr;
        QString kept;
        whenShown([&] {
            SetWindowText(dlg.GetDlgItem(control), typed);
            QTest::mouseClick(dlg.GetDlgItem<QPushButton>(IDOK), Qt::LeftButton);
            stillOpen = dlg.isVisible();
            focused = dlg.focusWidget();
            kept = dlg.GetDlgItemText(control);
            dlg.EndDialog(IDCANCEL);
        });
        QCOMPARE(dlg.DoModal(), int(IDCANCEL));
        QVERIFY(stillOpen);
        QCOMPARE(m_boxes->messages, QStringList{message});
        QCOMPARE(focused, dlg.GetDlgItem(control));
        QCOMPARE(kept, typed);
        QCOMPARE(dlg.m_name,
                 QStringLiteral("Smith")); // members before the refusal may change; this one did not
    }

    // A refusal at a field's limit names the field by its label in the program's templates,
    // whether or not the label has an access key: the static text just before the control
    // in the template, as a mnemonic would reach it. A label without an access key gets no
    // buddy, and a control after another control (a second address line) takes no label.
    void refusalNamesTheFieldOfAProgramTemplate_data()
    {
        QTest::addColumn<int>("templateId");
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("name");
        QTest::newRow("Main: Other Names") << 132 << 1039 << 20 << "Other Names";
        QTest::newRow("Main: Reg. No") << 132 << 1035 << 15 << "Reg. No";
        QTest::newRow("Main: Known As, with an access key") << 132 << 1412 << 50 << "Known As";
        QTest::newRow("Address: Postcode") << 133 << 1047 << 10 << "Postcode";
        QTest::newRow("Next of kin 2: Address") << 134 << 1016 << 50 << "Address";
        QTest::newRow("new course: code") << 338 << 1219 << 25 << "Course Code";
        QTest::newRow("new course: description") << 338 << 1218 << 50 << "Description";
        QTest::newRow("Bank: address line 2, named by its page") << 164 << 1053 << 35 << "";
    }
    void refusalNamesTheFieldOfAProgramTemplate()
    {
        QFETCH(int, templateId);
        QFETCH(int, control);
        QFETCH(int, limit);
        QFETCH(QString, name);
        RegisterUpperLayerStandIns();
        LimitedFieldDialog dlg(templateId, control, limit);
        dlg.Create();
        QWidget* field = dlg.GetDlgItem(control);
        QVERIFY(field);
        QCOMPARE(FieldName(field), name);
        const QString typed(limit + 1, u'x');
        SetWindowText(field, typed);
        QVERIFY(!dlg.UpdateData(true));
        const QString message = QStringLiteral("Please enter no more than %1 characters.").arg(limit);
        QCOMPARE(m_boxes->messages, QStringList{name.isEmpty() ? message : name + QStringLiteral(": ") + message});
        QCOMPARE(GetWindowText(field), typed);
        for (const QLabel* label : dlg.findChildren<QLabel*>())
            if (!label->text().contains(QLatin1Char('&')))
                QVERIFY2(!label->buddy(), qPrintable(label->text()));
    }

    // A stored text longer than the field's limit is shown whole and not saved cut short.
    void textLongerThanTheLimitIsKept()
    {
        EmployeeDialog dlg;
        dlg.m_name = QStringLiteral("Fitzwilliam-Smythe");
        dlg.Create();
        QCOMPARE(dlg.GetDlgItemText(1010), QStringLiteral("Fitzwilliam-Smythe"));
        dlg.OnOK();
        QVERIFY(dlg.isVisible());
        QCOMPARE(m_boxes->messages, QStringList{QStringLiteral("Name: Please enter no more than 10 characters.")});
        QCOMPARE(dlg.m_name, QStringLiteral("Fitzwilliam-Smythe"));
        dlg.EndDialog(IDCANCEL);
    }

    // A dialog whose OK is disabled (a read-only record) is not saved by Enter.
    void enterDoesNothingWhileOkIsDisabled()
    {
        EmployeeDialog dlg;
        dlg.Create();
        dlg.EnableDlgItem(IDOK, false);
        SetWindowText(dlg.GetDlgItem(1010), QStringLiteral("Jones"));
        QTest::keyClick(dlg.GetDlgItem(1011), Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.m_name, QStringLiteral("Smith"));
        dlg.EndDialog(IDCANCEL);
    }

    void escapeCancels()
    {
        EmployeeDialog dlg;
        whenShown([&] {
            QTest::keyClicks(dlg.GetDlgItem(1010), QStringLiteral("xx"));
            QTest::keyClick(dlg.GetDlgItem(1010), Qt::Key_Escape);
        });
        QCOMPARE(dlg.DoModal(), int(IDCANCEL));
        QCOMPARE(dlg.m_name, QStringLiteral("Smith"));
    }

    void registeredHandlerTakesTheCommand()
    {
        EmployeeDialog dlg;
        int clicked = 0;
        dlg.OnCommand(IDOK, [&] { ++clicked; }); // replaces OnOK
        dlg.OnCommand(1030, [&] { clicked += 10; });
        whenShown([&] {
            QTest::mouseClick(dlg.GetDlgItem<QPushButton>(IDOK), Qt::LeftButton);
            QTest::mouseClick(dlg.GetDlgItem<QCheckBox>(1030), Qt::LeftButton);
            dlg.EndDialog(7);
        });
        QCOMPARE(dlg.DoModal(), 7);
        QCOMPARE(clicked, 11);
    }
};

} // namespace

PERSONNEL_TEST(TestDialog)
#include "tst_Dialog.moc"
