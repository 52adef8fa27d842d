// The sanitizer runtime's settings, built into every program of a sanitizer build (cmake/Tarvos.cmake), so
// that ctest, a test program started by hand and the programs the tests start all check alike. Settings in
// ASAN_OPTIONS and UBSAN_OPTIONS come after these and win.
#define TARVOS_SANITIZER_ENTRY extern "C" __attribute__((visibility("default"), used)) const char *

// A finding ends the program with a failure; leaks are looked for when it ends.
TARVOS_SANITIZER_ENTRY __asan_default_options()
{
    return "halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:"
           "strict_init_order=1";
}

TARVOS_SANITIZER_ENTRY __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

// On an X display the class library brings in the session bus library, which keeps a buffer of its own until the
// process ends: none of the program's.
TARVOS_SANITIZER_ENTRY __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
