/*
 * Asks fontconfig for the closest installed match to a pattern and returns its file path, or an
 * empty string when a step fails.
 */
#include "platform/sdl/TextMeasure.h"

#include <fontconfig/fontconfig.h>

namespace qf {

std::string TextMeasure::FindFont(const char* patternText) {
    std::string file;
    if (!FcInit()) {
        return file;
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText));
    if (pattern == nullptr) {
        return file;
    }
    // Matching expects configured substitutions first, then defaults for whatever the pattern
    // leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
            // The path belongs to the match, so it is copied before the match is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // The font is looked up once per measure: the library's caches are not worth keeping.
    FcFini();
    return file;
}

} // namespace qf
