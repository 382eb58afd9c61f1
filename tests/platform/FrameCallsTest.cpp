#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qf {
namespace {

// Notes its name each frame; may wake others from its own frame call.
class Ticker : public Behaviour {
public:
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::vector<Ticker*> wakes;
    int fixedTicks = 0;
    void OnFrame() override {
        log->push_back(name);
        for (Ticker* other : wakes) {
            other->SetFrameCalls(true);
        }
        wakes.clear();
    }
    void OnFixedTick() override { ++fixedTicks; }
};

// Notes its name in each late call; may wake others' late calls from its own.
class LateTicker : public Behaviour {
public:
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::vector<LateTicker*> wakes;
    int frames = 0;
    void OnFrame() override { ++frames; }
    void OnLateFrame() override {
        log->push_back(name);
        for (LateTicker* other : wakes) {
            other->SetLateCalls(true);
        }
        wakes.clear();
    }
};

class FrameCallsTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    World world;
    HeadlessFrontEnd frontEnd{world, 0.02f};

    Ticker* Make(const std::string& name) {
        auto* ticker = world.CreateObject(name)->AddComponent<Ticker>();
        ticker->name = name;
        ticker->log = &log;
        return ticker;
    }
    LateTicker* MakeLate(const std::string& name) {
        auto* ticker = world.CreateObject(name)->AddComponent<LateTicker>();
        ticker->name = name;
        ticker->log = &log;
        return ticker;
    }
    std::vector<std::string> Frame() {
        log.clear();
        frontEnd.Step();
        return log;
    }
};

using Names = std::vector<std::string>;

TEST_F(FrameCallsTest, ABehaviourThatRejoinsTakesItsOldPlace) {
    Ticker* a = Make("a");
    Ticker* b = Make("b");
    Make("c");
    EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
    a->SetFrameCalls(false);
    b->SetFrameCalls(false);
    EXPECT_EQ(Frame(), (Names{"c"}));
    EXPECT_EQ(Frame(), (Names{"c"}));
    EXPECT_GT(b->fixedTicks, 2); // only its frame calls stopped
    b->SetFrameCalls(true);
    a->SetFrameCalls(true);
    EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
    // Stopped and asked again before it ever left: called as before.
    b->SetFrameCalls(false);
    b->SetFrameCalls(true);
    EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
}

TEST_F(FrameCallsTest, WokenDuringTheFrameStepItIsCalledNowOnlyWhenStillAhead) {
    Ticker* a = Make("a");
    Ticker* b = Make("b");
    Ticker* c = Make("c");
    Make("d");
    Frame();
    a->SetFrameCalls(false);
    c->SetFrameCalls(false);
    Frame();
    // b wakes a (already passed: next frame) and c (still to come: this frame); b and d run once.
    b->wakes = {a, c};
    EXPECT_EQ(Frame(), (Names{"b", "c", "d"}));
    EXPECT_EQ(Frame(), (Names{"a", "b", "c", "d"}));
}

TEST_F(FrameCallsTest, StoppedBeforeItsFirstFrameItJoinsOnlyWhenAsked) {
    Make("a");
    Ticker* b = Make("b");
    b->SetFrameCalls(false);
    Make("c");
    EXPECT_EQ(Frame(), (Names{"a", "c"}));
    b->SetFrameCalls(true);
    EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
}

TEST_F(FrameCallsTest, LateCallsStopAndRejoinInTheirPlace) {
    LateTicker* a = MakeLate("a");
    LateTicker* b = MakeLate("b");
    LateTicker* c = MakeLate("c");
    LateTicker* d = MakeLate("d");
    EXPECT_EQ(Frame(), (Names{"a", "b", "c", "d"}));
    a->SetLateCalls(false);
    c->SetLateCalls(false);
    EXPECT_EQ(Frame(), (Names{"b", "d"}));
    EXPECT_EQ(c->frames, 2); // only its late calls stopped
    // b wakes a (already passed: next frame) and c (still to come: this frame).
    b->wakes = {a, c};
    EXPECT_EQ(Frame(), (Names{"b", "c", "d"}));
    EXPECT_EQ(Frame(), (Names{"a", "b", "c", "d"}));
    // Stopped before its first frame, it is listed only once asked again.
    LateTicker* e = MakeLate("e");
    e->SetLateCalls(false);
    d->SetLateCalls(false);
    EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
    e->SetLateCalls(true);
    d->SetLateCalls(true);
    EXPECT_EQ(Frame(), (Names{"a", "b", "c", "d", "e"}));
}

} // namespace
} // namespace qf
