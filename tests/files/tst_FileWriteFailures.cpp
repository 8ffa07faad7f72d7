#include "BaseView.h"
#include "ExportFileDlg.h"
#include "FullDevice.h"
#include "MessageBox.h"
#include "OrgChartFixture.h"
#include "PayrollExportRun.h"
#include "PayrollFixture.h"
#include "RepOrgPlus.h"
#include "RepPostOrg.h"
#include "TestMain.h"

#include <QDir>
#include <QTest>

#include <cerrno>
#include <cstring>

// Every file the program writes under a name the user chose, pointed where it cannot be
// written: a full device, and a folder that cannot be (a path under a plain file). Each
// writer says it failed, with the system's reason, never that it is done; the device stays
// a device and no file is left under the name.
class FileWriteFailuresTest : public QObject
{
    Q_OBJECT

    using Writer = std::function<QString(OrgChartFixture&, const QString& path)>;

    static QString boxes(OrgChartFixture& fx) { return fx.messages.join(QStringLiteral("\n---\n")); }

    static QString saveChart(OrgChartFixture& fx, const QString& path, bool pdf)
    {
        fx.path = path;
        CChartParameters values;
        values.reportDate = ChartFixture::kReportDate;
        values.deptCode = values.locCode = QStringLiteral("<<ALL>>");
        CChartView* chart = fx.openChart("CChartGenderMixView", 32872, 305, values);
        if (!chart)
            return QStringLiteral("no chart");
        chart->m_Graph.GetHandle()->SaveAs(pdf);
        return boxes(fx);
    }

    static QMap<QString, Writer> writers()
    {
        return {
            {QStringLiteral("report export"),
             [](OrgChartFixture& fx, const QString& path) {
                 CExportFileDlg::SetHook([path](CExportFileDlg& dialog) {
                     dialog.SetPathName(path);
                     return IDOK;
                 });
                 auto* view = fx.openView<CBaseView>("CRepPhone", 32794);
                 if (!view)
                     return QStringLiteral("no view");
                 view->ExportReportFile();
                 CExportFileDlg::SetHook({});
                 return boxes(fx);
             }},
            {QStringLiteral("employee organisation chart"),
             [](OrgChartFixture& fx, const QString& path) {
                 fx.path = path;
                 auto* view = fx.openView<CRepOrgPlus>("CRepOrgPlus", 32850);
                 if (!view)
                     return QStringLiteral("no view");
                 view->OnExport();
                 return boxes(fx);
             }},
            {QStringLiteral("post organisation chart"),
             [](OrgChartFixture& fx, const QString& path) {
                 fx.path = path;
                 auto* view = fx.openView<CRepPostOrg>("CRepPostOrg", 32911);
                 if (!view)
                     return QStringLiteral("no view");
                 view->CheckDlgButton(CRepPostOrg::IDC_EMPLOYEE_NAMES, true);
                 view->OnExport();
                 return boxes(fx);
             }},
            {QStringLiteral("chart picture"),
             [](OrgChartFixture& fx, const QString& path) { return saveChart(fx, path, false); }},
            {QStringLiteral("chart PDF"), [](OrgChartFixture& fx, const QString& path) { return saveChart(fx, path, true); }},
            {QStringLiteral("payroll file"),
             [](OrgChartFixture& fx, const QString& path) {
                 PayrollFixture pay(fx.app->GetDatabase(false));
                 pay.employee(20, QStringLiteral("Payne"), QStringLiteral("P20"));
                 pay.pay(20, "2000-01-01", nullptr, 1000);
                 pay.profile(QStringLiteral("Monthly Pay"), QStringLiteral("Monthly"),
                             {QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [Employee].[Surname] 2")});
                 PayrollExportCriteria criteria;
                 criteria.profile = QStringLiteral("Monthly Pay");
                 criteria.path = path;
                 CPayrollExportRun run(criteria);
                 return run.Export(*fx.app->GetDatabase(false)) ? QStringLiteral("exported") : run.Error();
             }},
        };
    }

private slots:
    void eachWriterReportsAFailedWrite_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("full");
        for (const QString& writer : writers().keys()) {
            QTest::newRow(qPrintable(writer + QStringLiteral(", full device"))) << writer << true;
            QTest::newRow(qPrintable(writer + QStringLiteral(", no such folder"))) << writer << false;
        }
    }
    void eachWriterReportsAFailedWrite()
    {
        QFETCH(QString, writer);
        QFETCH(bool, full);
        OrgChartFixture fx;
        QFile plain(fx.dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString path = full ? FullDevice(fx.dir.path()) : plain.fileName() + QStringLiteral("/out.txt");
        const QString reason = QString::fromLocal8Bit(std::strerror(full ? ENOSPC : ENOTDIR));

        const QString told = writers().value(writer)(fx, path);
        QVERIFY2(told.contains(reason), qPrintable(told));
        QVERIFY2(told.contains(QDir::toNativeSeparators(path)), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("complete")), qPrintable(told));
        if (full)
            QVERIFY(IsCharacterDevice(path));
        // Nothing of the writing is left beside the name either.
        QCOMPARE(QDir(fx.dir.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
                 full && path.startsWith(fx.dir.path()) ? QStringList({QStringLiteral("full"), QStringLiteral("plain")})
                                                        : QStringList{QStringLiteral("plain")});
    }
};

PERSONNEL_TEST(FileWriteFailuresTest)
#include "tst_FileWriteFailures.moc"
