#pragma once

#include "FrameworkStrings.h"

#include <QString>

// String table entries that several absence and holiday windows show (the framework's own
// in FrameworkStrings.h).
constexpr int IDS_BIRTHDAY = 183;
constexpr int IDS_ANY_DATE = 184;
constexpr int IDS_START_DATE = 185;

inline const QString kInvalidDate = QStringLiteral("Invalid date.");

// The message that starts the open-ended absences' check once their window is up.
constexpr int WMU_START_ABSENCE_CHECK = 107;
// The command that opens an employee's attendance record.
constexpr unsigned ID_ATTENDANCE_RECORD = 32834;
