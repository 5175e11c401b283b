/*
 * Faults injected into the real program by the end-to-end scripts, as an LD_PRELOAD library. Each is switched on
 * by an environment variable and is off when it is unset:
 *
 *   OSTREL_FAULT_WALL_SHIFT_FILE=PATH   the file holds a number of seconds (fractional, may be negative) added
 *       to every wall-clock reading of the process (clock_gettime with CLOCK_REALTIME or CLOCK_REALTIME_COARSE,
 *       gettimeofday, time). A script writes the file while the program runs to step its clock. The file is
 *       read again at most every 20 ms of the monotonic clock; a missing file is a shift of 0, a file that does
 *       not hold a number keeps the last shift. Monotonic and boot time are never shifted.
 *   OSTREL_FAULT_STALL_SUFFIX=.mp3 with OSTREL_FAULT_STALL_SECONDS=20   every read of a descriptor opened with
 *       a path ending in the suffix first sleeps that long, whatever signals arrive (a hung network file
 *       system), then reads.
 *   OSTREL_FAULT_EINTR_SUFFIX=.mp3   every read of a descriptor opened with such a path fails with EINTR.
 *   OSTREL_FAULT_THREADS_REFUSED_FILE=PATH   while the file exists, pthread_create called from libstdc++ (a
 *       std::thread or std::async) fails with EAGAIN, as it does once the user's process limit is reached. The
 *       caller is told by the object its return address lies in. Threads asked for anywhere else (GLib, GTK,
 *       SDL, the program's own direct calls) are always created: the process runs on, only its C++ threads
 *       are refused. The file lets a script begin the refusals once the program is up, as its own start needs
 *       C++ threads.
 *
 * Reads are read, pread, pread64, readv, preadv, preadv64 and the fortified __read_chk, and fread and
 * fread_unlocked on streams opened with fopen or fopen64. Descriptors are tracked in a table indexed by the
 * descriptor number; close, fclose and the dup family clear or copy entries, and an entry also remembers its
 * file's device and inode, so that a descriptor number reused by a call not wrapped here (a socket, a pipe)
 * never inherits a fault.
 *
 * pthread_create is wrapped ahead of the sanitizer runtime's own wrapper, which it then calls: a thread that is
 * created is still one the sanitizer knows.
 *
 * Plain C with no project headers; built by build_faults in tests/e2e/lib.sh, never with sanitizers.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

/* An inline macro at -O2; the library defines the function itself. */
#undef fread_unlocked

#define FAULT_STALL 1u
#define FAULT_EINTR 2u
#define TABLE_SIZE 65536
#define SHIFT_REFRESH_NS 20000000LL

/* ---- The next definition of each wrapped function ---- */

static void* next_symbol(const char* name)
{
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        static const char message[] = "faults: a wrapped function has no next definition\n";
        /* Nothing sensible can go on without the real function. */
        (void)!write(2, message, sizeof message - 1);
        abort();
    }
    return symbol;
}

