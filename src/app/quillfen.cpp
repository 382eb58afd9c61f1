#include "platform/Log.h"

int main() {
    qf::Log::Write("Quillfen: no window front end yet; running headless.");
    return 0;
}
