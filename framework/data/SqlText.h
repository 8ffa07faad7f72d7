#pragma once

#include <QChar>
#include <QString>

// Text helpers for building the system's SQL out of values that users typed.

// Characters that codes may not hold (string 187 of the string table): the apostrophe would
// end an SQL literal and the vertical bar separates fields in the lookup combos.
inline const QString kInvalidCodeChars = QStringLiteral("'|");

// Makes a text safe inside an SQL literal in single quotes: apostrophes are doubled and
// vertical bars removed. An apostrophe pair already in the text is taken as one escaped
// apostrophe and kept as it is, so escaping twice changes nothing. Every apostrophe of the
// result belongs to a pair: the literal can never end early.
QString EscapeSqlQuotes(const QString& text);
// The text as an SQL literal: EscapeSqlQuotes's text in single quotes.
QString SqlQuoted(const QString& text);

// The text holds a "*" or "?" wildcard of the search fields.
bool HasWildcards(const QString& text);

// The search wildcards as LIKE wildcards: "*" becomes "%" and "?" becomes "_". The text must
// still go through EscapeSqlQuotes before it enters a statement.
QString WildcardsToSql(const QString& text);

// The text with LIKE's pattern characters "%" and "_" and the escape "\" each preceded by
// "\", so that under ESCAPE '\' every character matches itself.
QString EscapeLikePattern(const QString& text);
// " LIKE '<text>%' ESCAPE '\'": a prefix match on typed text, every character of it
// matching itself; quotes doubled.
QString SqlLikePrefix(const QString& text);

bool ContainsChar(QChar c, const QString& text);
QString RemoveChar(QChar c, const QString& text);
