// The page has no fontconfig and no system fonts: its one font file is bundled with the page's data
// at a fixed path (or wherever QUILLFEN_FONT names), whatever the pattern asks for.

#include "platform/sdl/TextMeasure.h"

#include <cstdlib>
#include <filesystem>

namespace qf {

std::string TextMeasure::FindFont(const char* /*pattern*/) {
    const char* named = std::getenv("QUILLFEN_FONT");
    std::string file = named != nullptr && *named != '\0' ? named : "/fonts/DejaVuSans-Bold.ttf";
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) ? file : std::string();
}

} // namespace qf
