// Skeletal runtime with named skins: the data of a character (bones, slots, skins, animations),
// one posed instance of it (Skeleton), and the widget that draws an instance inside a node's rect
// (SkeletonView.h).
//
//   auto data = skel::SkeletonData::Load("Skeleton/doll");          // cached per resource path
//   skel::Skeleton sk(data);
//   skel::Skin outfit("character-combined");
//   outfit.AddSkin(data->FindSkin("skindefault"));                   // later adds win per key
//   outfit.AddSkin(data->FindSkin("top/top01"));
//   sk.SetSkin(&outfit);  sk.SetSlotsToSetupPose();                  // the skin must outlive its use
//   sk.SetAnimation(0, "idle", true);  sk.Update(dt);
//
// Data format (JSON; units are art pixels, y up, the root bone at the character's feet):
//   { "bounds": [x, y, w, h],                  // the box a view fits into its rect
//     "bones": [ {"name":"root"},              // parents come before children
//                {"name":"body", "parent":"root", "x":0, "y":310, "rotation":0,
//                 "scaleX":1, "scaleY":1} ],   // setup transform relative to the parent
//     "slots": [ {"name":"top", "bone":"body", "attachment":"top"} ],   // draw order, back first
//     "skins": { "top/top01": { "top": { "top": REGION or null } } },   // skin → slot → name → region
//     "animations": { "idle": { "duration": 2.4, "bones": { "body": {
//         "rotate":    [ {"time":0, "angle":0, "curve":"smooth"}, ... ],
//         "translate": [ {"time":0, "x":0, "y":0}, ... ],
//         "scale":     [ {"time":0, "x":1, "y":1}, ... ] } },
//       "attachments": { "eyes": [ {"time":0, "name":"eyes"}, {"time":2.8, "name":"eyesClosed"},
//                                  {"time":2.9, "name":"eyes"}, {"time":3, "name":null} ] } } } }
//   REGION = {"sprite":"Skeleton/parts/top/top01_top", "x":0, "y":-40, "rotation":0,
//             "width":120, "height":160}: the picture's centre relative to its bone, its size.
//   A null region is a blank attachment: it takes the key (so a later skin can blank a slot) but
//   draws nothing.
//   Curves: "linear" (default), "stepped" (hold until the next key), "smooth" (sine in-out).
//   Keyed values are offsets added to the setup pose (rotate, translate) or factors of it (scale).
//   Attachment keys are stepped: from its time the slot shows the named attachment of the skin.
//   Before a timeline's first key, and from a key whose name is null, the track leaves the slot
//   to the tracks below it (or the setup attachment), so a pose can hand the eyes back to a blink.
//   A name the skin lacks shows the slot's setup attachment instead (silently: an outfit may
//   simply not draw that expression).
//
// Tracks: every Update resets the bones and the slots to the setup pose and applies the tracks in
// ascending order, so a higher track overrides a lower one only on the timelines it keys. A
// looping animation wraps; a one-shot animation holds its last frame.
// Missing names (skins, animations, bones) are logged and ignored; nothing here throws after
// loading. Load throws eng::ContentError for a malformed file.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng { struct Sprite; }

namespace skel {

// A picture placed relative to a bone. An empty sprite path draws nothing (blank attachment).
struct Region {
    std::string sprite;
    float x = 0, y = 0, rotation = 0, width = 0, height = 0;
    bool Blank() const { return sprite.empty(); }
};

struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;   // setup-pose attachment name
};

// A set of attachments keyed by (slot, attachment name). Regions belong to the SkeletonData the
// skin came from, so a skin is only valid while that data lives (Load keeps data for the run).
class Skin {
public:
    struct Entry {
        int slot;
        std::string name;
        const Region* region;   // never null; Blank() for a blank attachment
    };
    explicit Skin(std::string name = "") : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    void SetAttachment(int slot, const std::string& name, const Region* region);
    // Copies every attachment of `other` into this skin, replacing those with the same key.
    // A null skin is logged and ignored.
    void AddSkin(const Skin* other);
    const Region* GetAttachment(int slot, const std::string& name) const;
    const std::vector<Entry>& Entries() const { return entries_; }   // sorted by slot, then name
    void Clear() { entries_.clear(); }
private:
    std::string name_;
    std::vector<Entry> entries_;
};

