#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class CDatabase;
class CKybApp;
class CMainFrame;
class QPushButton;
class QWidget;

// The walk over the program's windows the window tests share: each command of the menu that
// opens a window, the windows and dialogs it opens, every page of their sheets (each once
// shown), and the dialogs the windows' buttons that open further windows open. What each
// test checks is its own: `window` is called for every window and dialog as it is found,
// `page` for every page of a sheet as it is shown. A dialog is then cancelled (a chart's
// parameters confirmed, so that its chart window opens).
class WindowWalk
{
public:
    using Visit = std::function<void(QWidget* shown, const QString& at)>;

    WindowWalk(CMainFrame& frame, Visit window, Visit page);

    // Where the walk stands, at the head of every name it passes on.
    QString where;
    // Whether the opening buttons of every page are pressed as the page is shown, not only
    // those of the page a window opens on.
    bool PressPageButtons = false;

    // The commands of the menu and toolbar that open a window of the program, as data rows
    // named "id caption".
    static void AddCommandRows();
    // The command given, the windows it opened (their buttons pressed) and those they opened.
    // False when the command is greyed.
    bool Command(unsigned command);
    // Every window of the menu, one at a time, then the record windows opened from lists, each
    // on a record with rows on its pages (an employee with jobs and pay, a course with places,
    // one of its places, an applicant, a vacancy): after each, walkOpen walks the windows open
    // and closes them.
    void EveryWindow(CDatabase& db, const std::function<void()>& walkOpen);
    // The windows open now, their pages, and, when asked, the dialogs their opening buttons open.
    void OpenWindows(bool pressButtons);
    // The dialogs that appear, answered until the walk ends.
    void AnswerDialogs();
    void StopAnswering();
    // Every page of the sheets of a window, each once shown.
    void Sheets(QWidget* window, const QString& at);
    static void Settle();
    // The file, print, page setup and colour dialogs answered as cancelled (a file dialog
    // choosing nothing), while on.
    static void CancelOutsideDialogs(bool on);
    static bool OpensWindow(const QPushButton* button);

private:
    void answerModal();
    void pressOpeners(QWidget* host, const QString& at);

    CMainFrame& m_frame;
    Visit m_window;
    Visit m_page;
    // Each dialog is visited once per answering: it is marked with the answering's number, as
    // a dialog made where one freed before it lay is another dialog all the same.
    int m_answering = 0;
    QTimer m_modal;
};

// The program a walk drives, as a user with every right and every department ("TU") opens it
// on a fresh demonstration company of the employees given (more: rows of the test's own,
// added before the program opens): its main frame loaded and shown maximised, its windows
// registered. No frame when it could not be loaded.
struct WalkedProgram
{
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;
};
WalkedProgram OpenWalkedProgram(int employees, const std::function<void(CDatabase&)>& more = {});
