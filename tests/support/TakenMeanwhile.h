#pragma once

#include "Database.h"
#include "DocumentMark.h"
#include "DocumentRow.h"
#include "WriteCheck.h"
#include "KybApp.h"
#include "OdbcStatement.h"

#include <memory>

// Another user opens a document between the program's look at its mark and its taking of
// it: at the first statement of the program's connection that would set the row's [InUse],
// he takes the mark through the program's own taking on a connection of his own, as user.
class TakenMeanwhile
{
public:
    TakenMeanwhile(CKybApp& app, CDatabase& mine, CDocumentRow row, const QString& user, const QString& connect)
    {
        s_app = &app;
        s_mine = &mine;
        s_user = user;
        s_other = std::make_unique<CDatabase>();
        s_other->OpenEx(connect);
        s_mark = std::make_unique<CDocumentMark>(std::move(row));
        OdbcStatement::SetObserver([](CDatabase& db, const QString& sql, const std::vector<QVariant>&) {
            const QString table = s_mark->Row().table().mid(1).chopped(1);
            if (&db != s_mine || s_mark->IsHeld() || !sql.startsWith(QLatin1String("UPDATE")) ||
                !sql.contains(table) || !sql.contains(QLatin1String("InUse")))
                return;
            const QString initials = s_app->GetUserInitials();
            s_app->SetUserInitials(s_user);
            s_mark->Take(*s_other);
            s_app->SetUserInitials(initials);
        });
    }
    ~TakenMeanwhile()
    {
        WriteCheck::Install();
        s_mark.reset();
        s_other.reset();
    }
    TakenMeanwhile(const TakenMeanwhile&) = delete;
    TakenMeanwhile& operator=(const TakenMeanwhile&) = delete;

    // Whether he took it.
    bool Took() const { return s_mark->IsHeld(); }

private:
    static inline CKybApp* s_app = nullptr;
    static inline CDatabase* s_mine = nullptr;
    static inline QString s_user;
    static inline std::unique_ptr<CDatabase> s_other;
    static inline std::unique_ptr<CDocumentMark> s_mark;
};
