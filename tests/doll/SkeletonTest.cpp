// The skeletal runtime on a tiny hand-written character: skin merging, blank attachments,
// bone hierarchy, tracks and curves, attachment keys, and malformed data.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/ContentError.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/Skeleton.h"

namespace {

using nlohmann::json;

// The arm's origin lies at (50, 200): body at y 100, then 50 across and 100 up. The tests rely on
// what is left out, too: wave has no duration, so its last key at 1 sets the length, and blank
// gives the sleeve a null attachment, which differs from having no sleeve entry, as in red.
json Fixture() {
    return json::parse(R"({
      "bounds": [-100, 0, 200, 400],
      "bones": [ {"name":"root"},
                 {"name":"body", "parent":"root", "y":100},
                 {"name":"arm", "parent":"body", "x":50, "y":100} ],
      "slots": [ {"name":"shirt", "bone":"body", "attachment":"shirt"},
                 {"name":"sleeve", "bone":"arm", "attachment":"sleeve"},
                 {"name":"eyes", "bone":"body", "attachment":"eyes"} ],
      "skins": {
        "base":  { "shirt":  {"shirt":  {"sprite":"p/base_shirt", "width":10, "height":10}},
                   "sleeve": {"sleeve": {"sprite":"p/base_sleeve", "x":0, "y":-20, "width":4, "height":8}} },
        "red":   { "shirt":  {"shirt":  {"sprite":"p/red_shirt", "width":12, "height":12}} },
        "blank": { "sleeve": {"sleeve": null} },
        "face":  { "eyes": {"eyes": {"sprite":"p/eyes"}, "eyesClosed": {"sprite":"p/closed"},
                            "eyesWink": {"sprite":"p/wink"}} },
        "plain": { "eyes": {"eyes": {"sprite":"p/plain"}} }
      },
      "animations": {
        "wave":  { "bones": { "arm": { "rotate": [ {"time":0, "angle":0}, {"time":1, "angle":90} ] } } },
        "step":  { "bones": { "arm": { "rotate": [ {"time":0, "angle":0, "curve":"stepped"}, {"time":1, "angle":40} ] } } },
        "bob":   { "duration": 2,
                   "bones": { "body": { "translate": [ {"time":0, "x":0, "y":0}, {"time":2, "x":0, "y":10} ] } } },
        "blink": { "duration": 3,
                   "attachments": { "eyes": [ {"time":1, "name":"eyesClosed"}, {"time":1.2, "name":"eyes"} ] } },
        "wink":  { "attachments": { "eyes": [ {"time":0, "name":"eyesWink"}, {"time":1, "name":null} ] } }
      } })");
}

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::SetQuiet(true); }
    // Parsed by the member initializer, so before SetUp quiets the log, and anew for each test.
    // The data is const and can serve several skeletons, each with its own tracks.
    std::shared_ptr<const skel::SkeletonData> data = skel::SkeletonData::Parse(Fixture(), "fixture");
    int Slot(const char* n) const { return data->FindSlot(n); }
};

TEST_F(SkeletonTest, LaterSkinWinsPerKeyAndBlankHidesTheSlot) {
    skel::Skin combined("c");
    combined.AddSkin(data->FindSkin("base"));
    combined.AddSkin(data->FindSkin("red"));
    // Merging goes by slot and attachment name: red has a shirt, so it replaces the base shirt,
    // but no sleeve, so the base sleeve stays.
    EXPECT_EQ(combined.GetAttachment(Slot("shirt"), "shirt")->sprite, "p/red_shirt");
    EXPECT_EQ(combined.GetAttachment(Slot("sleeve"), "sleeve")->sprite, "p/base_sleeve");

    // Order matters: the base added last covers the red shirt again.
    skel::Skin reversed("r");
    reversed.AddSkin(data->FindSkin("red"));
    reversed.AddSkin(data->FindSkin("base"));
    EXPECT_EQ(reversed.GetAttachment(Slot("shirt"), "shirt")->sprite, "p/base_shirt");

    // A null attachment is an entry in its own right: it replaces the base sleeve and leaves the
    // slot without a region.
    combined.AddSkin(data->FindSkin("blank"));
    skel::Skeleton sk(data);
    sk.SetSkin(&combined);
    sk.SetSlotsToSetupPose();
    EXPECT_EQ(sk.SlotRegion(Slot("sleeve")), nullptr);
    ASSERT_NE(sk.SlotRegion(Slot("shirt")), nullptr);
    EXPECT_EQ(sk.SlotRegion(Slot("shirt"))->sprite, "p/red_shirt");
}

