#pragma once

#include "DocTemplates.h"
#include "KybApp.h"
#include "MainFrame.h"
#include "ProfileSet.h"
#include "TestApp.h"

#include <memory>

// The program's windows on a test database: the application as user TU with a profile that
// restricts nothing, its main frame shown and every screen's template; the windows close
// when it goes.
struct TrainingWindows
{
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;

    explicit TrainingWindows(const QString& connect) : app(TestApp::on(connect))
    {
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        frame = std::make_unique<CMainFrame>(*app);
        frame->LoadFrame(128);
        RegisterDocTemplates(*app);
        frame->show();
    }
    ~TrainingWindows()
    {
        app->CloseAllDocuments(true);
        frame.reset();
    }
    TrainingWindows(const TrainingWindows&) = delete;
    TrainingWindows& operator=(const TrainingWindows&) = delete;
};
