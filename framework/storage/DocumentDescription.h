#pragma once

#include <QString>

#include <functional>

class CDataExchange;

// A stored document's description as typed, trimmed: required, at most 50 characters,
// without a quote or a bar (which have made documents impossible to find again), and not
// one its owner already uses (the message then says so). A refusal fails the exchange.
void DDV_DocumentDescription(CDataExchange* pDX, int nIDC, QString& description,
                             const std::function<bool(const QString&)>& taken, const QString& takenMessage);

// The one test of a new or changed name against the names its owner already uses, in any
// case: a name in use shows takenMessage, a name that cannot be looked up shows the
// database's reason; either fails the exchange.
void DDV_DocumentNameFree(CDataExchange* pDX, int nIDC, const QString& name,
                          const std::function<bool(const QString&)>& taken, const QString& takenMessage);