TEST_F(SkeletonTest, MissingNamesAreHarmless) {
    EXPECT_EQ(data->FindSkin("nope"), nullptr);
    skel::Skin s("s");
    s.AddSkin(nullptr);   // logged, ignored
    EXPECT_TRUE(s.Entries().empty());
    skel::Skeleton sk(data);
    // An unknown name is refused with false and leaves the track empty, so the caller can carry on
    // without an animation.
    EXPECT_FALSE(sk.SetAnimation(0, "nope", true));
    EXPECT_EQ(sk.GetTrack(0), nullptr);
    EXPECT_EQ(sk.SlotRegion(0), nullptr);   // no skin set
}

TEST_F(SkeletonTest, ChildBonesFollowTheirParentsRotation) {
    skel::Skeleton sk(data);
    sk.SetSkin(data->FindSkin("base"));
    ASSERT_TRUE(sk.SetAnimation(0, "wave", false));
    sk.Update(1.0f);   // arm at +90 degrees (counter-clockwise)
    const skel::Affine& arm = sk.BoneWorld(data->FindBone("arm"));
    EXPECT_NEAR(arm.x, 50, 1e-3);
    EXPECT_NEAR(arm.y, 200, 1e-3);
    EXPECT_NEAR(arm.RotationDegrees(), 90, 1e-3);
    // The sleeve hangs 20 below the arm's origin; rotated 90° it points right.
    skel::Affine r = sk.RegionWorld(Slot("sleeve"), *sk.SlotRegion(Slot("sleeve")));
    // The offset (0, -20) turned by 90 degrees becomes (20, 0), which is added to the arm's (50,
    // 200).
    EXPECT_NEAR(r.x, 70, 1e-3);
    EXPECT_NEAR(r.y, 200, 1e-3);
}

TEST_F(SkeletonTest, TracksLoopHoldAndStep) {
    struct Case { const char* anim; bool loop; float t; const char* bone; float want; bool rotation; };
    // The looped wave at 1.25 wraps to 0.25, a quarter of the way to 90, hence 22.5. bob rises 10
    // in 2 seconds, so at 1 it adds 5 to 100.
    const Case cases[] = {
        {"wave", false, 0.5f, "arm", 45, true},    // linear midpoint
        {"wave", false, 3.0f, "arm", 90, true},    // a one-shot holds its last frame
        {"wave", true, 1.25f, "arm", 22.5f, true}, // a loop wraps
        {"step", false, 0.9f, "arm", 0, true},     // stepped holds until the next key
        {"bob", true, 1.0f, "body", 105, false},   // translate adds to the setup y (100)
    };
    for (const auto& c : cases) {
        skel::Skeleton sk(data);
        ASSERT_TRUE(sk.SetAnimation(0, c.anim, c.loop));
        sk.Update(c.t);
        const skel::Affine& w = sk.BoneWorld(data->FindBone(c.bone));
        float got = c.rotation ? w.RotationDegrees() : w.y;
        EXPECT_NEAR(got, c.want, 1e-3) << c.anim << " at " << c.t;
    }
}

TEST_F(SkeletonTest, HigherTrackOverridesOnlyWhatItKeys) {
    skel::Skeleton sk(data);
    sk.SetAnimation(0, "wave", false);
    sk.SetAnimation(1, "bob", true);
    sk.Update(1.0f);
    // bob on track 1 has no key for the arm, so wave's 90 degrees from track 0 remain. A track
    // that reset the bones it does not key would give 0 here.
    EXPECT_NEAR(sk.BoneWorld(data->FindBone("arm")).RotationDegrees(), 90, 1e-3);
    EXPECT_NEAR(sk.BoneWorld(data->FindBone("body")).y, 105, 1e-3);
}

