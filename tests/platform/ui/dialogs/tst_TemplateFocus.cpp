#include "Control.h"
#include "ControlFactory.h"
#include "Dialog.h"
#include "PropertyPage.h"
#include "PropertySheet.h"
#include "Resources.h"
#include "TestMain.h"
#include "UpperLayerKinds.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>

namespace {

// The control the template window should open on: the first one, in template order, that
// takes the focus by tabbing and is enabled and shown, a push button only when nothing else
// is. Null when no control takes the focus.
QWidget* firstField(const DialogTemplate& t, QWidget* host, QString* id)
{
    const QList<QWidget*> controls = host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QWidget* button = nullptr;
    QString buttonId;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget* w = controls[i];
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisible())
            continue;
        const QString controlId = QString::number(t.controls[size_t(i)].id);
        if (!qobject_cast<QPushButton*>(w)) {
            *id = controlId;
            return w;
        }
        if (!button) {
            button = w;
            buttonId = controlId;
        }
    }
    *id = buttonId;
    return button;
}

QString describe(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 (id %2)").arg(QString::fromLatin1(w->metaObject()->className())).arg(ControlId(w));
}

} // namespace

// Every template of the program, opened as a dialog and as the page of a sheet, starts with
// the focus on its first field.
class TestTemplateFocus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        RegisterUpperLayerStandIns();
    }

    void opensOnTheFirstField_data()
    {
        QTest::addColumn<int>("templateId");
        QTest::addColumn<bool>("asSheet");
        const auto& dialogs = CResources::Get().Dialogs();
        QVERIFY(!dialogs.empty());
        for (const auto& [id, t] : dialogs) {
            QTest::addRow("dialog %d", id) << id << false;
            QTest::addRow("sheet page %d", id) << id << true;
        }
    }
    void opensOnTheFirstField()
    {
        QFETCH(int, templateId);
        QFETCH(bool, asSheet);
        const DialogTemplate& t = *CResources::Get().FindDialog(templateId);
        CDialog dialog(templateId);
        CPropertySheet sheet(QStringLiteral("Sheet"));
        QWidget* window = &dialog;
        QWidget* host = &dialog;
        if (asSheet) {
            auto* page = new CPropertyPage(templateId);
            sheet.AddPage(page);
            sheet.AddPage(new CPropertyPage(templateId));
            sheet.Create();
            window = &sheet;
            host = page;
        } else {
            dialog.Create();
        }
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Each control of the template is one child of the window, in template order.
        QCOMPARE(host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), qsizetype(t.controls.size()));
        QString id;
        QWidget* expected = firstField(t, host, &id);
        if (!expected) {
            // Nothing of the template takes the focus: it stays out of the template.
            QVERIFY2(!host->isAncestorOf(QApplication::focusWidget()), qPrintable(t.source));
            return;
        }
        QVERIFY2(QApplication::focusWidget() == expected,
                 qPrintable(QStringLiteral("%1: focus on %2, not on control %3")
                                .arg(t.source, describe(QApplication::focusWidget()), id)));
    }
};

PERSONNEL_TEST(TestTemplateFocus)
#include "tst_TemplateFocus.moc"
