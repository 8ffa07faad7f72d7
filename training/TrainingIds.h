#pragma once

#include "FrameworkStrings.h"

// String table entries that several training windows show: a course's kind and status
// among them (the framework's own in FrameworkStrings.h).
constexpr int IDS_MAXIMUM_BELOW_MINIMUM = 232;
constexpr int IDS_OUTSTANDING = 245;
constexpr int IDS_COURSE_GONE = 254;
constexpr int IDS_REMOVE_DELEGATE = 260;
constexpr int IDS_SAVE_CHANGES = 270;
constexpr int IDS_PLACE_OPEN = 271;
constexpr int IDS_STANDARD = 279;
constexpr int IDS_AD_HOC = 280;
constexpr int IDS_CONFERENCE = 281;
constexpr int IDS_SCHEDULED = 282;
constexpr int IDS_COMPLETED = 283;
constexpr int IDS_CANCELLED = 284;

// The most places a course may have.
constexpr int kMostPlaces = 10000;
