// Each test starts with no component type registered, as it does when CTest runs it alone: a type
// an earlier test registered must not join the scenes of a test that did not ask for it.

#include "platform/ComponentType.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

class FreshRegistry : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ComponentTypes::ForgetNames(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRegistry);
    return true;
}();

} // namespace
} // namespace qf
