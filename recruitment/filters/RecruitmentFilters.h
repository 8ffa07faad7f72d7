#pragma once

#include "VRActionFilter.h"

// The criteria of the recruitment diary and of the mail-merge queue for the whole program:
// their printed reports' criteria windows write them before they open a list window, and
// each new list window takes a copy.
CVRActionFilter& RecruitmentDiaryFilter();
CVRActionFilter& RecruitmentQueueFilter();