/* Resolved on first use; two threads racing here store the same pointer. */
#define NEXT(type, name)                                                                                               \
    static _Atomic(type) next_##name;                                                                                  \
    static type real_##name(void)                                                                                      \
    {                                                                                                                  \
        type f = atomic_load_explicit(&next_##name, memory_order_acquire);                                            \
        if (!f) {                                                                                                      \
            f = (type)next_symbol(#name);                                                                              \
            atomic_store_explicit(&next_##name, f, memory_order_release);                                             \
        }                                                                                                              \
        return f;                                                                                                      \
    }

typedef int (*clock_gettime_fn)(clockid_t, struct timespec*);
typedef int (*gettimeofday_fn)(struct timeval*, void*);
typedef int (*open_fn)(const char*, int, ...);
typedef int (*openat_fn)(int, const char*, int, ...);
typedef int (*open_2_fn)(const char*, int);
typedef int (*openat_2_fn)(int, const char*, int);
typedef FILE* (*fopen_fn)(const char*, const char*);
typedef ssize_t (*read_fn)(int, void*, size_t);
typedef ssize_t (*read_chk_fn)(int, void*, size_t, size_t);
typedef ssize_t (*pread_fn)(int, void*, size_t, off_t);
typedef ssize_t (*readv_fn)(int, const struct iovec*, int);
typedef ssize_t (*preadv_fn)(int, const struct iovec*, int, off_t);
typedef size_t (*fread_fn)(void*, size_t, size_t, FILE*);
typedef int (*close_fn)(int);
typedef int (*fclose_fn)(FILE*);
typedef int (*dup_fn)(int);
typedef int (*dup2_fn)(int, int);
typedef int (*dup3_fn)(int, int, int);
typedef int (*fcntl_fn)(int, int, ...);
typedef int (*pthread_create_fn)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

NEXT(clock_gettime_fn, clock_gettime)
NEXT(gettimeofday_fn, gettimeofday)
NEXT(open_fn, open)
NEXT(open_fn, open64)
NEXT(openat_fn, openat)
NEXT(openat_fn, openat64)
NEXT(open_2_fn, __open_2)
NEXT(open_2_fn, __open64_2)
NEXT(openat_2_fn, __openat_2)
NEXT(openat_2_fn, __openat64_2)
NEXT(fopen_fn, fopen)
NEXT(fopen_fn, fopen64)
NEXT(read_fn, read)
NEXT(read_chk_fn, __read_chk)
NEXT(pread_fn, pread)
NEXT(pread_fn, pread64)
NEXT(readv_fn, readv)
NEXT(preadv_fn, preadv)
NEXT(preadv_fn, preadv64)
NEXT(fread_fn, fread)
NEXT(fread_fn, fread_unlocked)
NEXT(close_fn, close)
NEXT(fclose_fn, fclose)
NEXT(dup_fn, dup)
NEXT(dup2_fn, dup2)
NEXT(dup3_fn, dup3)
NEXT(fcntl_fn, fcntl)
NEXT(fcntl_fn, fcntl64)
NEXT(pthread_create_fn, pthread_create)

/* ---- The wall-clock shift ---- */

static const char* setting(const char* name)
{
    const char* value = getenv(name);
    return value && *value ? value : NULL;
}

static int64_t monotonic_ns(void)
{
    struct timespec now;
    real_clock_gettime()(CLOCK_MONOTONIC, &now);
    return (int64_t)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static _Atomic int64_t shift_ns;
/* When the file was last read, on the monotonic clock; INT64_MIN until the first reading. */
static _Atomic int64_t shift_read_at = INT64_MIN;
static atomic_flag shift_reading = ATOMIC_FLAG_INIT;

static void read_shift_file(const char* path)
{
    int fd = real_open()(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        atomic_store(&shift_ns, 0);
        return;
    }
    char text[64];
    ssize_t n = real_read()(fd, text, sizeof text - 1);
    real_close()(fd);
    if (n <= 0)
        return;
    text[n] = '\0';
    char* end = NULL;
    double seconds = strtod(text, &end);
    /* A file caught half written holds no number yet: the last shift stays. */
    if (end == text)
        return;
    atomic_store(&shift_ns, (int64_t)(seconds * 1e9));
}

/* The shift now, in nanoseconds; 0 when no shift file is named. */
static const char* shift_path;
static pthread_once_t shift_path_once = PTHREAD_ONCE_INIT;

static void find_shift_path(void)
{
    shift_path = setting("OSTREL_FAULT_WALL_SHIFT_FILE");
}

static int64_t wall_shift_ns(void)
{
    pthread_once(&shift_path_once, find_shift_path);
    const char* path = shift_path;
    if (!path)
        return 0;
    int64_t now = monotonic_ns();
    int64_t last = atomic_load(&shift_read_at);
    /* GLib reads the clock very often; one thread re-reads the file, the others take the last value. */
    if ((last == INT64_MIN || now - last >= SHIFT_REFRESH_NS) && !atomic_flag_test_and_set(&shift_reading)) {
        read_shift_file(path);
        atomic_store(&shift_read_at, now);
        atomic_flag_clear(&shift_reading);
    }
    return atomic_load(&shift_ns);
}

static void shift_timespec(struct timespec* t, int64_t ns)
{
    int64_t total = (int64_t)t->tv_nsec + ns % 1000000000LL;
    t->tv_sec += (time_t)(ns / 1000000000LL + total / 1000000000LL);
    total %= 1000000000LL;
    if (total < 0) {
        total += 1000000000LL;
        t->tv_sec -= 1;
    }
    t->tv_nsec = (long)total;
}

int clock_gettime(clockid_t clock, struct timespec* t)
{
    int result = real_clock_gettime()(clock, t);
    if (result == 0 && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE)) {
        int64_t ns = wall_shift_ns();
        if (ns != 0)
            shift_timespec(t, ns);
    }
    return result;
}

int gettimeofday(struct timeval* restrict tv, void* restrict tz)
{
    int result = real_gettimeofday()(tv, tz);
    if (result == 0) {
        int64_t ns = wall_shift_ns();
        if (ns != 0) {
            struct timespec t = {tv->tv_sec, (long)tv->tv_usec * 1000};
            shift_timespec(&t, ns);
            tv->tv_sec = t.tv_sec;
            tv->tv_usec = (suseconds_t)(t.tv_nsec / 1000);
        }
    }
    return result;
}

time_t time(time_t* out)
{
    struct timespec t;
    if (clock_gettime(CLOCK_REALTIME, &t) != 0)
        return (time_t)-1;
    if (out)
        *out = t.tv_sec;
    return t.tv_sec;
}

/* ---- The descriptor table ---- */

struct entry {
    unsigned faults;
    dev_t dev;
    ino_t ino;
};

static struct entry table[TABLE_SIZE];
/* Lets a read skip the lock when no descriptor was ever marked. */
static atomic_int marked_any;
static pthread_mutex_t table_lock = PTHREAD_MUTEX_INITIALIZER;

static int ends_with(const char* text, const char* suffix)
{
    size_t a = strlen(text), b = strlen(suffix);
    return b > 0 && a >= b && memcmp(text + a - b, suffix, b) == 0;
}

static unsigned faults_for_path(const char* path)
{
    if (!path)
        return 0;
    unsigned faults = 0;
    const char* stall = setting("OSTREL_FAULT_STALL_SUFFIX");
    const char* eintr = setting("OSTREL_FAULT_EINTR_SUFFIX");
    if (stall && ends_with(path, stall))
        faults |= FAULT_STALL;
    if (eintr && ends_with(path, eintr))
        faults |= FAULT_EINTR;
    return faults;
}

/* Called after every open that this library sees: a new descriptor starts with the faults of its path. */
static void mark(int fd, const char* path)
{
    if (fd < 0 || fd >= TABLE_SIZE)
        return;
    unsigned faults = faults_for_path(path);
    struct stat info;
    if (faults && fstat(fd, &info) != 0)
        faults = 0;
    pthread_mutex_lock(&table_lock);
    table[fd].faults = faults;
    if (faults) {
        table[fd].dev = info.st_dev;
        table[fd].ino = info.st_ino;
        atomic_store(&marked_any, 1);
    }
    pthread_mutex_unlock(&table_lock);
}

static void forget(int fd)
{
    if (fd < 0 || fd >= TABLE_SIZE || !atomic_load(&marked_any))
        return;
    pthread_mutex_lock(&table_lock);
    table[fd].faults = 0;
    pthread_mutex_unlock(&table_lock);
}

static void copy_entry(int from, int to)
{
    if (from < 0 || from >= TABLE_SIZE || to < 0 || to >= TABLE_SIZE || !atomic_load(&marked_any))
        return;
    pthread_mutex_lock(&table_lock);
    table[to] = table[from];
    pthread_mutex_unlock(&table_lock);
}

static unsigned faults_of(int fd)
{
    if (fd < 0 || fd >= TABLE_SIZE || !atomic_load(&marked_any))
        return 0;
    pthread_mutex_lock(&table_lock);
    struct entry e = table[fd];
    pthread_mutex_unlock(&table_lock);
    if (!e.faults)
        return 0;
    struct stat info;
    if (fstat(fd, &info) != 0 || info.st_dev != e.dev || info.st_ino != e.ino) {
        forget(fd);
        return 0;
    }
    return e.faults;
}

static void stall(void)
{
    const char* text = setting("OSTREL_FAULT_STALL_SECONDS");
    double seconds = text ? strtod(text, NULL) : 0;
    if (!(seconds > 0))
        return;
    struct timespec until;
    real_clock_gettime()(CLOCK_MONOTONIC, &until);
    shift_timespec(&until, (int64_t)(seconds * 1e9));
    /* A signal handler runs and the sleep goes on: a read from a hung server does not return early. */
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL) != 0) { }
}

/* Applies the faults of fd before a read: 0 to go on with the read, -1 (errno set) to fail it. */
static int before_read(int fd)
{
    unsigned faults = faults_of(fd);
    if (faults & FAULT_STALL)
        stall();
    if (faults & FAULT_EINTR) {
        errno = EINTR;
        return -1;
    }
    return 0;
}

/* ---- Opening ---- */

static int wants_mode(int flags)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

#define OPEN_WRAPPER(name)                                                                                             \
    int name(const char* path, int flags, ...)                                                                         \
    {                                                                                                                  \
        mode_t mode = 0;                                                                                               \
        if (wants_mode(flags)) {                                                                                       \
            va_list args;                                                                                              \
            va_start(args, flags);                                                                                     \
            mode = (mode_t)va_arg(args, int);                                                                          \
            va_end(args);                                                                                              \
        }                                                                                                              \
        int fd = real_##name()(path, flags, mode);                                                                     \
        mark(fd, path);                                                                                                \
        return fd;                                                                                                     \
    }
OPEN_WRAPPER(open)
OPEN_WRAPPER(open64)

#define OPENAT_WRAPPER(name)                                                                                           \
    int name(int dir, const char* path, int flags, ...)                                                                \
    {                                                                                                                  \
        mode_t mode = 0;                                                                                               \
        if (wants_mode(flags)) {                                                                                       \
            va_list args;                                                                                              \
            va_start(args, flags);                                                                                     \
            mode = (mode_t)va_arg(args, int);                                                                          \
            va_end(args);                                                                                              \
        }                                                                                                              \
        int fd = real_##name()(dir, path, flags, mode);                                                                \
        mark(fd, path);                                                                                                \
        return fd;                                                                                                     \
    }
OPENAT_WRAPPER(openat)
OPENAT_WRAPPER(openat64)

/* The fortified forms that _FORTIFY_SOURCE substitutes for an open without a mode. */
#define OPEN_2_WRAPPER(name)                                                                                           \
    int name(const char* path, int flags)                                                                              \
    {                                                                                                                  \
        int fd = real_##name()(path, flags);                                                                           \
        mark(fd, path);                                                                                                \
        return fd;                                                                                                     \
    }
OPEN_2_WRAPPER(__open_2)
OPEN_2_WRAPPER(__open64_2)

#define OPENAT_2_WRAPPER(name)                                                                                         \
    int name(int dir, const char* path, int flags)                                                                     \
    {                                                                                                                  \
        int fd = real_##name()(dir, path, flags);                                                                      \
        mark(fd, path);                                                                                                \
        return fd;                                                                                                     \
    }
OPENAT_2_WRAPPER(__openat_2)
OPENAT_2_WRAPPER(__openat64_2)

#define FOPEN_WRAPPER(name)                                                                                            \
    FILE* name(const char* path, const char* how)                                                                      \
    {                                                                                                                  \
        FILE* file = real_##name()(path, how);                                                                         \
        if (file)                                                                                                      \
            mark(fileno(file), path);                                                                                  \
        return file;                                                                                                   \
    }
FOPEN_WRAPPER(fopen)
FOPEN_WRAPPER(fopen64)

/* ---- Reading ---- */

ssize_t read(int fd, void* buffer, size_t size)
{
    if (before_read(fd) != 0)
        return -1;
    return real_read()(fd, buffer, size);
}

ssize_t __read_chk(int fd, void* buffer, size_t size, size_t buffer_size)
{
    if (before_read(fd) != 0)
        return -1;
    return real___read_chk()(fd, buffer, size, buffer_size);
}

#define PREAD_WRAPPER(name)                                                                                            \
    ssize_t name(int fd, void* buffer, size_t size, off_t offset)                                                      \
    {                                                                                                                  \
        if (before_read(fd) != 0)                                                                                      \
            return -1;                                                                                                 \
        return real_##name()(fd, buffer, size, offset);                                                                \
    }
PREAD_WRAPPER(pread)
PREAD_WRAPPER(pread64)

ssize_t readv(int fd, const struct iovec* parts, int count)
{
    if (before_read(fd) != 0)
        return -1;
    return real_readv()(fd, parts, count);
}

#define PREADV_WRAPPER(name)                                                                                           \
    ssize_t name(int fd, const struct iovec* parts, int count, off_t offset)                                           \
    {                                                                                                                  \
        if (before_read(fd) != 0)                                                                                      \
            return -1;                                                                                                 \
        return real_##name()(fd, parts, count, offset);                                                                \
    }
PREADV_WRAPPER(preadv)
PREADV_WRAPPER(preadv64)

/* A stream's read fails the way glibc reports a failed read: nothing read, the error flag set. */
#define FREAD_WRAPPER(name)                                                                                            \
    size_t name(void* buffer, size_t size, size_t count, FILE* file)                                                   \
    {                                                                                                                  \
        if (file && before_read(fileno(file)) != 0) {                                                                  \
            file->_flags |= _IO_ERR_SEEN;                                                                              \
            return 0;                                                                                                  \
        }                                                                                                              \
        return real_##name()(buffer, size, count, file);                                                               \
    }
FREAD_WRAPPER(fread)
FREAD_WRAPPER(fread_unlocked)

/* ---- Closing and duplicating ---- */

int close(int fd)
{
    forget(fd);
    return real_close()(fd);
}

int fclose(FILE* file)
{
    if (file)
        forget(fileno(file));
    return real_fclose()(file);
}

int dup(int fd)
{
    int copy = real_dup()(fd);
    copy_entry(fd, copy);
    return copy;
}

int dup2(int fd, int to)
{
    int result = real_dup2()(fd, to);
    if (result >= 0 && fd != to)
        copy_entry(fd, result);
    return result;
}

int dup3(int fd, int to, int flags)
{
    int result = real_dup3()(fd, to, flags);
    if (result >= 0)
        copy_entry(fd, result);
    return result;
}

/* fcntl takes an int, a pointer or nothing after the command; passing one pointer-sized word on is what glibc's
 * own fcntl reads back, whichever it was. */
#define FCNTL_WRAPPER(name)                                                                                            \
    int name(int fd, int command, ...)                                                                                 \
    {                                                                                                                  \
        va_list args;                                                                                                  \
        va_start(args, command);                                                                                       \
        void* argument = va_arg(args, void*);                                                                          \
        va_end(args);                                                                                                  \
        int result = real_##name()(fd, command, argument);                                                             \
        if (result >= 0 && (command == F_DUPFD || command == F_DUPFD_CLOEXEC))                                         \
            copy_entry(fd, result);                                                                                    \
        return result;                                                                                                 \
    }
FCNTL_WRAPPER(fcntl)
FCNTL_WRAPPER(fcntl64)

/* ---- Refused threads ---- */

static const char* refused_path;
static pthread_once_t refused_path_once = PTHREAD_ONCE_INIT;

static void find_refused_path(void)
{
    refused_path = setting("OSTREL_FAULT_THREADS_REFUSED_FILE");
}

static int from_libstdcxx(const void* caller)
{
    Dl_info info;
    return dladdr(caller, &info) != 0 && info.dli_fname && strstr(info.dli_fname, "libstdc++") != NULL;
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*), void* arg)
{
    const void* caller = __builtin_return_address(0);
    pthread_once(&refused_path_once, find_refused_path);
    /* Looked at on every call: threads are created seldom, and the script decides when the refusals begin. */
    if (refused_path && access(refused_path, F_OK) == 0 && from_libstdcxx(caller))
        return EAGAIN;
    return real_pthread_create()(thread, attr, start, arg);
}
