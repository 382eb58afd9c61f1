// Prints saved values of a store file, one a line, for scripts that check what a run left behind:
//
//   prefstore_get PATH int|float|string KEY [int|float|string KEY ...]
//
// A key that holds nothing, or a value of another kind, prints "absent". Exits 2 on bad arguments
// and 1 when the file cannot be opened.

#include "platform/Log.h"
#include "platform/PrefStore.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4 || (argc - 2) % 2 != 0) {
        std::fprintf(stderr, "usage: prefstore_get PATH int|float|string KEY [...]\n");
        return 2;
    }
    qf::Log::SetStandardErrorEnabled(false);
    qf::PrefStore store = qf::PrefStore::Open(argv[1]);
    if (store.StoreOrigin() != qf::PrefStore::Origin::Opened) {
        std::fprintf(stderr, "prefstore_get: cannot open %s\n", argv[1]);
        return 1;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string kind = argv[i];
        const std::string key = argv[i + 1];
        // Two different defaults tell an absent value from a stored one.
        if (kind == "int") {
            int a = store.GetInt(key, 0);
            int b = store.GetInt(key, 1);
            std::printf(a == b ? "%d\n" : "absent\n", a);
        } else if (kind == "float") {
            float a = store.GetFloat(key, 0.0f);
            float b = store.GetFloat(key, 1.0f);
            if (a == b) {
                std::printf("%.3f\n", static_cast<double>(a));
            } else {
                std::printf("absent\n");
            }
        } else if (kind == "string") {
            std::string a = store.GetString(key, "a");
            std::string b = store.GetString(key, "b");
            std::printf("%s\n", a == b ? a.c_str() : "absent");
        } else {
            std::fprintf(stderr, "prefstore_get: unknown kind %s\n", kind.c_str());
            return 2;
        }
    }
    return 0;
}
