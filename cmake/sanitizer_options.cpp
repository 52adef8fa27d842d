// The sanitizer runtime's settings, built into every program of a sanitizer build (cmake/Tarvos.cmake), so
// that ctest, a test program started by hand and the programs the tests start all check alike. Settings in
// ASAN_OPTIONS, UBSAN_OPTIONS and TSAN_OPTIONS come after these and win. A runtime that is not linked never
// asks for its entry.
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

// A data race or a lock-order inversion ends the program; both stacks of an inversion are shown. Programs that
// have threads start others (fork and exec), which the runtime otherwise refuses.
TARVOS_SANITIZER_ENTRY __tsan_default_options()
{
    return "halt_on_error=1:second_deadlock_stack=1:die_after_fork=0";
}

// Qt is not built for the thread sanitizer: its own locks (futexes and atomics) are invisible to the runtime,
// which takes the memory that Qt's threads (its thread pool, its painting threads) allocate and hand on under
// them for races. What Qt's libraries do through the runtime's interceptors (allocation) is not checked; our
// code is.
TARVOS_SANITIZER_ENTRY __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Widgets.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n" // the event loop under Qt's threads
           // The C library hands an ended thread's stack and thread-local storage to the next thread it starts,
           // under a lock of its own that the runtime does not see.
           "race:_dl_deallocate_tls\n"
           // Qt (QMetaObject::invokeMethod) allocates the call that it queues for another thread and frees it there,
           // handing it over under its own lock; what our calls hand over goes under a lock of ours (vcl::synchronize).
           "race:invokeMethod\n";
}

// On an X display the class library brings in the session bus library, which keeps a buffer of its own until the
// process ends: none of the program's.
TARVOS_SANITIZER_ENTRY __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

#if defined(__SANITIZE_THREAD__)
#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>

// Qt starts a process with clone(CLONE_VM | CLONE_VFORK): the child runs in the parent's memory until it
// executes the program, and the thread sanitizer's runtime, which does not see that clone, takes what the child
// does for the parent's own, so that the parent's later locking goes unseen and every access after it is
// reported. Under the thread sanitizer such a clone makes a child of its own memory, as fork does; the child
// only prepares the program it executes, which needs nothing of the parent's memory.
extern "C" __attribute__((visibility("default"))) int clone(int (*fn)(void *), void *stack, int flags, void *arg, ...)
{
    va_list more;
    va_start(more, arg);
    pid_t *parentTid = va_arg(more, pid_t *);
    void *tls = va_arg(more, void *);
    pid_t *childTid = va_arg(more, pid_t *);
    va_end(more);
    using Clone = int (*)(int (*)(void *), void *, int, void *, ...);
    static const auto next = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    if ((flags & (CLONE_VM | CLONE_VFORK)) == (CLONE_VM | CLONE_VFORK) && !(flags & CLONE_THREAD))
        flags &= ~(CLONE_VM | CLONE_VFORK);
    return next(fn, stack, flags, arg, parentTid, tls, childTid);
}
#endif
