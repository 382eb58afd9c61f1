#include "platform/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qf {
namespace {

int NumberIn(const Resources& resources, const char* path) {
    auto document = resources.LoadJson(path);
    return document ? document->at("n").get<int>() : -1;
}

TEST(Resources, CopiesShareWhatWasReadUntilOneIsGivenAnOverride) {
    Resources original;
    original.OverrideJson("data/A", R"({"n": 1})");
    original.OverrideJson("data/B", R"({"n": 2})");
    auto made = [] { return std::make_shared<const int>(7); };
    auto derived = original.Derived<int>("kind", "data/A", made);

    Resources copy(original);
    // What one of them parsed or made, the other finds without reading or making it again.
    EXPECT_EQ(copy.LoadJson("data/A"), original.LoadJson("data/A"));
    EXPECT_EQ((copy.Derived<int>("kind", "data/A", made)), derived);
    auto b = copy.LoadJson("data/B");
    EXPECT_EQ(original.LoadJson("data/B"), b);

    // An override reaches only the copy it is given to, and that copy forgets what it made.
    copy.OverrideJson("data/A", R"({"n": 10})");
    EXPECT_EQ(NumberIn(copy, "data/A"), 10);
    EXPECT_EQ(NumberIn(original, "data/A"), 1);
    EXPECT_EQ(original.LoadJson("data/B"), b);
    EXPECT_NE((copy.Derived<int>("kind", "data/A", made)), derived);
    EXPECT_EQ((original.Derived<int>("kind", "data/A", made)), derived);

    // Assigning shares again: the kept resources see the overridden text.
    original = copy;
    EXPECT_EQ(NumberIn(original, "data/A"), 10);
    original.OverrideJson("data/B", R"({"n": 20})");
    EXPECT_EQ(NumberIn(copy, "data/B"), 2);
    EXPECT_EQ(NumberIn(original, "data/B"), 20);
}

} // namespace
} // namespace qf
