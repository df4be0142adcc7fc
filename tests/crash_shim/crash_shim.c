/* Preloaded into the game by the crash-point test. It counts every write,
 * sync, truncation, rename and removal that touches a file below
 * SUMSIEGE_CRASH_DIR and kills the process with SIGKILL just before the call
 * numbered SUMSIEGE_CRASH_AT (1-based), the way a crash or a power cut would
 * stop it. Without SUMSIEGE_CRASH_AT it only counts, and at a normal exit
 * writes the count into the file SUMSIEGE_CRASH_COUNT. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static char g_dir[4096];
static size_t g_dirLen;
static long g_at = -1;
static long g_count;
static int g_ready;

static void setup(void) {
    if (g_ready) return;
    g_ready = 1;
    const char* dir = getenv("SUMSIEGE_CRASH_DIR");
    if (dir && *dir && strlen(dir) < sizeof g_dir) {
        strcpy(g_dir, dir);
        g_dirLen = strlen(g_dir);
        while (g_dirLen > 1 && g_dir[g_dirLen - 1] == '/') g_dir[--g_dirLen] = '\0';
    }
    const char* at = getenv("SUMSIEGE_CRASH_AT");
    if (at && *at) g_at = atol(at);
}

static int pathCounts(const char* path) {
    setup();
    if (!g_dirLen || !path) return 0;
    if (strncmp(path, g_dir, g_dirLen) != 0) return 0;
    return path[g_dirLen] == '\0' || path[g_dirLen] == '/';
}

static int fdCounts(int fd) {
    setup();
    if (!g_dirLen || fd < 0) return 0;
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return 0;
    target[n] = '\0';
    return pathCounts(target);
}

static void point(void) {
    ++g_count;
    if (g_count == g_at) raise(SIGKILL);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* buf, size_t n) {
    if (fdCounts(fd)) point();
    return NEXT(write)(fd, buf, n);
}
ssize_t pwrite(int fd, const void* buf, size_t n, off_t off) {
    if (fdCounts(fd)) point();
    return NEXT(pwrite)(fd, buf, n, off);
}
ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t off) {
    if (fdCounts(fd)) point();
    return NEXT(pwrite64)(fd, buf, n, off);
}
ssize_t writev(int fd, const struct iovec* iov, int cnt) {
    if (fdCounts(fd)) point();
    return NEXT(writev)(fd, iov, cnt);
}
int fsync(int fd) {
    if (fdCounts(fd)) point();
    return NEXT(fsync)(fd);
}
int fdatasync(int fd) {
    if (fdCounts(fd)) point();
    return NEXT(fdatasync)(fd);
}
int ftruncate(int fd, off_t len) {
    if (fdCounts(fd)) point();
    return NEXT(ftruncate)(fd, len);
}
int ftruncate64(int fd, off64_t len) {
    if (fdCounts(fd)) point();
    return NEXT(ftruncate64)(fd, len);
}
int rename(const char* from, const char* to) {
    if (pathCounts(from) || pathCounts(to)) point();
    return NEXT(rename)(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
    if (pathCounts(from) || pathCounts(to)) point();
    return NEXT(renameat)(fromDir, from, toDir, to);
}
int unlink(const char* path) {
    if (pathCounts(path)) point();
    return NEXT(unlink)(path);
}
int unlinkat(int dir, const char* path, int flags) {
    if (pathCounts(path)) point();
    return NEXT(unlinkat)(dir, path, flags);
}

__attribute__((destructor)) static void report(void) {
    const char* file = getenv("SUMSIEGE_CRASH_COUNT");
    if (!file || !*file) return;
    FILE* out = fopen(file, "w");
    if (!out) return;
    fprintf(out, "%ld\n", g_count);
    fclose(out);
}
