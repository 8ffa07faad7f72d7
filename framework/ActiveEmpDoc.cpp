/*
 * Keeps one callback in a function-local static; installing another replaces it, and an empty one
 * is skipped because calling it would throw.
 */
#include "ActiveEmpDoc.h"

namespace {

std::function<void()>& marker()
{
    static std::function<void()> mark;
    return mark;
}

} // namespace

void SetMarkActiveEmpDocChanged(std::function<void()> mark)
{
    marker() = std::move(mark);
}

void MarkActiveEmpDocChanged()
{
    if (marker())
        marker()();
}
