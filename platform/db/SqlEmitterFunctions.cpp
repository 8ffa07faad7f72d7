#include "SqlEmitter.h"

#include "SqlRewriter.h"

// Access function calls in the engine's terms.

namespace {

// How an Access function is written for each engine.
enum class Fn
{
    Rename,
    IIf,
    Nz,
    IsNull,
    CStr,
    CDbl,
    Now,
    Date,
    Time,
    Count,
    Cast
};

struct FunctionInfo
{
    const char* name;
    Fn kind;
    const char* sqlite = nullptr; // new name for Rename; nullptr keeps the name as written
    const char* postgres = nullptr;
};

// Functions missing here are written as they stand: the SQLite extension and the functions
// the PostgreSQL schema creates supply them under their Access names.
const FunctionInfo kFunctions[] = {
    {"cast", Fn::Cast},
    {"cdbl", Fn::CDbl},
    {"count", Fn::Count},
    {"cstr", Fn::CStr},
    {"date", Fn::Date},
    {"fix", Fn::Rename, nullptr, "trunc"},
    {"format", Fn::Rename, "access_format", "access_format"},
    {"iif", Fn::IIf},
    {"int", Fn::Rename, nullptr, "floor"}, // PostgreSQL cannot call a function named int
    {"isnull", Fn::IsNull},
    {"left", Fn::Rename, "access_left", nullptr}, // SQLite cannot call left( or right(
    {"len", Fn::Rename, "length", "length"},
    {"mid", Fn::Rename, "substr", "substr"},
    {"now", Fn::Now},
    {"nz", Fn::Nz},
    {"right", Fn::Rename, "access_right", nullptr},
    {"sgn", Fn::Rename, nullptr, "sign"},
    {"time", Fn::Time},
};

// The ODBC scalar functions of {fn ...} that differ from the Access names.
const FunctionInfo kOdbcFunctions[] = {
    {"curdate", Fn::Date},
    {"curtime", Fn::Time},
    {"dayofmonth", Fn::Rename, "day", "day"},
    {"ifnull", Fn::Nz},
    {"substring", Fn::Rename, "substr", "substr"},
};

template <size_t N> const FunctionInfo* findIn(const FunctionInfo (&table)[N], QStringView name)
{
    for (const FunctionInfo& f : table)
        if (SqlTokenizer::equalsIgnoringCase(name, f.name))
            return &f;
    return nullptr;
}

} // namespace

int SqlEmitter::call(int nameIndex, int e, Level& lvl)
{
    Q_UNUSED(lvl);
    const bool pg = m_engine == SqlEngine::PostgreSQL;
    const QStringView fn = text(nameIndex);
    const int open = nextSig(nameIndex);
    const int close = m_tokens[static_cast<size_t>(open)].match;
    if (close <= open || close >= e) {
        raw(nameIndex, e);
        return e;
    }
    const FunctionInfo* info = m_odbcFunction ? findIn(kOdbcFunctions, fn) : nullptr;
    if (!info)
        info = findIn(kFunctions, fn);
    const std::vector<std::pair<int, int>> args = splitList(open + 1, close);
    auto arg = [&](size_t k) { level(args[k].first, args[k].second); };
    auto generic = [&](QStringView written) {
        m_out.append(written);
        raw(nameIndex + 1, open);
        m_out.append(u'(');
        level(open + 1, close);
        m_out.append(u')');
    };
    if (!info) {
        generic(fn);
        return close + 1;
    }
    switch (info->kind) {
    case Fn::Rename: {
        const char* renamed = pg ? info->postgres : info->sqlite;
        generic(renamed ? QString::fromLatin1(renamed) : fn.toString());
        break;
    }
    case Fn::IIf:
        if (args.size() != 3) {
            generic(fn);
            break;
        }
        m_out.append(u"CASE WHEN ");
        arg(0);
        m_out.append(u" THEN ");
        arg(1);
        m_out.append(u" ELSE ");
        arg(2);
        m_out.append(u" END");
        break;
    case Fn::Nz:
        if (args.size() == 2 || (args.size() == 1 && !pg)) {
            m_out.append(u"COALESCE(");
            arg(0);
            m_out.append(u", ");
            if (args.size() == 2)
                arg(1);
            else
                m_out.append(u"''");
            m_out.append(u')');
        } else {
            // One argument: zero or the empty text by the value's type, which only
            // PostgreSQL's overloads of nz can tell.
            generic(u"nz");
        }
        break;
    case Fn::IsNull:
        if (args.size() != 1) {
            generic(fn);
            break;
        }
        m_out.append(u'(');
        arg(0);
        m_out.append(u" IS NULL)");
        break;
    case Fn::CStr:
    case Fn::CDbl:
        if (args.size() != 1) {
            generic(fn);
            break;
        }
        m_out.append(u"CAST(");
        arg(0);
        m_out.append(info->kind == Fn::CStr ? u" AS TEXT)" : (pg ? u" AS DOUBLE PRECISION)" : u" AS REAL)"));
        break;
    case Fn::Now:
    case Fn::Date:
    case Fn::Time:
        if (!args.empty()) {
            generic(fn);
        } else if (!pg) {
            // The SQLite extension gives these three the stored form of the Access value.
            m_out.append(info->kind == Fn::Now ? u"now()" : info->kind == Fn::Date ? u"date()" : u"time()");
        } else {
            m_out.append(info->kind == Fn::Now    ? u"LOCALTIMESTAMP(0)"
                         : info->kind == Fn::Date ? u"CAST(CURRENT_DATE AS TIMESTAMP(0))"
                                                  : u"(TIMESTAMP '1899-12-30' + LOCALTIME(0))");
        }
        break;
    case Fn::Count: {
        // PostgreSQL counts in BIGINT, which the program's sets do not read as a number;
        // SQLite reports an INTEGER.
        const int after = nextSig(close);
        const bool window =
            isWord(after, QLatin1StringView("OVER")) || isWord(after, QLatin1StringView("FILTER"));
        if (pg && !window)
            m_out.append(u"CAST(");
        generic(fn);
        if (pg && !window)
            m_out.append(u" AS INTEGER)");
        break;
    }
    case Fn::Cast:
        m_out.append(fn);
        raw(nameIndex + 1, open);
        m_out.append(u'(');
        level(open + 1, close, true);
        m_out.append(u')');
        break;
    }
    return close + 1;
}
