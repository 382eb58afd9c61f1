/*
 * Turns the downloaded ad-id text into an AdsId, or into a one-line reason why it was refused.
 * ReadAdsId checks the size and then lets the JSON library's streaming parser drive AdsIdReader,
 * whose callbacks return false to stop the parse. The callbacks share the nesting depth and a
 * pointer to the member that the next string should fill, so values are stored on the way and
 * handed out only if the whole parse succeeds.
 */
#include "ads/AdsId.h"

#include <nlohmann/json.hpp>

namespace qf {
namespace {

// Reads the members of the top-level object as they stream past, without building a tree, and
// stops at the first thing out of bounds.
class AdsIdReader : public nlohmann::json_sax<nlohmann::json> {
public:
    AdsId result;
    // Stays empty unless a callback stopped the parse; ReadAdsId then falls back to a general
    // reason.
    std::string why;
    bool sawObject = false;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool string(string_t& value) override {
        if (!Value()) {
            return false;
        }
        // An unsuitable string is skipped without failing the document. If a member comes twice,
        // the last acceptable value wins.
        if (depth == 1 && field != nullptr && Printable(value)) {
            *field = value;
        }
        field = nullptr;
        return true;
    }
    bool start_object(std::size_t) override {
        if (depth == 0) {
            sawObject = true;
        } else if (!Value()) {
            return false;
        }
        // Forgetting the target here keeps strings inside a nested object from landing in the
        // outer member.
        field = nullptr;
        return Enter();
    }
    bool key(string_t& name) override {
        // Only keys of the top-level object select a target: in {"x":{"Banner":"a"}} the inner key
        // arrives at depth 2 and is ignored.
        field = depth == 1 ? FieldOf(name) : nullptr;
        return true;
    }
    bool end_object() override {
        --depth;
        return true;
    }
    bool start_array(std::size_t) override {
        if (!Value()) {
            return false;
        }
        field = nullptr;
        return Enter();
    }
    bool end_array() override {
        --depth;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        if (why.empty()) {
            why = "not valid JSON (at byte " + std::to_string(position) + ")";
        }
        return false;
    }

private:
    // A value anywhere but inside the top-level object means the document is not one object.
    bool Value() {
        if (depth == 0) {
            why = "not a JSON object";
            return false;
        }
        return true;
    }
    bool Enter() {
        // The top-level object counts as level 1, so with a limit of 16 the 17th nested object or
        // array ends the parse.
        if (++depth > AdsIdLimits::kMostDepth) {
            why = "nested deeper than " + std::to_string(AdsIdLimits::kMostDepth) + " levels";
            return false;
        }
        return true;
    }
    static bool Printable(const std::string& value) {
        if (value.size() > AdsIdLimits::kMostValueLength) {
            return false;
        }
        for (char c : value) {
            // The cast keeps bytes of 0x80 and above, as in UTF-8 text, from turning negative and
            // being taken for control characters.
            auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f) {
                return false;
            }
        }
        return true;
    }
    std::string* FieldOf(const std::string& name) {
        if (name == "App_Open") {
            return &result.App_Open;
        }
        if (name == "Banner") {
            return &result.Banner;
        }
        if (name == "Interstitial") {
            return &result.Interstitial;
        }
        if (name == "Native") {
            return &result.Native;
        }
        if (name == "Privacy_Policy") {
            return &result.Privacy_Policy;
        }
        if (name == "Rewarded") {
            return &result.Rewarded;
        }
        if (name == "Rewarded_Interstitial") {
            return &result.Rewarded_Interstitial;
        }
        return nullptr;
    }

    // Number of objects and arrays now open; 0 means outside the top-level object.
    int depth = 0;
    std::string* field = nullptr;
};

} // namespace

std::optional<AdsId> ReadAdsId(std::string_view text, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<AdsId> {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return std::nullopt;
    };
    // Checked before parsing, so an oversized text costs no parse work.
    if (text.size() > AdsIdLimits::kMostBytes) {
        return fail("larger than " + std::to_string(AdsIdLimits::kMostBytes) + " bytes");
    }
    AdsIdReader reader;
    bool read = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    if (!read || !reader.sawObject) {
        return fail(reader.why.empty() ? std::string("not a JSON object") : reader.why);
    }
    return std::move(reader.result);
}

} // namespace qf
