/*
 * Keeps one process-wide list of sinks and hands each written line to standard error, unless
 * muted, and then to the sinks in the order they were added. LogCapture plugs into that list as
 * one more sink for as long as it lives.
 */
#include "platform/Log.h"

#include <cstdio>
#include <utility>

namespace qf {

namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool standardError = true;
};

// Built on the first call, so a static object elsewhere can log during its own construction.
LogState& State() {
    static LogState state;
    return state;
}

} // namespace

void Log::Write(std::string_view line) {
    LogState& state = State();
    if (state.standardError) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    // A sink may remove itself while being called, so walk a copy.
    auto sinks = state.sinks;
    for (auto& entry : sinks) {
        entry.second(line);
    }
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    // Ids count up from 1 and are not handed out again after a removal, so an old id can't remove
    // a newer sink.
    int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->first == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetStandardErrorEnabled(bool enabled) {
    State().standardError = enabled;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor has to remove it.
    sinkId = Log::AddSink([this](std::string_view line) { lines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
    int count = 0;
    for (const auto& line : lines) {
        if (line.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

} // namespace qf
