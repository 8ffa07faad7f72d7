/*
 * Keeps handlers by command id and answers OnCmdMsg from them, an exact id first, then a range.
 * The same call either runs a command or, given a CCmdUI, settles its state. A process-wide gate,
 * separate from this dispatch, is asked through PassesCommandGate.
 */
#include "CmdTarget.h"

#include "CmdUI.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<CCmdTarget::CommandGate> commandGate{nullptr};
// Cancel, Close and Help: a window's way out and its help ask nothing.
constexpr int kAlwaysHarmless[] = {2, 8, 9};
} // namespace

void CCmdTarget::SetCommandGate(CommandGate gate)
{
    commandGate = gate;
}

bool CCmdTarget::PassesCommandGate(int id)
{
    if (std::ranges::find(kAlwaysHarmless, id) != std::end(kAlwaysHarmless))
        return true;
    // Loaded once, so the test and the call use the same pointer even if the gate changes between
    // them.
    const CommandGate gate = commandGate.load();
    return !gate || gate();
}

void CCmdTarget::OnCommand(int id, std::function<void()> handler)
{
    m_commands[id] = std::move(handler);
}

void CCmdTarget::OnCommandRange(int first, int last, std::function<void(int)> handler)
{
    m_ranges.push_back({first, last, std::move(handler)});
}

void CCmdTarget::OnUpdateCommandUI(int id, std::function<void(CCmdUI*)> handler)
{
    m_updates[id] = std::move(handler);
}

bool CCmdTarget::OnCmdMsg(int id, CCmdUI* ui)
{
    if (ui) {
        if (const auto it = m_updates.find(id); it != m_updates.end()) {
            // Copied: an update handler may register handlers and rehash the table.
            const auto handler = it->second;
            handler(ui);
            return true;
        }
    }
    std::function<void()> handler;
    if (const auto it = m_commands.find(id); it != m_commands.end()) {
        handler = it->second;
    } else {
        // Ranges are tried in order of registration: with 10 to 20 and then 15 to 30, id 17 goes
        // to the first.
        for (const Range& r : m_ranges)
            if (id >= r.first && id <= r.last) {
                handler = [h = r.handler, id] { h(id); };
                break;
            }
    }
    if (!handler)
        return false;
    if (ui)
        ui->Enable(true);
    else
        handler();
    return true;
}
