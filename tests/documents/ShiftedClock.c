/* A SQLite connection on a machine whose clock is off: loaded after the program's own
 * extension, it answers strftime('%s', 'now') with the time moved by the seconds in
 * PERSONNEL_TEST_CLOCK_SHIFT when the connection opened. Any other strftime with two
 * arguments is refused, so that a test never reads a wrong time unawares. */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define EXPORT __attribute__((visibility("default")))

static void shiftedStrftime(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const char* format = (const char*)sqlite3_value_text(argv[0]);
    const char* when = (const char*)sqlite3_value_text(argv[1]);
    (void)argc;
    if (!format || !when || strcmp(format, "%s") != 0 || strcmp(when, "now") != 0) {
        sqlite3_result_error(context, "the shifted clock answers strftime('%s', 'now') only", -1);
        return;
    }
    const intptr_t shift = (intptr_t)sqlite3_user_data(context);
    char text[32];
    sqlite3_snprintf(sizeof text, text, "%lld", (long long)time(NULL) + (long long)shift);
    sqlite3_result_text(context, text, -1, SQLITE_TRANSIENT);
}

EXPORT int sqlite3_extension_init(sqlite3* db, char** err, const sqlite3_api_routines* api)
{
    (void)err;
    SQLITE_EXTENSION_INIT2(api);
    const char* shift = getenv("PERSONNEL_TEST_CLOCK_SHIFT");
    return sqlite3_create_function(db, "strftime", 2, SQLITE_UTF8, (void*)(intptr_t)(shift ? atol(shift) : 0),
                                   shiftedStrftime, NULL, NULL);
}
