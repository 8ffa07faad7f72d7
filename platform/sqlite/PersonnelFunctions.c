#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <ctype.h>
#include <string.h>

static void ucaseFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const unsigned char* in = sqlite3_value_text(argv[0]);
    int n = sqlite3_value_bytes(argv[0]);
    char* out = sqlite3_malloc(n + 1);
    if (!out) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = (char)toupper(in[i]);
    out[n] = 0;
    sqlite3_result_text(ctx, out, n, sqlite3_free);
}

__attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char** err,
                                                                  const sqlite3_api_routines* api)
{
    (void)err;
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_create_function(db, "ucase", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, 0, ucaseFunc, 0, 0);
}

__attribute__((visibility("default"))) int sqlite3_personnelsqlite_init(sqlite3* db, char** err,
                                                                        const sqlite3_api_routines* api)
{
    return sqlite3_extension_init(db, err, api);
}
