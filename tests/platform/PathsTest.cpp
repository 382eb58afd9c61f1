/*
 * Checks where the data folder is found and how text files are written, on real folders under a
 * temporary one. The folder tests set environment variables through a scoped helper, so each case
 * starts from known values and the process gets its old ones back.
 */
#include "platform/Paths.h"

#include "platform/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace qf {

namespace {

// Sets or clears one environment variable for a test and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable, while an empty string sets it to empty. The old value is
    // copied because setenv may invalidate the pointer from getenv.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // Not copied, so the name must outlive this object; the tests pass literals.
    const char* name;
    std::optional<std::string> previous;
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

TEST(Paths, DataFolderFollowsTheEnvironmentInOrderAndIsCreated) {
    TempFolder temp;
    const std::string own = (temp / "own").string();
    const std::string xdg = (temp / "xdg").string();
    const std::string home = (temp / "home").string();
    struct Case {
        const char* own;
        const char* xdg;
        std::filesystem::path expected;
    };
    // From first choice to last: own variable, XDG folder, home folder. An empty own variable
    // counts as unset, so the third case expects the same folder as the second.
    const Case cases[] = {
        {own.c_str(), xdg.c_str(), temp / "own"},
        {nullptr, xdg.c_str(), temp / "xdg" / "quillfen"},
        {"", xdg.c_str(), temp / "xdg" / "quillfen"},
        {nullptr, nullptr, temp / "home" / ".local" / "share" / "quillfen"},
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        ScopedEnv ownEnv("QUILLFEN_DATA_DIR", c.own);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.expected;
    }
}

TEST(Paths, OverrideWinsUntilCleared) {
    TempFolder temp;
    ScopedEnv ownEnv("QUILLFEN_DATA_DIR", (temp / "env").c_str());
    SetDataFolderOverride(temp / "override");
    EXPECT_EQ(DataFolder(), temp / "override");
    // An empty path clears the override, and the environment counts again.
    SetDataFolderOverride({});
    EXPECT_EQ(DataFolder(), temp / "env");
}

TEST(Paths, WriteTextFileCreatesFoldersReplacesWholeFileAndLeavesNoTemporary) {
    TempFolder temp;
    const std::filesystem::path file = temp / "a" / "b" / "levelstate.txt";
    ASSERT_TRUE(WriteTextFile(file, "first version, rather long\n"));
    // The explicit length keeps the zero byte and the x behind it. At 8 bytes the text is shorter
    // than the first, so a leftover tail would show.
    ASSERT_TRUE(WriteTextFile(file, std::string("second\0x", 8)));
    EXPECT_EQ(ReadAll(file), std::string("second\0x", 8));
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(Paths, WriteTextFileReportsFailure) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "folder");
    // Three ways to fail: the target is a folder, its parent is a plain file, or the path is
    // empty.
    EXPECT_FALSE(WriteTextFile(temp / "folder", "text"));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "folder"));
    ASSERT_TRUE(WriteTextFile(temp / "plain", "x"));
    EXPECT_FALSE(WriteTextFile(temp / "plain" / "below", "text"));
    EXPECT_FALSE(WriteTextFile("", "text"));
}

} // namespace qf
