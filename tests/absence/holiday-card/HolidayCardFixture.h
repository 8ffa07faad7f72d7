#pragma once

#include "ApplicationPrinter.h"
#include "ChildFrame.h"
#include "DocTemplate.h"
#include "EmployeeFixture.h"
#include "FrameworkControls.h"
#include "KybDoc.h"
#include "MDIFrameWnd.h"
#include "PrintInfo.h"
#include "Printable.h"
#include "ProfileSet.h"
#include "TestWait.h"

#include <QDir>
#include <QCoreApplication>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

// The holiday card's tests: a fresh database, a main frame whose views open through their
// templates, rows written as the screens would have stored them, and printed pages read
// back from a PDF.
struct HolidayCardFixture : EmployeeFixture
{
    std::unique_ptr<CMDIFrameWnd> main;
    QTemporaryDir dir;

    HolidayCardFixture()
    {
        RegisterFrameworkControls();
        main = std::make_unique<CMDIFrameWnd>();
        main->resize(1000, 700);
        main->show();
        // Until a test logs in another, a user who sees every employee.
        logIn(QStringLiteral("TU"), 0);
        addAccess(QStringLiteral("TU"), QStringLiteral("<<ALL>>"), QStringLiteral("<<ALL>>"));
    }
    ~HolidayCardFixture()
    {
        app->CloseAllDocuments(true);
        // The closed windows go now, while the connection their sets stand on is still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
    }

    template <class View> CDocTemplate* addTemplate(const char* viewClass)
    {
        auto* docTemplate = new CMultiDocTemplate(128, Factory<CKybDoc>(), Factory<CChildFrame>(), Factory<View>());
        app->AddDocTemplate(docTemplate);
        app->SetDocTemplate(QString::fromLatin1(viewClass), docTemplate);
        return docTemplate;
    }
    template <class View> View* activeView() const
    {
        CMDIChildWnd* frame = main->MDIGetActive();
        return frame ? dynamic_cast<View*>(frame->GetActiveView()) : nullptr;
    }

    static QString quoted(const QString& text)
    {
        return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
    static QString date(const char* day) { return QStringLiteral("#%1 00:00:00#").arg(QLatin1String(day)); }

    void employee(long empid, const QString& surname, const QString& profile, const QString& dept = QString(),
                  bool left = false, int secLevel = 0)
    {
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [HolProfile], [DeptCode], "
                            "[LocCode], [left], [SecLevel]) VALUES (%1, %2, 'Ann', %3, %4, '', %5, %6)")
                 .arg(empid)
                 .arg(quoted(surname), quoted(profile), quoted(dept), left ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                 .arg(secLevel));
    }
    void companyYear(const QString& profile, const QString& year, const char* start, const char* end)
    {
        // A company year's profile is a code of the profile list, as the program makes it.
        exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) SELECT %1 WHERE NOT EXISTS (SELECT * FROM "
                            "[vHolYearProfiles] WHERE [keyfield] = %1)")
                 .arg(quoted(profile)));
        exec(QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES (%1, %2, %3, %4)")
                 .arg(quoted(profile), quoted(year), date(start), date(end)));
    }
    void employeeYear(long empid, const QString& profile, const QString& year, double entitlement, double previous,
                      const QString& notes = QString(), const char* start = nullptr, const char* end = nullptr)
    {
        exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], [Open], "
                            "[Notes], [StartDate], [EndDate]) VALUES (%1, %2, %3, %4, %5, TRUE, %6, %7, %8)")
                 .arg(empid)
                 .arg(quoted(year))
                 .arg(entitlement)
                 .arg(previous)
                 .arg(quoted(profile), quoted(notes), start ? date(start) : QStringLiteral("NULL"),
                      end ? date(end) : QStringLiteral("NULL")));
    }
    void booking(long empid, const QString& profile, const QString& year, const char* start, const char* end,
                 double taken, const QString& note = QString())
    {
        exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], [Taken], [Nar]) "
                            "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                 .arg(empid)
                 .arg(quoted(profile), quoted(year), date(start), date(end))
                 .arg(taken)
                 .arg(quoted(note)));
    }

    // Makes initials the logged-in user with this security level.
    void logIn(const QString& initials, int level)
    {
        auto profile = std::make_shared<CProfileSet>();
        profile->m_nSecLevel = level;
        app->SetUserInitials(initials);
        app->SetUserProfile(profile);
    }
    void addAccess(const QString& initials, const QString& dept, const QString& loc)
    {
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES (%1, %2, %3)")
                 .arg(quoted(initials), quoted(dept), quoted(loc)));
    }

    // Prints the view's pages into a PDF as its preview draws them; the number of pages.
    int printToPdf(CPrintable* view, const QString& pdf)
    {
        QPrinter& printer = ApplicationPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        CPrintInfo info;
        info.m_bPreview = true;
        if (!view->OnPreparePrinting(&info))
            return -1;
        // On the job's own printer, as the preview draws: turned as the view asks.
        const int pages = view->PrintPages(*JobPrinter(info.m_turn), &info);
        view->EndPrintPreview(nullptr, &info); // as the preview window does when it closes
        return pages;
    }
    // The text of every page of a PDF, pages parted by form feeds.
    static QStringList pdfPages(const QString& pdf)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        process.waitForFinished(TestWait::kBoundMs);
        QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }
    // A picture of a PDF's first page for a person to look at, in build/screenshots.
    static void keepPicture(const QString& pdf, const QString& name)
    {
        const QString build = qEnvironmentVariable("PERSONNEL_BUILD_DIR");
        if (build.isEmpty())
            return;
        const QString shots = build + QStringLiteral("/screenshots");
        QDir().mkpath(shots);
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                       QStringLiteral("-singlefile"), pdf, shots + QLatin1Char('/') + name});
    }
};
