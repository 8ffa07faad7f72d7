#pragma once

#include "KybApp.h"
#include "TestDatabase.h"

#include <memory>

// The application object a test starts from, its shared connection on a new database. For
// the test folders that link the application.
namespace TestApp {

inline std::unique_ptr<CKybApp> on(const QString& connect)
{
    auto app = std::make_unique<CKybApp>();
    app->SetDataSourceName(connect);
    return app;
}

// On a database with the program's schema and standard rows.
inline std::unique_ptr<CKybApp> withSchema()
{
    return on(TestDb::freshWithSchema());
}

} // namespace TestApp
