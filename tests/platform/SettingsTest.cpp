/*
 * Checks which JSON values are read as a colour, and that a rejected one leaves the target
 * unchanged.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qf {
namespace {

TEST(Settings, ColoursReadFromHexTextsAndNumberListsAndMalformedOnesLeaveTheValue) {
    // Differs from every colour the accepted cases expect, so an untouched value cannot pass for a
    // read one.
    const Color kept{0.5f, 0.5f, 0.5f, 0.5f};
    const struct {
        const char* given;
        bool read;
        Color expected;
    } cases[] = {
        {R"("#ff0080")", true, {1.0f, 0.0f, 128 / 255.0f, 1.0f}},
        {R"("#FF000040")", true, {1.0f, 0.0f, 0.0f, 64 / 255.0f}},
        {"[0.1, 0.2, 0.3]", true, {0.1f, 0.2f, 0.3f, 1.0f}},
        {"[0.1, 0.2, 0.3, 0.4]", true, {0.1f, 0.2f, 0.3f, 0.4f}},
        {R"("ff0080")", false, kept},
        {R"("#ff00")", false, kept},
        {R"("#ff00zz")", false, kept},
        {"[0.1, 0.2]", false, kept},
        {R"([0.1, "x", 0.3])", false, kept},
        {"7", false, kept},
    };
    for (const auto& c : cases) {
        Color value = kept;
        EXPECT_EQ(Settings::ReadColour(nlohmann::json::parse(c.given), value), c.read) << c.given;
        // Compared for rejected input too: a list failing at its second entry must not leave the
        // first one written.
        EXPECT_EQ(value, c.expected) << c.given;
    }
}

} // namespace
} // namespace qf
