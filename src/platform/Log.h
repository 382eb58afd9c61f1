#pragma once
// The debug log: one line per event, with the game's fixed texts and no prefixes.
// Lines go to every installed sink (standard error by default); tests capture them with LogCapture.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Writes one line to every sink.
    static void Write(std::string_view line);

    // Adds a sink; returns an id for RemoveSink. The default standard-error sink stays unless muted.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Turns the standard-error sink off or on (the headless front end mutes it for quiet test runs).
    static void SetStandardErrorEnabled(bool enabled);
};

// Collects every line written while it lives. Owned by the test that declares it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines.clear(); }

private:
    std::vector<std::string> lines;
    int sinkId;
};

} // namespace qf
