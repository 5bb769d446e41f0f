// Preloaded by scripts/compare-import.sh: before the program removes a project file
// ("*.tabula2") of its run folder, a hard link to it is made in $TOLVI_CAPTURE_DIR, so the
// document the import wrote outlives the run. Builds with: cc -shared -fPIC -o x.so this.c -ldl
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int IsProject(const char* name)
{
    size_t n = strlen(name);
    return n > 8 && strcmp(name + n - 8, ".tabula2") == 0;
}

static void Keep(int folder, const char* name)
{
    static int count = 0;
    const char* target = getenv("TOLVI_CAPTURE_DIR");
    if (target == NULL || !IsProject(name))
        return;
    // Numbered in the order of removal: the names are random, the order is not.
    char path[4096];
    snprintf(path, sizeof path, "%s/%02d.tabula2", target, count++);
    linkat(folder, name, AT_FDCWD, path, 0);
}

int unlink(const char* name)
{
    static int (*real)(const char*);
    if (!real)
        real = (int (*)(const char*))dlsym(RTLD_NEXT, "unlink");
    Keep(AT_FDCWD, name);
    return real(name);
}

int unlinkat(int folder, const char* name, int flags)
{
    static int (*real)(int, const char*, int);
    if (!real)
        real = (int (*)(int, const char*, int))dlsym(RTLD_NEXT, "unlinkat");
    if ((flags & AT_REMOVEDIR) == 0)
        Keep(folder, name);
    return real(folder, name, flags);
}
