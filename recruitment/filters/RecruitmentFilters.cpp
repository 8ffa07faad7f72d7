/*
 * Holds two separate filters, each built on first call and shared by reference afterwards.
 */
#include "RecruitmentFilters.h"

CVRActionFilter& RecruitmentDiaryFilter()
{
    static CVRActionFilter filter;
    return filter;
}

CVRActionFilter& RecruitmentQueueFilter()
{
    static CVRActionFilter filter;
    return filter;
}
