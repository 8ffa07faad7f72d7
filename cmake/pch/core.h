// Headers that nearly every non-GUI translation unit includes; precompiled once.
#pragma once
#include <sql.h>
#include <sqlext.h>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>
