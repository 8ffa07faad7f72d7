/*
 * Holds one program-wide set of hooks, which each installation replaces whole.
 */
#include "DiaryActionHook.h"

namespace {

DiaryHooks& hooks()
{
    static DiaryHooks installed;
    return installed;
}

} // namespace

void SetDiaryHooks(DiaryHooks h)
{
    hooks() = std::move(h);
}

const DiaryHooks& GetDiaryHooks()
{
    return hooks();
}

bool IsDiaryInstalled()
{
    const DiaryHooks& h = hooks();
    // removeActions is not tested, so it may still be empty.
    return h.addSystemAction && h.hasActions && h.deleteActions;
}