TEST_F(SkeletonTest, AttachmentKeysStepAndHigherTracksHandSlotsBack) {
    // Blink loops on track 0; a one-shot wink on track 1 holds the eyes until its null key.
    struct Case { float t; bool wink; const char* want; };
    // Blink lasts 3 seconds, so 4.1 lands at 1.1, between the closing at 1 and the opening at 1.2,
    // and 9.0 is back at the start. The wink's null key at 1 releases the slot to the track below
    // instead of hiding it.
    const Case cases[] = {
        {0.5f, false, "p/eyes"},     // before the first key: the setup attachment
        {1.1f, false, "p/closed"},
        {1.5f, false, "p/eyes"},
        {4.1f, false, "p/closed"},   // the loop wraps to the blink again
        {0.5f, true, "p/wink"},      // the wink covers the blink's setup eyes
        {1.1f, true, "p/closed"},    // let go at 1: the blink below shows through
        {9.0f, true, "p/eyes"},      // held last frame still lets go
    };
    skel::Skin face("f");
    face.AddSkin(data->FindSkin("face"));
    for (const auto& c : cases) {
        skel::Skeleton sk(data);
        sk.SetSkin(&face);
        sk.SetAnimation(0, "blink", true);
        if (c.wink) sk.SetAnimation(1, "wink", false);
        sk.Update(c.t);
        ASSERT_NE(sk.SlotRegion(Slot("eyes")), nullptr);
        EXPECT_EQ(sk.SlotRegion(Slot("eyes"))->sprite, c.want) << c.t << (c.wink ? " wink" : "");
    }

    // A cleared track stops keying; a name the skin lacks shows the setup attachment.
    skel::Skeleton sk(data);
    sk.SetSkin(data->FindSkin("plain"));
    sk.SetAnimation(0, "blink", true);
    sk.SetAnimation(1, "wink", false);
    sk.ClearTrack(1);
    EXPECT_EQ(sk.GetTrack(1), nullptr);
    sk.Update(1.1f);
    EXPECT_EQ(sk.SlotAttachment(Slot("eyes")), "eyesClosed");
    // The slot keeps the name the blink asked for, eyesClosed, while the region falls back to the
    // setup attachment, so name and picture can differ.
    EXPECT_EQ(sk.SlotRegion(Slot("eyes"))->sprite, "p/plain");
    sk.ClearTrack(0);
    // The update by zero applies the cleared state: with no track keying the slot, it returns to
    // its setup name.
    sk.Update(0.f);
    EXPECT_EQ(sk.SlotAttachment(Slot("eyes")), "eyes");
}

TEST_F(SkeletonTest, MalformedDataNamesTheFile) {
    // In order: no bones, a slot on an unknown bone, a skin for an unknown slot, an unknown
    // timeline kind, text in place of a number, keys for an unknown slot, a key without a name, a
    // numeric name, and an object in place of the key list. A null name is legal, a missing one is
    // not.
    const char* bad[] = {
        R"({"bones":[], "slots":[], "skins":{}})",
        R"({"bones":[{"name":"root"}], "slots":[{"name":"s","bone":"nobone"}], "skins":{}})",
        R"({"bones":[{"name":"root"}], "slots":[], "skins":{"k":{"noslot":{"a":null}}}})",
        R"({"bones":[{"name":"root"}], "slots":[], "skins":{}, "animations":{"a":{"bones":{"root":{"spin":[]}}}}})",
        R"({"bones":[{"name":"root","x":"left"}], "slots":[], "skins":{}})",
        R"({"bones":[{"name":"root"}], "slots":[], "skins":{}, "animations":{"a":{"attachments":{"noslot":[{"time":0,"name":"x"}]}}}})",
        R"({"bones":[{"name":"root"}], "slots":[{"name":"s","bone":"root"}], "skins":{}, "animations":{"a":{"attachments":{"s":[{"time":0}]}}}})",
        R"({"bones":[{"name":"root"}], "slots":[{"name":"s","bone":"root"}], "skins":{}, "animations":{"a":{"attachments":{"s":[{"time":0,"name":3}]}}}})",
        R"({"bones":[{"name":"root"}], "slots":[{"name":"s","bone":"root"}], "skins":{}, "animations":{"a":{"attachments":{"s":{"time":0}}}}})",
    };
    for (const char* text : bad) {
        try {
            // The second argument is the name that the error must carry. Type errors from the JSON
            // library have to come out as ContentError too, or they pass the catch and fail the
            // test.
            skel::SkeletonData::Parse(json::parse(text), "Skeleton/bad");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.File(), "Skeleton/bad");
        }
    }
}

}  // namespace
