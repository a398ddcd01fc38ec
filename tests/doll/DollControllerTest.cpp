// The doll composer on the real character: dress rules, doll data lists, the combined skin,
// poses and the blink sparkle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "doll/BlinkEffect.h"
#include "doll/DollController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/Skeleton.h"
#include "support/TempDir.h"

namespace {

using Outfit = std::vector<std::string>;
using fw::Configs;

// Runs a headless engine on the real content with a new data directory for each test. The doll
// hangs under the scene root and is examined through its view's skeleton, so the checks see what
// would be drawn as well as the outfit fields.
class DollTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetQuiet(true);
        dir_ = fwtest::MakeTempDir("doll");
        eng::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = dir_.string();
        cfg.contentRoots = {FW_CONTENT_DIR};
        cfg.seeded = true;
        engine_ = std::make_unique<eng::Engine>(cfg);
        fw::RegisterDollTypes(*engine_);
        // The scene root takes ownership; doll_ is a borrowed pointer that dangles once engine_ is
        // reset.
        doll_ = engine_->SceneRoot().AddChild(std::make_unique<fw::DollController>("doll"));
        doll_->SetSize({760, 1500});
    }
    void TearDown() override {
        // The engine goes first, since its data directory is the one removed next.
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // dress, top, bottom, coat
    Outfit Parts() const { return {doll_->_dress, doll_->_top, doll_->_bottom, doll_->_coat}; }
    const skel::SkeletonData& Data() const { return doll_->View()->GetSkeleton().Data(); }
    // Gives the sprite path that the slot shows now, or an empty string when the slot has no
    // region, so a blanked slot can be compared like a filled one.
    std::string ShownSprite(const char* slot) const {
        const skel::Region* r = doll_->View()->GetSkeleton().SlotRegion(Data().FindSlot(slot));
        return r ? r->sprite : "";
    }

    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
    fw::DollController* doll_ = nullptr;
};

TEST_F(DollTest, DressRules) {
    // FIRST wears top01 and bottom01 with no dress. DRESSED adds dress05, which empties the top
    // and sets bottomnone. PLAIN_DRESS00 puts on top02, which leaves dress00 in the dress field.
    enum Start { FIRST, DRESSED, PLAIN_DRESS00 };
    struct Case {
        const char* what;
        Start start;
        std::function<void(fw::DollController&)> act;
        Outfit want;   // dress, top, bottom, coat
    };
    // Through ChangeSkin a real dress and a top exclude each other. Putting top04 over dress05
    // turns the dress into dress00 and swaps bottomnone for bottom00; putting on bottom07 instead
    // empties the dress field and brings back top00. dress00 does not count as a real dress, so
    // with it a new bottom leaves top and dress alone.
    const Case cases[] = {
        {"dress over the first outfit", FIRST,
         [](auto& d) { d.ChangeSkin("dress/dress05", Configs::DRESS); },
         {"dress/dress05", "", "bottom/bottomnone", ""}},
        {"top takes the dress off", DRESSED,
         [](auto& d) { d.ChangeSkin("top/top04", Configs::TOP); },
         {"dress/dress00", "top/top04", "bottom/bottom00", ""}},
        {"bottom takes a real dress off", DRESSED,
         [](auto& d) { d.ChangeSkin("bottom/bottom07", Configs::BOTTOM); },
         {"", "top/top00", "bottom/bottom07", ""}},
        {"bottom with dress00 keeps top and dress", PLAIN_DRESS00,
         [](auto& d) { d.ChangeSkin("bottom/bottom07", Configs::BOTTOM); },
         {"dress/dress00", "top/top02", "bottom/bottom07", ""}},
        {"top keeps a real bottom", FIRST,
         [](auto& d) { d.ChangeSkin("top/top03", Configs::TOP); },
         {"dress/dress00", "top/top03", "bottom/bottom01", ""}},
        {"coat does not touch the dress", DRESSED,
         [](auto& d) { d.ChangeSkin("coat/coat03", Configs::COAT); },
         {"dress/dress05", "", "bottom/bottomnone", "coat/coat03"}},
        {"reset dress", DRESSED, [](auto& d) { d.ResetDress(); }, {"", "top/top00", "bottom/bottom00", ""}},
        {"wear coat takes a real dress off", DRESSED, [](auto& d) { d.WearCoat(); },
         {"", "top/top00", "bottom/bottom00", ""}},
        {"wear coat without a dress does nothing", FIRST, [](auto& d) { d.WearCoat(); },
         {"", "top/top01", "bottom/bottom01", ""}},
        {"reset coat", FIRST, [](auto& d) { d.ChangeSkin("coat/coat02", Configs::COAT); d.ResetCoat(); },
         {"", "top/top01", "bottom/bottom01", ""}},
        {"unknown category changes nothing", FIRST,
         [](auto& d) { d.ChangeSkin("top/top09", static_cast<Configs::ITEM_TYPE>(12)); },
         {"", "top/top01", "bottom/bottom01", ""}},
    };
    for (const auto& c : cases) {
        doll_->SetFirstSkin();
        if (c.start == DRESSED) doll_->ChangeSkin("dress/dress05", Configs::DRESS);
        if (c.start == PLAIN_DRESS00) {
            doll_->ChangeSkin("top/top02", Configs::TOP);   // dress becomes dress00
        }
        c.act(*doll_);
        EXPECT_EQ(Parts(), c.want) << c.what;
    }
}

