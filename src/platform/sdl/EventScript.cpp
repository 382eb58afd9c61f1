/*
 * Turns script text into steps sorted by time and hands them out as the clock passes them. Load
 * reads the file and leaves the rest to Parse, which gives up at the first line it cannot read.
 * TakeDue moves a cursor forward over the sorted steps and stops after an await; holding the clock
 * during the wait is left to the caller.
 */
#include "platform/sdl/EventScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace qf {

std::optional<EventScript> EventScript::Parse(const std::string& text, std::string& error) {
    EventScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string action;
        ScriptStep step;
        // No number at the start means a blank line, a comment or a mistake. A second stream tells
        // them apart, because the failed read leaves this one unusable.
        if (!(words >> step.atMs)) {
            std::string first;
            std::istringstream probe(line);
            if (!(probe >> first) || first[0] == '#') {
                continue;
            }
            error = "line " + std::to_string(number) + ": expected a time in milliseconds";
            return std::nullopt;
        }
        words >> action;
        bool ok = step.atMs >= 0.0;
        if (action == "down" || action == "move" || action == "up") {
            step.action = action == "down"   ? ScriptStep::Action::Down
                          : action == "move" ? ScriptStep::Action::Move
                                             : ScriptStep::Action::Up;
            ok = ok && static_cast<bool>(words >> step.x >> step.y);
        } else if (action == "key" || action == "shot" || action == "regions" || action == "tap" ||
                   action == "drag" || action == "await") {
            step.action = action == "key"       ? ScriptStep::Action::Key
                          : action == "shot"    ? ScriptStep::Action::Shot
                          : action == "regions" ? ScriptStep::Action::Regions
                          : action == "tap"     ? ScriptStep::Action::Tap
                          : action == "drag"    ? ScriptStep::Action::Drag
                                                : ScriptStep::Action::Await;
            // The argument is a single word: reading stops at the first space, and whatever
            // follows on the line is ignored.
            ok = ok && static_cast<bool>(words >> step.argument);
        } else if (action == "quit") {
            step.action = ScriptStep::Action::Quit;
        } else {
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": cannot read '" + line + "'";
            return std::nullopt;
        }
        script.steps.push_back(step);
    }
    // The sort is stable, so steps with equal times keep their order in the file: a down and an up
    // both at 200 still press before they release.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.atMs < b.atMs; });
    return script;
}

std::optional<EventScript> EventScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), error);
}

std::vector<ScriptStep> EventScript::TakeDue(double elapsedMs) {
    std::vector<ScriptStep> due;
    while (next < steps.size() && steps[next].atMs <= elapsedMs) {
        due.push_back(steps[next++]);
        // The await is handed out as the last step of its batch. With an await at 1200 and a tap
        // at 1300, TakeDue(1500) gives the await alone, and the tap comes with the next call that
        // reaches its time.
        if (due.back().action == ScriptStep::Action::Await) {
            break;
        }
    }
    return due;
}

} // namespace qf
