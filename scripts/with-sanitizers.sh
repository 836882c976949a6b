#!/usr/bin/env bash
# Runs a command (a test program, ctest, the game) built with the sanitizers:
# any AddressSanitizer, UndefinedBehaviorSanitizer or LeakSanitizer report
# fails it. Mesa unloads its software driver before LeakSanitizer reads the
# stacks of what the driver keeps for the life of the process; preloading the
# driver keeps it mapped so scripts/lsan.supp can name it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
export LD_PRELOAD="${driver}${LD_PRELOAD:+:$LD_PRELOAD}"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
exec "$@"
