// Singleton<T>: lookup in the live trees, creation under the persistent root, and the quit state
// that keeps a destroyed manager gone.
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "platform/engine/Engine.h"
#include "support/GameFixture.h"

namespace {

class Probe : public fw::Singleton<Probe> {
public:
    explicit Probe(std::string name = "Probe") : Singleton(std::move(name)) {}
};

class SingletonTest : public fwtest::GameFixture {
protected:
    SingletonTest() { loadScene = false; }
};

TEST_F(SingletonTest, CreatesOneInstanceUnderThePersistentRoot) {
    EXPECT_FALSE(Probe::Exists());
    Probe* p = Probe::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Name(), "Probe");
    EXPECT_EQ(p->Parent(), &Engine().PersistentRoot());
    EXPECT_EQ(Probe::Instance(), p);
    EXPECT_TRUE(Probe::Exists());
}

TEST_F(SingletonTest, FindsAnInstanceAlreadyInTheScene) {
    Probe* placed = Engine().SceneRoot().AddChild(std::make_unique<Probe>("placed"));
    EXPECT_EQ(Probe::FindInstance(), placed);
    EXPECT_EQ(Probe::Instance(), placed);
    EXPECT_EQ(Engine().PersistentRoot().Find("Probe"), nullptr);
}

TEST_F(SingletonTest, FindInstanceNeverCreates) {
    EXPECT_EQ(Probe::FindInstance(), nullptr);
    EXPECT_FALSE(Probe::Exists());
}

TEST_F(SingletonTest, DestroyedInstanceStaysNoneForTheRun) {
    Probe* p = Probe::Instance();
    ASSERT_NE(p, nullptr);
    p->DestroyImmediate();
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_FALSE(Probe::Exists());
    Engine().SceneRoot().AddChild(std::make_unique<Probe>("late"));
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(Probe::FindInstance(), nullptr);
    // Only the test reset brings it back (each test case boots a fresh engine).
    fw::SingletonRegistry::ResetAll();
    EXPECT_NE(Probe::Instance(), nullptr);
}

}  // namespace

namespace {

// A manager whose teardown asks for another manager that was never created.
class LateProbe : public fw::Singleton<LateProbe> {
public:
    explicit LateProbe(std::string name = "LateProbe") : Singleton(std::move(name)) {}
};
class AsksOnDestroy : public fw::Singleton<AsksOnDestroy> {
public:
    explicit AsksOnDestroy(std::string name = "AsksOnDestroy") : Singleton(std::move(name)) {}
    void OnDestroy() override { seen = LateProbe::Instance(); }
    inline static LateProbe* seen = reinterpret_cast<LateProbe*>(1);
};

TEST_F(SingletonTest, NothingIsCreatedWhileTheEngineShutsDown) {
    ASSERT_NE(AsksOnDestroy::Instance(), nullptr);
    Shutdown();
    EXPECT_EQ(AsksOnDestroy::seen, nullptr);
}

}  // namespace
