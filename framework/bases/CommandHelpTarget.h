#pragma once

// A view that answers a help request for itself. The child frames ask their active view
// first; true means the view showed its topic.
class CCommandHelpTarget
{
public:
    virtual ~CCommandHelpTarget() = default;
    // context: an explicit help context, or 0 for the view's own topic.
    virtual bool OnCommandHelp(unsigned context) = 0;
};
