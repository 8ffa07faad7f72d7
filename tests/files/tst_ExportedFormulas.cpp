#include "ExportFileDlg.h"
#include "MessageBox.h"
#include "OrgChartFixture.h"
#include "RepPhone.h"
#include "TestMain.h"

#include <QTest>

// A text typed into a record and exported with a report is opened by a spreadsheet as text,
// never as a formula: a surname "=1+1" would show 2, a "=HYPERLINK(...)" a link to follow.
// Figures stay figures.
class ExportedFormulasTest : public QObject
{
    Q_OBJECT

private slots:
    void typedTextStaysText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("separator");
        QTest::newRow("tab-separated") << "phones.txt" << 1 << "\t";
        QTest::newRow("comma-separated") << "phones.csv" << 2 << ",";
    }
    void typedTextStaysText()
    {
        QFETCH(QString, file);
        QFETCH(int, filter);
        QFETCH(QString, separator);
        OrgChartFixture fx;
        fx.exec(QStringLiteral("UPDATE [Employee] SET [Surname] = '=1+1', [Firstname] = 'Ann', [intextno] = "
                               "'@SUM(A1)', [portno] = '+44 7700 900000' WHERE [empid] = 1"));
        fx.exec(QStringLiteral(
            "UPDATE [Employee] SET [Surname] = '=HYPERLINK(\"http://x\";\"y\")', [Firstname] = "
            "'Bob', [intextno] = '-12', [portno] = '-2+3' WHERE [empid] = 2"));
        const QString path = fx.dir.filePath(file);
        CExportFileDlg::SetHook([path, filter](CExportFileDlg& dialog) {
            dialog.SetPathName(path);
            dialog.SetFilterIndex(filter);
            return int(IDOK);
        });
        CRepPhone view;
        view.ExportReportFile();
        CExportFileDlg::SetHook({});
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        for (const char* kept : {"\"'=1+1,Ann\"", "\"'@SUM(A1)\"", "\"'+44 7700 900000\"",
                                 "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\"),Bob\"", "\"'-2+3\""})
            QVERIFY2(text.contains(QLatin1String(kept)),
                     qPrintable(QLatin1String(kept) + QLatin1Char('\n') + text));
        // Nothing a spreadsheet reads as a formula starts a field.
        for (const QString& line : text.split(QLatin1Char('\n')))
            for (const QString& field : line.split(separator))
                QVERIFY2(field.isEmpty() || (!QStringLiteral("=+-@").contains(field.at(0)) &&
                                             !(field.startsWith(QLatin1Char('"')) &&
                                               QStringLiteral("=+@").contains(field.mid(1, 1)))),
                         qPrintable(line));
        // A plain number, even signed, stays a number.
        QVERIFY2(text.contains(QLatin1String("\"-12\"")), qPrintable(text));
        QVERIFY(fx.messages.isEmpty());
    }
};

PERSONNEL_TEST(ExportedFormulasTest)
#include "tst_ExportedFormulas.moc"
