#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

class CCmdUI;

// Anything that can handle commands: windows, documents, the application. Handlers are
// registered by command (or control) id, usually in the constructor, as a message map was:
//   OnCommand(ID_FILE_SAVE, &CMyView::OnFileSave);
//   OnUpdateCommandUI(ID_FILE_SAVE, [this](CCmdUI* ui) { ui->Enable(IsModified()); });
// Routing from one target to the next is each class's OnCmdMsg. Windows derive from it
// virtually, so a form view (a view with template services) has one handler table.
class CCmdTarget
{
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    void OnCommand(int id, std::function<void()> handler);
    template <class T> void OnCommand(int id, void (T::*member)())
    {
        T* self = dynamic_cast<T*>(this); // CCmdTarget is a virtual base of the windows
        OnCommand(id, [self, member] { (self->*member)(); });
    }
    // One handler for a range of ids; it receives the id.
    void OnCommandRange(int first, int last, std::function<void(int)> handler);
    void OnUpdateCommandUI(int id, std::function<void(CCmdUI*)> handler);
    template <class T> void OnUpdateCommandUI(int id, void (T::*member)(CCmdUI*))
    {
        T* self = dynamic_cast<T*>(this);
        OnUpdateCommandUI(id, [self, member](CCmdUI* ui) { (self->*member)(ui); });
    }

    // With ui null, runs the command's handler; otherwise runs its update handler, or, when
    // there is none but a command handler exists, enables the command. True when this
    // target (or a target it routes to) took it.
    virtual bool OnCmdMsg(int id, CCmdUI* ui);

    // The gate a window's buttons pass (a dialog's, a page's, a form view's, a sheet's, each
    // its RouteCommand): a button's command runs only when the gate lets it, but for the
    // harmless ones, which open nothing, read nothing afresh and write nothing (Cancel, Close
    // and Help). The application installs the gate (the session's login still there; a
    // refusal tells the user itself); none lets everything run.
    using CommandGate = bool (*)();
    static void SetCommandGate(CommandGate gate);
    // Whether the command of a window's button id may run now.
    static bool PassesCommandGate(int id);

private:
    std::unordered_map<int, std::function<void()>> m_commands;
    std::unordered_map<int, std::function<void(CCmdUI*)>> m_updates;
    struct Range
    {
        int first, last;
        std::function<void(int)> handler;
    };
    std::vector<Range> m_ranges;
};
