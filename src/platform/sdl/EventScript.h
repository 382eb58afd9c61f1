#pragma once
// A timed list of input for the desktop front end, read from a small text file, so a test can drive
// the real window through SDL's own event queue. One step a line, times in milliseconds after the
// first drawn frame, pointer positions in window coordinates:
//   120 down 360 700     120 move 400 700     200 up 440 700
//   300 key Escape       500 shot /tmp/after.png     900 quit
//   500 regions /tmp/after.txt   (where every text and picture of the next drawn frame went)
//   700 tap LevelsMap/Levels/Level1   (a press, and a release on the next frame, where that object
//                                      is drawn now; nothing when it is missing or hidden)
//   900 drag best-swap   (a press, moves and a release over the next frames, between the two points
//                         the program gives for that name now; nothing when it gives none)
//   1200 await LevelsMap/Levels/Level1   (the script's clock stands still until that object is
//                         shown, so every later step comes as long after it shows as it is written
//                         after this line; after a minute it goes on, with a line saying so)
// Lines starting with '#' and empty lines are skipped.

#include <optional>
#include <string>
#include <vector>

namespace qf {

struct ScriptStep {
    enum class Action { Down, Move, Up, Key, Shot, Regions, Tap, Drag, Await, Quit };
    double atMs = 0.0;
    Action action = Action::Quit;
    float x = 0.0f;
    float y = 0.0f;
    std::string argument; // key name, screenshot or regions path, object path, drag name
};

class EventScript {
public:
    // Parses a script; on a malformed line gives nothing and sets `error` to say which line.
    static std::optional<EventScript> Parse(const std::string& text, std::string& error);
    static std::optional<EventScript> Load(const std::string& path, std::string& error);

    // The steps due at `elapsedMs`, each handed out once, in order; an await ends the list, as what
    // comes after it waits for it.
    std::vector<ScriptStep> TakeDue(double elapsedMs);
    bool Finished() const { return next >= steps.size(); }
    const std::vector<ScriptStep>& Steps() const { return steps; }

private:
    std::vector<ScriptStep> steps;
    std::size_t next = 0;
};

} // namespace qf
