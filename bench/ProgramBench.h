#pragma once

// What the benchmarks of the whole program share besides the demo company: the program
// started as the start-up leaves it.

#include "BenchCompany.h"
#include "DocTemplates.h"
#include "MainFrame.h"

#include <stdexcept>

namespace ProgramBench {

// The program as the start-up leaves it for a user who sees everything: the application
// on the data source, the main frame shown with every screen's template.
inline void StartProgram(CKybApp& app, CMainFrame& frame, const QString& connect)
{
    app.SetDataSourceName(connect);
    RunAsAdministrator(app);
    if (!frame.LoadFrame(128))
        throw std::runtime_error("the main frame could not be made");
    RegisterDocTemplates(app);
    frame.show();
}

} // namespace ProgramBench
