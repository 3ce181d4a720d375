#include "ST/SceneObject.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// An effect that answers a scripted result per frame and logs what happens to it.
class SCRIPTED_EFFECT : public ZST::STE {
public:
    SCRIPTED_EFFECT(char name, std::vector<int64_t> results, std::string& log)
        : name(name), results(std::move(results)), log(log) {}
    ~SCRIPTED_EFFECT() override { log += std::string("~") + name; }
    int64_t Update() override {
        log += std::string("u") + name;
        int64_t r = frame < results.size() ? results[frame] : 0;
        ++frame;
        return r;
    }
    void Draw() override { log += std::string("d") + name; }

    char name;
    std::vector<int64_t> results;
    size_t frame = 0;
    std::string& log;
};

TEST(SceneObjectTest, PlainObjectStartsUnscaledAndStoresTheScaleItIsGiven) {
    ZST::STO o;
    EXPECT_EQ(o.Update(0, 0), 0);
    EXPECT_EQ(o.Draw(0), 0);
    EXPECT_EQ(o.GetClassFlag(), 0);
    EXPECT_FLOAT_EQ(o.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(o.scaleY, 1.0f);
    o.SetScale(2.0f, 0.5f);
    EXPECT_FLOAT_EQ(o.scaleX, 2.0f);
    EXPECT_FLOAT_EQ(o.scaleY, 0.5f);
}

TEST(SceneObjectTest, DerivedObjectsAreDestroyedThroughTheirBase) {
    struct COUNTED : ZST::STO {
        explicit COUNTED(int& n) : n(n) {}
        ~COUNTED() override { ++n; }
        int& n;
    };
    int destroyed = 0;
    std::unique_ptr<ZST::ST> o = std::make_unique<COUNTED>(destroyed);
    o.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(SceneObjectTest, FinishedEffectsAreDeletedInTheirFrameAndNeverDrawn) {
    std::string log;
    std::vector<std::unique_ptr<ZST::STE>> effects;
    // a and b finish in their first frame, c lives, d finishes in its second frame.
    effects.push_back(std::make_unique<SCRIPTED_EFFECT>('a', std::vector<int64_t>{-1}, log));
    effects.push_back(std::make_unique<SCRIPTED_EFFECT>('b', std::vector<int64_t>{-1}, log));
    effects.push_back(std::make_unique<SCRIPTED_EFFECT>('c', std::vector<int64_t>{0, 5}, log));
    effects.push_back(std::make_unique<SCRIPTED_EFFECT>('d', std::vector<int64_t>{1, -1}, log));

    ZST::UpdateEffects(effects);
    ZST::DrawEffects(effects);
    // c right after two removals is updated exactly once; any result but -1 keeps an effect.
    EXPECT_EQ(log, "ua~aub~bucuddcdd");
    ASSERT_EQ(effects.size(), 2u);

    log.clear();
    ZST::UpdateEffects(effects);
    ZST::DrawEffects(effects);
    EXPECT_EQ(log, "ucud~ddc");
    EXPECT_EQ(effects.size(), 1u);
}

} // namespace
