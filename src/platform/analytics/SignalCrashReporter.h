#pragma once
// Crash reports for fatal signals (SIGSEGV, SIGABRT, SIGBUS, SIGFPE): the
// handler runs on its own stack, so a stack overflow is reported too, writes a
// short report (signal, fault address, raw backtrace) with async-signal-safe
// calls only into the crash folder, then lets the signal end the process as
// it would have.
#include <string>

namespace spindle::platform {

class SignalCrashReporter {
public:
    // Creates `crashDir` and installs the handlers; a second call only moves
    // the folder. False when the folder cannot be created.
    static bool Install(const std::string& crashDir);
};

}  // namespace spindle::platform
