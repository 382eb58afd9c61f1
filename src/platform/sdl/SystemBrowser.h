#pragma once
// Opens a web address in the desktop's browser (xdg-open), without a shell: the address is one
// argument of the spawned program, and only a plain http or https address is handed over.

#include <string>

namespace qf {

// True when the browser program was started.
bool OpenInSystemBrowser(const std::string& url);

} // namespace qf
