#include "screens/GameEventLog.h"

#include <string>

namespace qf {

GameEventLog::GameEventLog(const std::filesystem::path& path) : file(std::fopen(path.c_str(), "w")) {}

GameEventLog::~GameEventLog() {
    if (file != nullptr) {
        std::fclose(file);
    }
}

void GameEventLog::Write(double seconds, std::string_view event, int level) {
    if (file == nullptr) {
        return;
    }
    // The event names are the hub's own plain words: nothing in them needs escaping.
    std::fprintf(file, "{\"time\": %.3f, \"event\": \"%.*s\", \"level\": %d}\n", seconds,
                 static_cast<int>(event.size()), event.data(), level);
    std::fflush(file);
}

} // namespace qf
