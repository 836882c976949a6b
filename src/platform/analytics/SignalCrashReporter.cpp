#include "platform/analytics/SignalCrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>

namespace spindle::platform {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
char g_dir[1024] = {};  // fixed before any handler runs; read only in the handler
alignas(16) char g_altStack[64 * 1024];

// Async-signal-safe pieces: no allocation, no stdio.
size_t Append(char* buf, size_t at, size_t cap, const char* text) {
    while (*text && at + 1 < cap) buf[at++] = *text++;
    buf[at] = '\0';
    return at;
}

size_t AppendNumber(char* buf, size_t at, size_t cap, unsigned long long v, unsigned base = 10) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[v % base];
        v /= base;
    } while (v && n < 24);
    while (n > 0 && at + 1 < cap) buf[at++] = digits[--n];
    buf[at] = '\0';
    return at;
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        default: return "signal";
    }
}

void WriteAll(int fd, const char* text, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, text, size);
        if (n <= 0) return;
        text += n;
        size -= static_cast<size_t>(n);
    }
}

void OnSignal(int sig, siginfo_t* info, void*) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const unsigned long long ms =
        static_cast<unsigned long long>(now.tv_sec) * 1000ull + static_cast<unsigned long long>(now.tv_nsec) / 1000000;
    char path[1200];
    size_t at = Append(path, 0, sizeof path, g_dir);
    at = Append(path, at, sizeof path, "/crash-");
    at = AppendNumber(path, at, sizeof path, ms);
    at = Append(path, at, sizeof path, "-");
    at = Append(path, at, sizeof path, SignalName(sig));
    Append(path, at, sizeof path, ".txt");
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    char line[256];
    at = Append(line, 0, sizeof line, "fatal signal ");
    at = AppendNumber(line, at, sizeof line, static_cast<unsigned>(sig));
    at = Append(line, at, sizeof line, " (");
    at = Append(line, at, sizeof line, SignalName(sig));
    at = Append(line, at, sizeof line, ") at address 0x");
    at = AppendNumber(line, at, sizeof line, reinterpret_cast<unsigned long long>(info ? info->si_addr : nullptr), 16);
    at = Append(line, at, sizeof line, ", pid ");
    at = AppendNumber(line, at, sizeof line, static_cast<unsigned long long>(::getpid()));
    at = Append(line, at, sizeof line, "\nbacktrace:\n");
    if (fd >= 0) {
        WriteAll(fd, line, at);
        void* frames[64];
        const int n = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, n, fd);
        ::fsync(fd);
        ::close(fd);
    }
    WriteAll(STDERR_FILENO, "crash report: ", 14);
    WriteAll(STDERR_FILENO, line, at);
    // The default action ends the process with the same signal.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

bool SignalCrashReporter::Install(const std::string& crashDir) {
    std::error_code ec;
    std::filesystem::create_directories(crashDir, ec);
    if (ec || crashDir.size() >= sizeof g_dir) return false;
    std::memcpy(g_dir, crashDir.c_str(), crashDir.size() + 1);
    static bool installed = false;
    if (installed) return true;
    installed = true;
    // backtrace() loads its unwinder on first use; do that now, not in the handler.
    void* warm[2];
    ::backtrace(warm, 2);
    stack_t alt{};
    alt.ss_sp = g_altStack;
    alt.ss_size = sizeof g_altStack;
    ::sigaltstack(&alt, nullptr);
    struct sigaction sa {};
    sa.sa_sigaction = OnSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals) ::sigaction(sig, &sa, nullptr);
    return true;
}

}  // namespace spindle::platform
