// A stand-in installation program: loads the support library from the path given as its argument, calls
// BtrCheck and prints "<result> <version> <revision>". Run from a folder of its own, so that the test decides
// which engine library lies beside it.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: melkit_probe <libmelkit.so>\n");
        return 2;
    }
    void *melkit = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!melkit) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    using BtrCheckEntry = int32_t (*)(int32_t *, int32_t *);
    const auto btrCheck = reinterpret_cast<BtrCheckEntry>(dlsym(melkit, "BtrCheck"));
    if (!btrCheck) {
        std::fprintf(stderr, "no BtrCheck\n");
        return 2;
    }
    int32_t version = -1;
    int32_t revision = -1;
    const int32_t result = btrCheck(&version, &revision);
    std::printf("%d %d %d\n", result, version, revision);
    return 0;
}
