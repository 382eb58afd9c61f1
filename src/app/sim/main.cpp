#include <cstdio>

int main() {
    std::fprintf(stderr, "quillfen-sim: no command yet\n");
    return 2;
}
