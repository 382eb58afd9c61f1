// In the browser a web address opens in a new tab of the browser the game runs in, and only a plain
// http or https address is handed over.

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/sdl/SystemBrowser.h"

#include <emscripten.h>

namespace qf {

bool OpenInSystemBrowser(const std::string& url) {
    if (!IsSafeWebAddress(url)) {
        Log::Write("Not opened in the browser: not a plain http or https address.");
        return false;
    }
    // A tab opened without a link back to the game gives no handle to check, so asking is the answer.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
}

} // namespace qf
