#pragma once
// A local file of the game's level events, one JSON line each: {"time": 12.345, "event": "map",
// "level": 1}, the time in seconds since the game started. Nothing is ever sent anywhere.

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace qf {

class GameEventLog {
public:
    // Starts the file anew; Ok() says whether it could be opened.
    explicit GameEventLog(const std::filesystem::path& path);
    ~GameEventLog();
    GameEventLog(const GameEventLog&) = delete;
    GameEventLog& operator=(const GameEventLog&) = delete;

    bool Ok() const { return file != nullptr; }
    // Appends one line and flushes it, so that a run cut short keeps every event before the cut.
    void Write(double seconds, std::string_view event, int level);

private:
    std::FILE* file = nullptr;
};

} // namespace qf
