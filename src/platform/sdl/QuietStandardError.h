#pragma once
// Keeps standard error to the game's own lines while SDL probes for drivers: the display and sound
// libraries below it print their complaints there themselves (a missing runtime folder, every
// sound card tried), and the game says in one log line what came of the probe. While an instance
// lives, whatever is written to standard error is dropped; the stream is restored when it goes.

namespace qf {

class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved = -1;
};

} // namespace qf
