#include <csignal>

// A write past the file-size limit (a user's `ulimit -f`, a limit set on a running program)
// raises SIGXFSZ, which by default ends the process at once: no message, the user's typing in
// every window lost, the working files left. Ignored, the write fails with EFBIG instead, and
// each writer's refusal says so with the file and the system's reason. Set before main() in
// every executable of the system: platform_sys names this symbol to the linker for each
// program that links it, so no program (nor any test, which runs the program as it is) can
// leave it out.
extern "C" {
extern const int personnelFileSizeSignalIgnored;
const int personnelFileSizeSignalIgnored = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return 1;
}();
}