enum class Curve { Linear, Stepped, Smooth };

struct Key {
    float time = 0, a = 0, b = 0;   // rotate: a = angle; translate/scale: a = x, b = y
    Curve curve = Curve::Linear;
};

struct BoneTimeline {
    int bone = 0;
    enum Kind { Rotate, Translate, Scale } kind = Rotate;
    std::vector<Key> keys;   // by time
};

struct AttachmentKey {
    float time = 0;
    std::string name;
    bool release = false;   // a null name: the track lets go of the slot
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;   // by time
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> timelines;
    std::vector<AttachmentTimeline> attachments;
};

class SkeletonData {
public:
    // Parses the format above; throws eng::ContentError naming `file` when malformed.
    static std::shared_ptr<const SkeletonData> Parse(const nlohmann::json& j, const std::string& file);
    // Loads through eng::Resources and keeps the result for the run (one copy per file, so every
    // doll shares it; several engines in one process share it too).
    static std::shared_ptr<const SkeletonData> Load(const std::string& resourcePath);

    const std::vector<BoneData>& Bones() const { return bones_; }
    const std::vector<SlotData>& Slots() const { return slots_; }
    // The named skin, or null when the data holds no such skin.
    const Skin* FindSkin(const std::string& name) const;
    const std::map<std::string, Skin>& Skins() const { return skins_; }
    const Animation* FindAnimation(const std::string& name) const;
    const std::map<std::string, Animation>& Animations() const { return animations_; }
    int FindBone(const std::string& name) const;   // -1 when absent
    int FindSlot(const std::string& name) const;   // -1 when absent
    // The box (x, y, w, h) a view fits into its rect.
    float boundsX = 0, boundsY = 0, boundsW = 1, boundsH = 1;
private:
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::map<std::string, Skin> skins_;
    std::map<std::string, Animation> animations_;
    std::vector<std::unique_ptr<Region>> regions_;
};

// A 2x3 affine transform: world = [a b; c d] * local + (x, y).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
    Affine operator*(const Affine& o) const;
    void Apply(float lx, float ly, float& wx, float& wy) const;
    float RotationDegrees() const;
    float ScaleX() const;
    float ScaleY() const;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& Data() const { return *data_; }

    // Skins. SetSkin keeps a pointer: the skin must stay alive while it is set (null clears it).
    void SetSkin(const Skin* skin);
    const Skin* GetSkin() const { return skin_; }
    // Every slot back to its setup attachment name (the bones keep their pose).
    void SetSlotsToSetupPose();
    // The attachment name a slot shows now (its setup name unless an animation keys another).
    const std::string& SlotAttachment(int slot) const { return *slotAttachment_[slot]; }
    // Every bone back to its setup transform.
    void SetBonesToSetupPose();
    // The region a slot shows now (null when the skin has none for it or it is blank).
    const Region* SlotRegion(int slot) const;

    // Animation tracks. Returns false (and logs) for an unknown name; the track is left as it was.
    bool SetAnimation(int track, const std::string& name, bool loop);
    struct Track {
        const Animation* animation = nullptr;
        bool loop = false;
        float time = 0;
    };
    const Track* GetTrack(int track) const;   // null when the track was never set or is cleared
    void ClearTrack(int track);               // the track stops playing; unknown tracks are ignored
    // Advances every track by dt seconds and poses the bones.
    void Update(float dt);

    // World transforms of the bones (after the last Update / setup pose).
    const Affine& BoneWorld(int bone) const { return world_[bone]; }
    // World transform of a region on a slot's bone (centre, rotation and scale of the picture).
    Affine RegionWorld(int slot, const Region& r) const;

private:
    struct BonePose { float x, y, rotation, scaleX, scaleY; };
    void ResetPose();
    void ApplyTimeline(const BoneTimeline& tl, float time);
    void ApplyAttachments(const AttachmentTimeline& tl, float time);
    void ComputeWorld();

    std::shared_ptr<const SkeletonData> data_;
    const Skin* skin_ = nullptr;
    std::vector<const std::string*> slotAttachment_;   // names owned by data_
    std::vector<BonePose> pose_;
    std::vector<Affine> world_;
    std::vector<Track> tracks_;
};

}  // namespace skel
