#pragma once

class CDatabase;

// What the program keeps on a connection beyond a statement (a document's in-use mark) is let
// go with it: the hook runs first whenever a connection closes, by Close or with its object,
// while it can still write, so that nothing is left pointing at a connection gone. One hook,
// installed by the part that keeps such things; none: nothing runs.
using ConnectionClosingHook = void (*)(CDatabase& db);
void SetConnectionClosingHook(ConnectionClosingHook hook);
