-- The Access functions the program's SQL calls, for PostgreSQL. Plain PostgreSQL, run as it
-- stands (never through the SQL rewriter) when a database is created.
-- Statements are separated by a line holding only ";;".
-- Every statement can run again: functions are replaced, operators created once.
--
-- They behave as the SQLite extension (platform/sqlite/PersonnelFunctions.c) does; change
-- both together. Dates are TIMESTAMP(0); text holding a date reads yyyy-mm-dd or, as the
-- program shows dates, dd/mm/yyyy; a number is an Access date serial (days since
-- 30 December 1899). A value that is not a date gives NULL.
-- The rewriter writes some Access functions in PostgreSQL's own terms instead (IIf, Nz
-- with two arguments, Len, Mid, Left, Right, Int, Fix, Sgn, CStr, CDbl, Now, Date, Time).

CREATE OR REPLACE FUNCTION ucase(s text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT upper(s) $$
;;
CREATE OR REPLACE FUNCTION lcase(s text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT lower(s) $$
;;
-- Nz with one argument: zero for a number, the empty text for text.
CREATE OR REPLACE FUNCTION nz(v text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(v, '') $$
;;
CREATE OR REPLACE FUNCTION nz(v integer) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(v, 0) $$
;;
CREATE OR REPLACE FUNCTION nz(v bigint) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(v, 0) $$
;;
CREATE OR REPLACE FUNCTION nz(v double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(v, 0) $$
;;
CREATE OR REPLACE FUNCTION nz(v numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(v, 0) $$
;;
CREATE OR REPLACE FUNCTION nz(v boolean) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(v, false) $$
;;
CREATE OR REPLACE FUNCTION nz(v timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(v, timestamp '1899-12-30') $$
;;
CREATE OR REPLACE FUNCTION space(n integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT repeat(' ', n) $$
;;
-- InStr([start,] text, sought[, compare]): position from 1, 0 when absent; without regard
-- to case unless compare is 0.
CREATE OR REPLACE FUNCTION instr(start integer, s text, sought text, compare integer DEFAULT 1) RETURNS integer
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    found integer;
BEGIN
    IF start IS NULL OR s IS NULL OR sought IS NULL THEN
        RETURN NULL;
    END IF;
    IF start < 1 THEN
        RAISE EXCEPTION 'Invalid procedure call or argument';
    END IF;
    IF start > length(s) + 1 THEN
        RETURN 0;
    END IF;
    IF sought = '' THEN
        RETURN start;
    END IF;
    IF compare IS DISTINCT FROM 0 THEN
        found := strpos(lower(substr(s, start)), lower(sought));
    ELSE
        found := strpos(substr(s, start), sought);
    END IF;
    RETURN CASE WHEN found = 0 THEN 0 ELSE found + start - 1 END;
END
$$
;;
CREATE OR REPLACE FUNCTION instr(s text, sought text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT instr(1, s, sought) $$
;;
-- A number as Access writes it: integers without a fraction, others to 15 significant digits.
CREATE OR REPLACE FUNCTION access_number_text(x double precision) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT CASE
    WHEN x = trunc(x) AND abs(x) < 1e15 THEN trunc(x)::bigint::text
    ELSE rtrim(rtrim(round(x::numeric, greatest(0, 14 - floor(log(abs(x)))::integer))::text, '0'), '.')
END
$$
;;
-- Val: the number at the start of the text, blanks ignored; 0 when there is none.
CREATE OR REPLACE FUNCTION val(s text) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT coalesce(translate(m[1], 'dD', 'ee')::double precision, 0)
FROM (SELECT regexp_match(regexp_replace(s, '[ \t\r\n]', '', 'g'),
                          '^([+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eEdD][+-]?[0-9]+)?)') AS m) AS parts
$$
;;
CREATE OR REPLACE FUNCTION val(x double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT x $$
;;
CREATE OR REPLACE FUNCTION str(x double precision) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT CASE WHEN x >= 0 THEN ' ' ELSE '' END || access_number_text(x)
$$
;;
-- CInt and CLng round half to even, as Access does.
CREATE OR REPLACE FUNCTION cint(x double precision) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT (CASE WHEN abs(x - trunc(x)) = 0.5 THEN 2 * round(x / 2) ELSE round(x) END)::integer
$$
;;
CREATE OR REPLACE FUNCTION clng(x double precision) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT cint(x) $$
;;
CREATE OR REPLACE FUNCTION round(x double precision, places integer) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT round(x::numeric, places)::double precision $$
;;
-- ---- dates ---------------------------------------------------------------------------

-- yyyy-mm-dd, yyyy/mm/dd or dd/mm/yyyy, then an optional time hh:mm[:ss[.fff]] [AM|PM];
-- or a time alone (on 30 December 1899). NULL when the text is not such a date.
CREATE OR REPLACE FUNCTION access_parse_date(s text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    d text[];
    t text[];
    rest text := s;
    y integer := 1899;
    mo integer := 12;
    dy integer := 30;
    h integer := 0;
    mi integer := 0;
    sec integer := 0;
BEGIN
    d := regexp_match(s, '^ *([0-9]{1,5})([-/.])([0-9]{1,2})\2([0-9]{1,5})[ T]*(.*)$');
    IF d IS NOT NULL THEN
        IF length(d[1]) >= 3 THEN
            y := d[1]::integer;
            mo := d[3]::integer;
            dy := d[4]::integer;
        ELSE
            dy := d[1]::integer;
            mo := d[3]::integer;
            y := d[4]::integer;
            IF length(d[4]) <= 2 THEN
                y := y + CASE WHEN y < 30 THEN 2000 ELSE 1900 END;
            END IF;
        END IF;
        rest := d[5];
    END IF;
    IF d IS NULL OR rest <> '' THEN
        t := regexp_match(rest, '^ *([0-9]{1,2}):([0-9]{1,2})(:([0-9]{1,2})([.][0-9]*)?)? *([AaPp][Mm]?)? *$');
        IF t IS NULL THEN
            RETURN NULL;
        END IF;
        h := t[1]::integer;
        mi := t[2]::integer;
        sec := coalesce(t[4]::integer, 0);
        IF t[6] IS NOT NULL THEN
            IF h < 1 OR h > 12 THEN
                RETURN NULL;
            END IF;
            h := h % 12 + CASE WHEN lower(left(t[6], 1)) = 'p' THEN 12 ELSE 0 END;
        END IF;
    END IF;
    IF y < 100 OR y > 9999 OR mo < 1 OR mo > 12 OR dy < 1 OR h > 23 OR mi > 59 OR sec > 59 THEN
        RETURN NULL;
    END IF;
    IF dy > extract(day FROM make_date(y, mo, 1) + interval '1 month - 1 day') THEN
        RETURN NULL;
    END IF;
    RETURN make_timestamp(y, mo, dy, h, mi, sec);
END
$$
;;
CREATE OR REPLACE FUNCTION access_serial(ts timestamp) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT CASE WHEN whole >= 0 THEN whole + fraction ELSE whole - fraction END
FROM (SELECT (ts::date - date '1899-12-30')::double precision AS whole,
             extract(epoch FROM ts::time)::double precision / 86400 AS fraction) AS parts
$$
;;
CREATE OR REPLACE FUNCTION access_from_serial(x double precision) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT CASE WHEN extract(year FROM ts) BETWEEN 100 AND 9999 THEN ts END
FROM (SELECT timestamp '1899-12-30' + trunc(x) * interval '1 day'
             + least(round(abs(x - trunc(x)) * 86400), 86399) * interval '1 second' AS ts) AS parts
$$
;;
CREATE OR REPLACE FUNCTION cdate(v timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT date_trunc('second', v) $$
;;
CREATE OR REPLACE FUNCTION cdate(v text) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT access_parse_date(v) $$
;;
CREATE OR REPLACE FUNCTION cdate(v double precision) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT access_from_serial(v) $$
;;
CREATE OR REPLACE FUNCTION datevalue(v timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT date_trunc('day', v) $$
;;
CREATE OR REPLACE FUNCTION datevalue(v text) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT date_trunc('day', access_parse_date(v)) $$
;;
CREATE OR REPLACE FUNCTION datevalue(v double precision) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT date_trunc('day', access_from_serial(v)) $$
;;
-- Weekday from 1, counting from first_day (1 Sunday ... 7 Saturday).
CREATE OR REPLACE FUNCTION weekday(v timestamp, first_day integer DEFAULT 1) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT ((extract(dow FROM v)::integer
         - (CASE WHEN first_day BETWEEN 1 AND 7 THEN first_day ELSE 1 END - 1) + 7) % 7) + 1
$$
;;
CREATE OR REPLACE FUNCTION access_week_of_year(v timestamp, first_day integer) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT ((v::date - date_trunc('year', v)::date) + weekday(date_trunc('year', v)::timestamp, first_day) - 1) / 7 + 1
$$
;;
CREATE OR REPLACE FUNCTION datepart(what text, v timestamp, first_day integer DEFAULT 1) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE lower(what)
    WHEN 'yyyy' THEN extract(year FROM v)::integer
    WHEN 'q' THEN extract(quarter FROM v)::integer
    WHEN 'm' THEN extract(month FROM v)::integer
    WHEN 'y' THEN extract(doy FROM v)::integer
    WHEN 'd' THEN extract(day FROM v)::integer
    WHEN 'w' THEN weekday(v, first_day)
    WHEN 'ww' THEN access_week_of_year(v, first_day)
    WHEN 'h' THEN extract(hour FROM v)::integer
    WHEN 'n' THEN extract(minute FROM v)::integer
    WHEN 's' THEN floor(extract(second FROM v))::integer
END
$$
;;
CREATE OR REPLACE FUNCTION datepart(what text, v text, first_day integer DEFAULT 1) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT datepart(what, access_parse_date(v), first_day) $$
;;
CREATE OR REPLACE FUNCTION datepart(what text, v double precision, first_day integer DEFAULT 1) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT datepart(what, access_from_serial(v), first_day) $$
;;
CREATE OR REPLACE FUNCTION weekday(v text, first_day integer DEFAULT 1) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT weekday(access_parse_date(v), first_day) $$
;;
CREATE OR REPLACE FUNCTION weekday(v double precision, first_day integer DEFAULT 1) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT weekday(access_from_serial(v), first_day) $$
;;
CREATE OR REPLACE FUNCTION year(v timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('yyyy', v) $$
;;
CREATE OR REPLACE FUNCTION year(v text) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('yyyy', v) $$
;;
CREATE OR REPLACE FUNCTION year(v double precision) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('yyyy', v) $$
;;
CREATE OR REPLACE FUNCTION month(v timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('m', v) $$
;;
CREATE OR REPLACE FUNCTION month(v text) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('m', v) $$
;;
CREATE OR REPLACE FUNCTION month(v double precision) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('m', v) $$
;;
CREATE OR REPLACE FUNCTION day(v timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('d', v) $$
;;
CREATE OR REPLACE FUNCTION day(v text) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('d', v) $$
;;
CREATE OR REPLACE FUNCTION day(v double precision) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('d', v) $$
;;
CREATE OR REPLACE FUNCTION hour(v timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('h', v) $$
;;
CREATE OR REPLACE FUNCTION hour(v text) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('h', v) $$
;;
CREATE OR REPLACE FUNCTION hour(v double precision) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('h', v) $$
;;
CREATE OR REPLACE FUNCTION minute(v timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('n', v) $$
;;
CREATE OR REPLACE FUNCTION minute(v text) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('n', v) $$
;;
CREATE OR REPLACE FUNCTION minute(v double precision) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('n', v) $$
;;
CREATE OR REPLACE FUNCTION second(v timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('s', v) $$
;;
CREATE OR REPLACE FUNCTION second(v text) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('s', v) $$
;;
CREATE OR REPLACE FUNCTION second(v double precision) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT datepart('s', v) $$
;;
-- DateAdd rounds the number to a whole one; months keep the day where the month has it
-- and take the month's last day where it has not.
CREATE OR REPLACE FUNCTION dateadd(what text, amount double precision, v timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN extract(year FROM r) BETWEEN 100 AND 9999 THEN r END
FROM (SELECT CASE lower(what)
                 WHEN 'yyyy' THEN v + k * interval '1 year'
                 WHEN 'q' THEN v + 3 * k * interval '1 month'
                 WHEN 'm' THEN v + k * interval '1 month'
                 WHEN 'y' THEN v + k * interval '1 day'
                 WHEN 'd' THEN v + k * interval '1 day'
                 WHEN 'w' THEN v + k * interval '1 day'
                 WHEN 'ww' THEN v + 7 * k * interval '1 day'
                 WHEN 'h' THEN v + k * interval '1 hour'
                 WHEN 'n' THEN v + k * interval '1 minute'
                 WHEN 's' THEN v + k * interval '1 second'
             END AS r
      FROM (SELECT CASE WHEN amount >= 0 THEN floor(amount + 0.5) ELSE ceil(amount - 0.5) END AS k) AS n) AS parts
$$
;;
CREATE OR REPLACE FUNCTION dateadd(what text, amount double precision, v text) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT dateadd(what, amount, access_parse_date(v)) $$
;;
CREATE OR REPLACE FUNCTION dateadd(what text, amount double precision, v double precision) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT dateadd(what, amount, access_from_serial(v)) $$
;;
-- DateDiff counts the boundaries crossed: years, quarters, months and days by the
-- calendar, weeks by their first day, hours and minutes by the clock.
CREATE OR REPLACE FUNCTION datediff(what text, a timestamp, b timestamp, first_day integer DEFAULT 1) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE lower(what)
    WHEN 'yyyy' THEN (extract(year FROM b) - extract(year FROM a))::integer
    WHEN 'q' THEN ((extract(year FROM b) * 4 + extract(quarter FROM b))
                   - (extract(year FROM a) * 4 + extract(quarter FROM a)))::integer
    WHEN 'm' THEN ((extract(year FROM b) * 12 + extract(month FROM b))
                   - (extract(year FROM a) * 12 + extract(month FROM a)))::integer
    WHEN 'y' THEN b::date - a::date
    WHEN 'd' THEN b::date - a::date
    WHEN 'w' THEN (b::date - a::date) / 7
    WHEN 'ww' THEN ((b::date - (weekday(b, first_day) - 1)) - (a::date - (weekday(a, first_day) - 1))) / 7
    WHEN 'h' THEN (floor(extract(epoch FROM b) / 3600) - floor(extract(epoch FROM a) / 3600))::integer
    WHEN 'n' THEN (floor(extract(epoch FROM b) / 60) - floor(extract(epoch FROM a) / 60))::integer
    WHEN 's' THEN (extract(epoch FROM b) - extract(epoch FROM a))::integer
END
$$
;;
CREATE OR REPLACE FUNCTION datediff(what text, a text, b text, first_day integer DEFAULT 1) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT datediff(what, access_parse_date(a), access_parse_date(b), first_day)
$$
;;
CREATE OR REPLACE FUNCTION datediff(what text, a double precision, b double precision, first_day integer DEFAULT 1)
RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT datediff(what, access_from_serial(a), access_from_serial(b), first_day)
$$
;;
-- Access rounds a number that stands for a whole one half away from zero.
CREATE OR REPLACE FUNCTION access_whole(x double precision) RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT (CASE WHEN x >= 0 THEN floor(x + 0.5) ELSE ceil(x - 0.5) END)::bigint
$$
;;
-- Months and days beyond their range carry over; a two-digit year is 1930 to 2029.
CREATE OR REPLACE FUNCTION dateserial(y double precision, m double precision, d double precision) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    yy bigint := access_whole(y);
    mm bigint := access_whole(m);
    carry bigint;
BEGIN
    IF yy BETWEEN 0 AND 99 THEN
        yy := yy + CASE WHEN yy < 30 THEN 2000 ELSE 1900 END;
    END IF;
    carry := floor((mm - 1) / 12.0);
    yy := yy + carry;
    mm := mm - 1 - carry * 12 + 1;
    IF yy < 100 OR yy > 9999 THEN
        RETURN NULL;
    END IF;
    RETURN (make_date(yy::integer, mm::integer, 1) + (access_whole(d) - 1)::integer)::timestamp;
END
$$
;;
CREATE OR REPLACE FUNCTION timeserial(h double precision, m double precision, s double precision) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT timestamp '1899-12-30'
       + (access_whole(h) * 3600 + access_whole(m) * 60 + access_whole(s)) * interval '1 second'
$$
;;
-- ---- Format --------------------------------------------------------------------------

CREATE OR REPLACE FUNCTION access_general_date(v timestamp) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT CASE
    WHEN v::date = date '1899-12-30' AND v::time <> time '00:00' THEN to_char(v, 'HH24:MI:SS')
    WHEN v::time = time '00:00' THEN to_char(v, 'DD/MM/YYYY')
    ELSE to_char(v, 'DD/MM/YYYY HH24:MI:SS')
END
$$
;;
-- The next date letter of a format after position p, past quoted text; '' when none.
CREATE OR REPLACE FUNCTION access_next_date_letter(f text, p integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    i integer := p;
    c text;
    q integer;
BEGIN
    WHILE i <= length(f) LOOP
        c := lower(substr(f, i, 1));
        IF c = '"' THEN
            q := strpos(substr(f, i + 1), '"');
            IF q = 0 THEN
                RETURN '';
            END IF;
            i := i + q + 1;
            CONTINUE;
        END IF;
        IF c IN ('d', 'm', 'y', 'h', 'n', 's', 'w', 'q') THEN
            RETURN c;
        END IF;
        i := i + 1;
    END LOOP;
    RETURN '';
END
$$
;;
CREATE OR REPLACE FUNCTION access_format_date(v timestamp, fmt text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    f text := fmt;
    result text := '';
    p integer := 1;
    n integer;
    c text;
    l text;
    run integer;
    q integer;
    k integer;
    y integer := extract(year FROM v)::integer;
    mo integer := extract(month FROM v)::integer;
    dy integer := extract(day FROM v)::integer;
    hh integer := extract(hour FROM v)::integer;
    mi integer := extract(minute FROM v)::integer;
    ss integer := floor(extract(second FROM v))::integer;
    dow integer := extract(dow FROM v)::integer;
    twelve boolean;
    after_hour boolean := false;
    months constant text[] := ARRAY['January', 'February', 'March', 'April', 'May', 'June', 'July',
                                    'August', 'September', 'October', 'November', 'December'];
    days constant text[] := ARRAY['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'];
BEGIN
    IF v IS NULL OR f IS NULL THEN
        RETURN NULL;
    END IF;
    CASE lower(f)
        WHEN 'general date' THEN RETURN access_general_date(v);
        WHEN 'long date' THEN f := 'd mmmm yyyy';
        WHEN 'medium date' THEN f := 'dd-mmm-yy';
        WHEN 'short date' THEN f := 'dd/mm/yyyy';
        WHEN 'long time' THEN f := 'hh:nn:ss';
        WHEN 'medium time' THEN f := 'hh:nn AM/PM';
        WHEN 'short time' THEN f := 'hh:nn';
        ELSE NULL;
    END CASE;
    n := length(f);
    twelve := f ~* '(am/pm|a/p|ampm)';
    WHILE p <= n LOOP
        c := substr(f, p, 1);
        l := lower(c);
        IF c = '"' THEN
            q := strpos(substr(f, p + 1), '"');
            IF q = 0 THEN
                result := result || substr(f, p + 1);
                EXIT;
            END IF;
            result := result || substr(f, p + 1, q - 1);
            p := p + q + 1;
            CONTINUE;
        END IF;
        IF c = '\' AND p < n THEN
            result := result || substr(f, p + 1, 1);
            p := p + 2;
            CONTINUE;
        END IF;
        IF l = 'a' AND (lower(substr(f, p, 5)) = 'am/pm' OR lower(substr(f, p, 3)) = 'a/p'
                        OR lower(substr(f, p, 4)) = 'ampm') THEN
            k := CASE WHEN lower(substr(f, p, 5)) = 'am/pm' THEN 5
                      WHEN lower(substr(f, p, 4)) = 'ampm' THEN 4 ELSE 3 END;
            result := result || left(CASE WHEN hh < 12 THEN CASE WHEN c = 'a' THEN 'am' ELSE 'AM' END
                                          ELSE CASE WHEN c = 'a' THEN 'pm' ELSE 'PM' END END,
                                     CASE WHEN k = 3 THEN 1 ELSE 2 END);
            p := p + k;
            CONTINUE;
        END IF;
        run := 0;
        IF l BETWEEN 'a' AND 'z' THEN
            run := 1;
            WHILE p + run <= n AND lower(substr(f, p + run, 1)) = l LOOP
                run := run + 1;
            END LOOP;
        END IF;
        IF run > 0 AND l = 'y' THEN
            result := result || CASE run WHEN 1 THEN extract(doy FROM v)::integer::text
                                         WHEN 2 THEN lpad((y % 100)::text, 2, '0')
                                         ELSE lpad(y::text, 4, '0') END;
            after_hour := false;
        ELSIF run > 0 AND l = 'q' THEN
            result := result || ((mo - 1) / 3 + 1)::text;
        ELSIF run > 0 AND l = 'm' THEN
            IF run <= 2 AND (after_hour OR access_next_date_letter(f, p + run) = 's') THEN
                result := result || CASE WHEN run = 1 THEN mi::text ELSE lpad(mi::text, 2, '0') END;
            ELSIF run <= 2 THEN
                result := result || CASE WHEN run = 1 THEN mo::text ELSE lpad(mo::text, 2, '0') END;
            ELSIF run = 3 THEN
                result := result || left(months[mo], 3);
            ELSE
                result := result || months[mo];
            END IF;
            after_hour := false;
        ELSIF run > 0 AND l = 'd' THEN
            result := result || CASE WHEN run = 1 THEN dy::text
                                     WHEN run = 2 THEN lpad(dy::text, 2, '0')
                                     WHEN run = 3 THEN left(days[dow + 1], 3)
                                     WHEN run = 4 THEN days[dow + 1]
                                     WHEN run = 5 THEN access_format_date(v, 'dd/mm/yyyy')
                                     ELSE access_format_date(v, 'd mmmm yyyy') END;
            after_hour := false;
        ELSIF run > 0 AND l = 'w' THEN
            result := result || CASE WHEN run = 1 THEN weekday(v, 1) ELSE access_week_of_year(v, 1) END::text;
        ELSIF run > 0 AND l = 'h' THEN
            k := CASE WHEN twelve THEN CASE WHEN hh % 12 = 0 THEN 12 ELSE hh % 12 END ELSE hh END;
            result := result || CASE WHEN run = 1 THEN k::text ELSE lpad(k::text, 2, '0') END;
            after_hour := true;
        ELSIF run > 0 AND l = 'n' THEN
            result := result || CASE WHEN run = 1 THEN mi::text ELSE lpad(mi::text, 2, '0') END;
            after_hour := false;
        ELSIF run > 0 AND l = 's' THEN
            result := result || CASE WHEN run = 1 THEN ss::text ELSE lpad(ss::text, 2, '0') END;
            after_hour := false;
        ELSIF run > 0 AND l = 'c' THEN
            result := result || access_general_date(v);
        ELSE
            result := result || c;
            p := p + 1;
            CONTINUE;
        END IF;
        p := p + run;
    END LOOP;
    RETURN result;
END
$$
;;
-- Literal text of a number format: quotes and backslashes removed.
CREATE OR REPLACE FUNCTION access_format_literal(s text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT regexp_replace(regexp_replace(s, '"([^"]*)"', '\1', 'g'), '\\(.)', '\1', 'g')
$$
;;
-- Formats with 0 # . , % placeholders, and the named number formats.
CREATE OR REPLACE FUNCTION access_is_number_format(f text) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT lower(f) IN ('general number', 'currency', 'fixed', 'standard', 'percent', 'scientific',
                    'yes/no', 'true/false', 'on/off')
       OR (plain ~ '[0#]' AND plain !~* '[dmyhnswq]')
FROM (SELECT regexp_replace(regexp_replace(f, '"[^"]*"', '', 'g'), '\\.', '', 'g') AS plain) AS parts
$$
;;
CREATE OR REPLACE FUNCTION access_format_number(x double precision, fmt text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    f text := fmt;
    sections text[] := ARRAY[]::text[];
    start integer := 1;
    i integer := 1;
    q integer;
    c text;
    s text;
    negative boolean := x < 0;
    percent boolean := false;
    int_zeros integer := 0;
    dec_zeros integer := 0;
    dec_all integer := 0;
    grouping boolean := false;
    in_decimals boolean := false;
    first_pos integer := 0;
    last_pos integer := 0;
    digits text;
    whole text;
    fraction text;
    nonzero boolean;
    result text := '';
BEGIN
    IF x IS NULL OR f IS NULL THEN
        RETURN NULL;
    END IF;
    CASE lower(f)
        WHEN 'general number' THEN RETURN access_number_text(x);
        WHEN 'yes/no' THEN RETURN CASE WHEN x <> 0 THEN 'Yes' ELSE 'No' END;
        WHEN 'true/false' THEN RETURN CASE WHEN x <> 0 THEN 'True' ELSE 'False' END;
        WHEN 'on/off' THEN RETURN CASE WHEN x <> 0 THEN 'On' ELSE 'Off' END;
        WHEN 'scientific' THEN RETURN upper(to_char(x, 'FM9.99EEEE'));
        WHEN 'currency' THEN f := '£#,##0.00';
        WHEN 'fixed' THEN f := '0.00';
        WHEN 'standard' THEN f := '#,##0.00';
        WHEN 'percent' THEN f := '0.00%';
        ELSE NULL;
    END CASE;
    -- Sections: positive;negative;zero.
    WHILE i <= length(f) AND coalesce(array_length(sections, 1), 0) < 2 LOOP
        c := substr(f, i, 1);
        IF c = '"' THEN
            q := strpos(substr(f, i + 1), '"');
            EXIT WHEN q = 0;
            i := i + q;
        ELSIF c = ';' THEN
            sections := sections || substr(f, start, i - start);
            start := i + 1;
        END IF;
        i := i + 1;
    END LOOP;
    sections := sections || substr(f, start);
    s := sections[1];
    IF x < 0 AND array_length(sections, 1) >= 2 AND sections[2] <> '' THEN
        s := sections[2];
        negative := false;
    ELSIF x = 0 AND array_length(sections, 1) >= 3 AND sections[3] <> '' THEN
        s := sections[3];
    END IF;
    x := abs(x);
    i := 1;
    WHILE i <= length(s) LOOP
        c := substr(s, i, 1);
        IF c = '"' THEN
            q := strpos(substr(s, i + 1), '"');
            EXIT WHEN q = 0;
            i := i + q;
        ELSIF c = '\' THEN
            i := i + 1;
        ELSIF c = '%' THEN
            percent := true;
        ELSIF c IN ('0', '#', '.') OR (c = ',' AND NOT in_decimals) THEN
            IF first_pos = 0 THEN
                first_pos := i;
            END IF;
            last_pos := i;
            IF c = '.' THEN
                in_decimals := true;
            ELSIF c = ',' THEN
                grouping := true;
            ELSIF in_decimals THEN
                dec_all := dec_all + 1;
                dec_zeros := dec_zeros + CASE WHEN c = '0' THEN 1 ELSE 0 END;
            ELSE
                int_zeros := int_zeros + CASE WHEN c = '0' THEN 1 ELSE 0 END;
            END IF;
        END IF;
        i := i + 1;
    END LOOP;
    IF percent THEN
        x := x * 100;
    END IF;
    IF first_pos = 0 THEN
        RETURN access_format_literal(s);
    END IF;
    digits := round(x::numeric, dec_all)::text;
    nonzero := digits ~ '[1-9]';
    whole := split_part(digits, '.', 1);
    fraction := CASE WHEN strpos(digits, '.') > 0 THEN split_part(digits, '.', 2) END;
    WHILE fraction IS NOT NULL AND length(fraction) > dec_zeros AND right(fraction, 1) = '0' LOOP
        fraction := left(fraction, -1);
    END LOOP;
    IF whole = '0' AND int_zeros = 0 THEN
        whole := '';
    END IF;
    IF negative AND nonzero THEN
        result := '-';
    END IF;
    result := result || access_format_literal(substr(s, 1, first_pos - 1))
              || repeat('0', greatest(int_zeros - length(whole), 0));
    IF grouping THEN
        whole := reverse(regexp_replace(reverse(whole), '([0-9]{3})(?=[0-9])', '\1,', 'g'));
    END IF;
    result := result || whole;
    IF in_decimals AND (dec_zeros > 0 OR coalesce(fraction, '') <> '') THEN
        result := result || '.';
    END IF;
    RETURN result || coalesce(fraction, '') || access_format_literal(substr(s, last_pos + 1));
END
$$
;;
CREATE OR REPLACE FUNCTION access_format(v timestamp, f text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE
    WHEN v IS NULL THEN NULL
    WHEN f IS NULL OR f = '' THEN access_general_date(v)
    WHEN access_is_number_format(f) THEN to_char(v, 'YYYY-MM-DD HH24:MI:SS')
    ELSE access_format_date(v, f)
END
$$
;;
CREATE OR REPLACE FUNCTION access_format(v double precision, f text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE
    WHEN v IS NULL THEN NULL
    WHEN f IS NULL OR f = '' THEN access_number_text(v)
    WHEN access_is_number_format(f) THEN access_format_number(v, f)
    ELSE coalesce(access_format_date(access_from_serial(v), f), '')
END
$$
;;
CREATE OR REPLACE FUNCTION access_format(v text, f text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    d timestamp;
    numeric_text boolean;
BEGIN
    IF v IS NULL THEN
        RETURN NULL;
    END IF;
    numeric_text := v ~ '^ *[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)? *$';
    IF f IS NULL OR f = '' THEN
        d := access_parse_date(v);
        RETURN CASE WHEN d IS NOT NULL THEN access_general_date(d)
                    WHEN numeric_text THEN access_number_text(v::double precision)
                    ELSE v END;
    END IF;
    IF access_is_number_format(f) THEN
        RETURN CASE WHEN numeric_text THEN access_format_number(v::double precision, f) ELSE v END;
    END IF;
    d := access_parse_date(v);
    RETURN CASE WHEN d IS NOT NULL THEN access_format_date(d, f) ELSE v END;
END
$$
;;
CREATE OR REPLACE FUNCTION access_format(v timestamp) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT access_format(v, '') $$
;;
CREATE OR REPLACE FUNCTION access_format(v double precision) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT access_format(v, '') $$
;;
CREATE OR REPLACE FUNCTION access_format(v text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT access_format(v, '') $$
;;
-- ---- aggregates and operators -------------------------------------------------------

-- AVG of a date column is the average date serial, as in Access.
CREATE OR REPLACE FUNCTION access_avg_date_step(state double precision[], v timestamp) RETURNS double precision[]
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN v IS NULL THEN state ELSE ARRAY[state[1] + access_serial(v), state[2] + 1] END
$$
;;
CREATE OR REPLACE FUNCTION access_avg_date_final(state double precision[]) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT CASE WHEN state[2] = 0 THEN NULL ELSE state[1] / state[2] END
$$
;;
CREATE OR REPLACE AGGREGATE avg(timestamp) (
    SFUNC = access_avg_date_step,
    STYPE = double precision[],
    FINALFUNC = access_avg_date_final,
    INITCOND = '{0,0}'
)
;;
-- Yes/no columns compared with numbers, as Access allows ([Left] = 0, [Closed] <> 0): any
-- number but 0 is true.
CREATE OR REPLACE FUNCTION access_bool_eq_int(b boolean, n integer) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT b = (n <> 0) $$
;;
CREATE OR REPLACE FUNCTION access_bool_ne_int(b boolean, n integer) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT b <> (n <> 0) $$
;;
CREATE OR REPLACE FUNCTION access_int_eq_bool(n integer, b boolean) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT b = (n <> 0) $$
;;
CREATE OR REPLACE FUNCTION access_int_ne_bool(n integer, b boolean) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT b <> (n <> 0) $$
;;
DO $$
DECLARE
    op record;
BEGIN
    FOR op IN SELECT * FROM (VALUES ('=', 'boolean', 'integer', 'access_bool_eq_int'),
                                    ('<>', 'boolean', 'integer', 'access_bool_ne_int'),
                                    ('=', 'integer', 'boolean', 'access_int_eq_bool'),
                                    ('<>', 'integer', 'boolean', 'access_int_ne_bool')) AS o(name, l, r, fn)
    LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_operator
                       WHERE oprname = op.name AND oprleft = op.l::regtype AND oprright = op.r::regtype
                         AND oprnamespace = current_schema()::regnamespace) THEN
            EXECUTE format('CREATE OPERATOR %s (LEFTARG = %s, RIGHTARG = %s, FUNCTION = %I)',
                           op.name, op.l, op.r, op.fn);
        END IF;
    END LOOP;
END
$$
