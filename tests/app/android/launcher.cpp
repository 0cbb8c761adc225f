// libmain_launcher LIBRARY [ARGS...]: starts the game from its shared library as SDL's Android
// activity does: loads the library, finds SDL_main and calls it with the arguments (the activity
// passes none; a test passes a headless run). Exits with SDL_main's code, or 3 when the library or
// its entry cannot be had.
#include <dlfcn.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: libmain_launcher LIBRARY [ARGS...]\n");
        return 3;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "libmain_launcher: cannot load %s: %s\n", argv[1], dlerror());
        return 3;
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "SDL_main"));
    if (!entry) {
        std::fprintf(stderr, "libmain_launcher: %s has no SDL_main: %s\n", argv[1], dlerror());
        return 3;
    }
    // argv[0] of the game is the library, as SDL's activity names it.
    std::vector<char*> args(argv + 1, argv + argc);
    args.push_back(nullptr);
    const int code = entry(static_cast<int>(args.size()) - 1, args.data());
    dlclose(library);
    return code;
}