TEST_F(DollTest, SetDollDataAndGetDollData) {
    const Outfit first = {"skin/skin00", "hair/hair00", "eyes/eyes00", "", "top/top01", "",
                          "bottom/bottom01", "", "", "", "", ""};
    doll_->SetFirstSkin();
    EXPECT_EQ(doll_->GetDollData(), first);

    struct Case { const char* what; Outfit in; Outfit want; };
    // An entry that is present but empty clears its category, while a missing entry falls back to
    // the default.
    const Case cases[] = {
        {"copied as is, no dress rules",
         {"skin/skin03", "hair/hair12", "eyes/eyes00", "dress/dress07", "top/top04", "coat/coat00",
          "bottom/bottomnone", "socks/socks02", "", "", "accessory/accessory10", ""},
         {"skin/skin03", "hair/hair12", "eyes/eyes00", "dress/dress07", "top/top04", "coat/coat00",
          "bottom/bottomnone", "socks/socks02", "", "", "accessory/accessory10", ""}},
        {"short list keeps the default for the rest",
         {"skin/skin02", "hair/hair05"},
         {"skin/skin02", "hair/hair05", "eyes/eyes00", "", "top/top00", "", "bottom/bottom00", "", "", "", "", ""}},
        {"entries after the twelfth are ignored",
         {"skin/skin01", "", "", "", "", "", "", "", "", "", "", "hand/hand03", "hand/hand09"},
         {"skin/skin01", "", "", "", "", "", "", "", "", "", "", "hand/hand03"}},
        {"empty list is the default outfit", {},
         {"skin/skin00", "hair/hair00", "eyes/eyes00", "", "top/top00", "", "bottom/bottom00", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        // The first outfit has top01 and bottom01 where the default has top00 and bottom00, so the
        // short list also proves that SetDollData does not keep the old outfit.
        doll_->SetFirstSkin();
        doll_->SetDollData(c.in);
        EXPECT_EQ(doll_->GetDollData(), c.want) << c.what;
    }

    // The same list object every call, refilled.
    std::vector<std::string>& a = doll_->GetDollData();
    doll_->ChangeSkin("hair/hair07", Configs::HAIR);
    std::vector<std::string>& b = doll_->GetDollData();
    EXPECT_EQ(&a, &b);
    // The reference a was taken before the hair change, yet shows hair07 because the second call
    // refilled the same list. A caller that needs the earlier outfit has to copy it.
    EXPECT_EQ(a[Configs::HAIR], "hair/hair07");
}

TEST_F(DollTest, DressAndTopTogetherBothShow) {
    // ChangeSkin would empty the top for dress07. SetDollData does not apply those rules, so both
    // pieces reach the combined skin, each in a slot of its own.
    doll_->SetDollData({"skin/skin00", "hair/hair00", "eyes/eyes00", "dress/dress07", "top/top04", "", "bottom/bottom01"});
    EXPECT_EQ(ShownSprite("dress"), "Skeleton/parts/dress/dress07_dress");
    EXPECT_EQ(ShownSprite("top"), "Skeleton/parts/top/top04_top");
    EXPECT_EQ(ShownSprite("bottom"), "Skeleton/parts/bottom/bottom01_bottom");
}

TEST_F(DollTest, CombinedSkinDrawsTheLaterSkinWhereTheyOverlap) {
    // The base skin holds top00 and bottom00; the equipment replaces them, a none skin blanks.
    doll_->SetDollData({"skin/skin04", "", "", "dress/dress05", "top/top02", "", "bottom/bottomnone"});
    EXPECT_EQ(ShownSprite("top"), "Skeleton/parts/top/top02_top");
    EXPECT_EQ(ShownSprite("body"), "Skeleton/parts/skin/skin04_body");
    // bottomnone is a skin of its own that puts a blank over the base's bottom00. An empty field
    // would have let bottom00 show.
    EXPECT_EQ(ShownSprite("bottom"), "");
    // An empty field shows what the base skin got for that category.
    EXPECT_EQ(ShownSprite("hairFront"), "Skeleton/parts/hair/hair00_hairFront");
    EXPECT_EQ(ShownSprite("face"), "Skeleton/parts/skindefault_face");
    // Where a category has no part of its own (dress05 sleeves), nothing from the base shows either.
    int slot = Data().FindSlot("dress");
    // Compares pointers, so it holds when both skins give the same region or neither has one; a
    // region left over from the base would differ.
    EXPECT_EQ(doll_->CombinedSkin()->GetAttachment(slot, "dress"),
              Data().FindSkin("dress/dress05")->GetAttachment(slot, "dress"));
    // The pictures follow the skin at once, with no frame in between.
    eng::Image* img = doll_->View()->SlotImage(Data().FindSlot("top"));
    ASSERT_NE(img->GetSprite(), nullptr);
    EXPECT_EQ(img->GetSprite()->path, "Skeleton/parts/top/top02_top");
    EXPECT_FALSE(doll_->View()->SlotImage(Data().FindSlot("bottom"))->ActiveSelf());
}

TEST_F(DollTest, CheckCurrentSkin) {
    doll_->SetFirstSkin();
    EXPECT_TRUE(doll_->CheckCurrentSkin(Configs::TOP, "top/top01"));
    EXPECT_FALSE(doll_->CheckCurrentSkin(Configs::TOP, "top/top00"));
    // An empty string matches an empty field, here no dress, but a category out of range answers
    // false even for an empty name.
    EXPECT_TRUE(doll_->CheckCurrentSkin(Configs::DRESS, ""));
    EXPECT_FALSE(doll_->CheckCurrentSkin(12, ""));
    EXPECT_FALSE(doll_->CheckCurrentSkin(-1, ""));
}

TEST_F(DollTest, PosesPlayOnceOverTheIdleLoop) {
    auto& sk = doll_->View()->GetSkeleton();
    struct Case { int pose; const char* track1; };
    const Case cases[] = {{0, "home01"}, {1, "home02"}, {2, "shoot01"}, {3, "shoot02"}, {7, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        // Fills track 1 with shoot02, so a pose that fails to replace it is noticed. Poses 7 and
        // -1 name no animation and must clear the track, not keep the old pose.
        doll_->ChangeAnimPose(3);   // a pose left over from before
        doll_->ChangeAnimPose(c.pose);
        ASSERT_NE(sk.GetTrack(0), nullptr);
        EXPECT_EQ(sk.GetTrack(0)->animation->name, "idle") << c.pose;
        EXPECT_TRUE(sk.GetTrack(0)->loop);
        if (!c.track1) {
            EXPECT_EQ(sk.GetTrack(1), nullptr) << c.pose;
            continue;
        }
        ASSERT_NE(sk.GetTrack(1), nullptr) << c.pose;
        EXPECT_EQ(sk.GetTrack(1)->animation->name, c.track1);
        EXPECT_FALSE(sk.GetTrack(1)->loop);
    }
    // The idle loop is not restarted by a pose (the blink keeps its rhythm).
    engine_->Advance(0.5);
    float idleTime = sk.GetTrack(0)->time;
    doll_->ChangeAnimPose(0);
    // idleTime was read after half a second of play; a restarted track would be back at 0.
    EXPECT_FLOAT_EQ(sk.GetTrack(0)->time, idleTime);
    doll_->SetIdleAnim();
    EXPECT_EQ(sk.GetTrack(1), nullptr);
}

TEST_F(DollTest, HomePoseShowsOverIdle) {
    auto& sk = doll_->View()->GetSkeleton();
    int arm = Data().FindBone("armR");
    doll_->ChangeAnimPose(0);   // the wave
    engine_->Advance(0.5);
    EXPECT_GT(sk.BoneWorld(arm).RotationDegrees(), 60.f);
}

TEST_F(DollTest, HeldThingsStayUprightInTheFistThroughEveryPose) {
    // The hand item turns with a bone in the fist that undoes the arm's and body's turns, so a
    // balloon floats above the hand and a wand points up even with the arm raised.
    auto data = skel::SkeletonData::Load("Skeleton/doll");
    int grip = data->FindBone("grip"), arm = data->FindBone("armR");
    ASSERT_GE(grip, 0);
    // As a child of the arm the grip inherits the arm's turn, which the animation has to cancel:
    // with the body straight, an arm at 60 degrees needs a grip at -60.
    EXPECT_EQ(data->Bones()[grip].parent, arm);
    EXPECT_EQ(data->Slots()[data->FindSlot("hand")].bone, grip);
    for (const auto& [name, anim] : data->Animations())
        for (float f : {0.f, 0.2f, 0.35f, 0.5f, 0.75f, 1.f}) {
            // A new skeleton for each sample makes the update time absolute: with a duration of 2
            // and f at 0.5 it lands at 1 second.
            skel::Skeleton sk(data);
            // Not looped, so at fraction 1 the last frame is held instead of wrapping to the
            // first.
            ASSERT_TRUE(sk.SetAnimation(0, name, false));
            sk.Update(anim.duration * f);
            // The grip's own up axis in the world (a twirl mirrors the doll, which is no turn).
            const skel::Affine& w = sk.BoneWorld(grip);
            // The pair (b, d) is where the local up direction points. Unrotated it is (0, 1) and
            // atan2 gives 0; mirroring left to right leaves (0, 1) as it is.
            EXPECT_NEAR(std::atan2(w.b, w.d) * 180 / 3.14159265f, 0.f, 1.f) << name << " at " << f;
        }
}

TEST_F(DollTest, BalloonsFloatInFrontOfTheHairAndHats) {
    // A balloon's picture is on a slot drawn after the fringe and the hat; what the fist grips
    // stays under the arm.
    auto data = skel::SkeletonData::Load("Skeleton/doll");
    int front = data->FindSlot("handFront");
    ASSERT_GE(front, 0);
    EXPECT_GT(front, data->FindSlot("hairFront"));
    EXPECT_GT(front, data->FindSlot("headAccessory"));
    EXPECT_LT(data->FindSlot("hand"), data->FindSlot("armR"));
    EXPECT_EQ(data->Slots()[front].bone, data->FindBone("grip"));
    const skel::Skin* balloon = data->FindSkin("hand/hand05");
    const skel::Skin* rose = data->FindSkin("hand/hand13");
    ASSERT_TRUE(balloon && rose);
    EXPECT_TRUE(balloon->GetAttachment(front, "handFront") && !balloon->GetAttachment(front, "handFront")->Blank());
    // The rose has an explicit blank in the front slot, not a missing entry, so it also replaces a
    // picture that an earlier skin put there.
    EXPECT_TRUE(rose->GetAttachment(front, "handFront") && rose->GetAttachment(front, "handFront")->Blank());
}

TEST_F(DollTest, TheHeadIsAFifthOfTheDollsHeight) {
    // The bare doll as it stands: the head (crown to chin) against the whole doll, crown to toes.
    auto data = skel::SkeletonData::Load("Skeleton/doll");
    // Holds skin00's parts and nothing from the hair, hat or clothing skins, which could change
    // the measured height.
    skel::Skin bare("bare");
    bare.AddSkin(data->FindSkin("skin/skin00"));
    skel::Skeleton sk(data);
    sk.SetSkin(&bare);
    sk.Update(0);
    // The start values lie far outside the doll, the highest point very low and the lowest very
    // high, so the first region replaces both.
    float top = -1e9f, bottom = 1e9f, head = 0;
    for (size_t i = 0; i < data->Slots().size(); ++i) {
        const skel::Region* r = sk.SlotRegion(static_cast<int>(i));
        if (!r) continue;
        const skel::Affine w = sk.RegionWorld(static_cast<int>(i), *r);
        const float h = r->height * w.ScaleY();
        // The region's origin is its centre, so half the height goes each way: centre 100 and
        // height 40 reach from 80 to 120. Rotation is not counted, so this fits upright parts.
        top = std::max(top, w.y + h / 2);
        bottom = std::min(bottom, w.y - h / 2);
        if (data->Slots()[i].name == "head") head = h;
    }
    ASSERT_GT(head, 0.f);
    EXPECT_NEAR(head / (top - bottom), 0.2f, 0.025f);
}

TEST_F(DollTest, BlinkEffectAppearsAtTheCategoryAndGoesAway) {
    // The effect is a direct child of the doll, so counting children by type shows both its
    // arrival and its removal.
    auto effects = [&] {
        int n = 0;
        for (const auto& c : doll_->Children()) n += dynamic_cast<fw::BlinkEffect*>(c.get()) ? 1 : 0;
        return n;
    };
    doll_->ShowBlinkEffect(Configs::HEAD_ACCESSORY);
    ASSERT_EQ(effects(), 1);
    fw::BlinkEffect* fx = nullptr;
    for (const auto& c : doll_->Children())
        if (auto* b = dynamic_cast<fw::BlinkEffect*>(c.get())) fx = b;
    eng::Vec3 want = doll_->PosNode(Configs::HEAD_ACCESSORY)->WorldPosition();
    EXPECT_NEAR(fx->WorldPosition().x, want.x, 0.01);
    EXPECT_NEAR(fx->WorldPosition().y, want.y, 0.01);
    // Above the doll's middle: the head accessory sparkles on the head.
    EXPECT_GT(fx->WorldPosition().y, doll_->WorldPosition().y + 400);
    // The doll smiles at what she has put on, then her face goes back to its setup smile.
    const int face = Data().FindSlot("face");
    engine_->Advance(0.3);
    EXPECT_EQ(doll_->View()->GetSkeleton().SlotAttachment(face), "faceGrin");
    engine_->Advance(0.6);
    // The steps so far add up to 0.9 seconds with the effect still there; the next brings 1.1,
    // when it is gone. Its life ends between the two.
    EXPECT_EQ(effects(), 1);
    engine_->Advance(0.2);
    EXPECT_EQ(effects(), 0);
    EXPECT_EQ(doll_->View()->GetSkeleton().SlotAttachment(face), "face");

    doll_->ShowBlinkEffect(12);
    doll_->ShowBlinkEffect(-1);
    EXPECT_EQ(effects(), 0);
}

TEST_F(DollTest, LayoutSetsInitialItemsAndBlinkPositions) {
    // A doll placed in a layout: its own marker for one category, an initial hair style.
    auto layout = nlohmann::json::parse(R"({
        "type": "DollController", "name": "layoutDoll", "size": [760, 1500],
        "props": {"hair": "hair/hair05"},
        "children": [ {"type": "Node", "name": "pos9", "pos": [123, 456]} ] })");
    auto* doll = dynamic_cast<fw::DollController*>(
        eng::Layouts::InstantiateJson(layout, "test layout", engine_->SceneRoot()));
    ASSERT_NE(doll, nullptr);
    // The prop must reach both the outfit field and the drawn skin; hair05 in the field alone
    // would leave another hair on the doll.
    EXPECT_EQ(doll->_hair, "hair/hair05");
    EXPECT_EQ(doll->View()->GetSkeleton().SlotRegion(doll->View()->GetSkeleton().Data().FindSlot("hairFront"))->sprite,
              "Skeleton/parts/hair/hair05_hairFront");
    // The child's name, pos9, ties it to category 9, the head accessory, so PosNode returns the
    // layout's marker at its own position.
    EXPECT_EQ(doll->PosNode(Configs::HEAD_ACCESSORY)->LocalPosition().x, 123);
    EXPECT_EQ(doll->PosNode(Configs::HEAD_ACCESSORY)->LocalPosition().y, 456);
    doll->ShowBlinkEffect(Configs::HEAD_ACCESSORY);   // the layout's marker is not moved
    EXPECT_EQ(doll->PosNode(Configs::HEAD_ACCESSORY)->LocalPosition().x, 123);
}

}  // namespace
