/*
 * Turns skeleton JSON into shared, read-only data and poses instances of it over time. Parse
 * resolves names to indices and rejects unknown ones; Load caches what it returns. Each Update
 * resets a Skeleton to the setup pose, lets its tracks overwrite bone values and slot names in
 * ascending order, then combines the bones' transforms from parent to child. SlotRegion and
 * RegionWorld read the outcome. A Skeleton shares ownership of its data, but its skin has to be
 * kept alive by the caller.
 */
#include "platform/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/engine/ContentError.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace skel {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// The ordering that entries_ is kept in; the binary searches and the merge in AddSkin depend on
// it.
bool EntryLess(const Skin::Entry& e, int slot, const std::string& name) {
    return e.slot < slot || (e.slot == slot && e.name < name);
}

// Maps progress from 0 to 1 between two keys to the share of the way to the next value. Stepped
// gives 0, which holds the earlier value; Smooth starts and ends slowly: at 0.25 it gives 0.5 -
// 0.5 * cos(45 degrees), about 0.15.
float Eased(Curve c, float t) {
    switch (c) {
    case Curve::Stepped: return 0.f;
    case Curve::Smooth: return 0.5f - 0.5f * std::cos(t * 3.14159265358979f);
    case Curve::Linear: break;
    }
    return t;
}

// An unknown word counts as linear, while a value that is not a string throws, which Parse reports
// as a ContentError.
Curve ParseCurve(const nlohmann::json& k) {
    if (!k.contains("curve")) return Curve::Linear;
    const std::string c = k.at("curve").get<std::string>();
    if (c == "stepped") return Curve::Stepped;
    if (c == "smooth") return Curve::Smooth;
    return Curve::Linear;
}

// An absent key and a JSON null both give the default; a string throws.
float Num(const nlohmann::json& j, const char* key, float def) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? def : it->get<float>();
}

}  // namespace

// ---- Skin

void Skin::SetAttachment(int slot, const std::string& name, const Region* region) {
    // The 0 is a placeholder the lambda ignores; it compares with slot and name directly, so no
    // Entry is built for the search. The result is the match, or the place where an insert keeps
    // the order.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), 0, [&](const Entry& e, int) {
        return EntryLess(e, slot, name);
    });
    if (it != entries_.end() && it->slot == slot && it->name == name) it->region = region;
    else entries_.insert(it, Entry{slot, name, region});
}

void Skin::AddSkin(const Skin* other) {
    if (!other) {
        eng::Log::Error("skeleton: AddSkin called with no skin");
        return;
    }
    if (other == this) return;
    if (entries_.empty()) {
        entries_ = other->entries_;
        return;
    }
    // Both lists are sorted: merge, the other's entry winning on equal keys.
    std::vector<Entry> merged;
    merged.reserve(entries_.size() + other->entries_.size());
    auto a = entries_.begin(), ae = entries_.end();
    auto b = other->entries_.begin(), be = other->entries_.end();
    // With (0, top), (2, eyes) here and (2, eyes), (3, hat) in the other, the result is (0, top),
    // the other's (2, eyes), (3, hat). On equal keys both sides advance, so a key appears once.
    while (a != ae || b != be) {
        if (b == be) merged.push_back(*a++);
        else if (a == ae) merged.push_back(*b++);
        else if (EntryLess(*a, b->slot, b->name)) merged.push_back(*a++);
        else if (EntryLess(*b, a->slot, a->name)) merged.push_back(*b++);
        else { merged.push_back(*b++); ++a; }
    }
    entries_.swap(merged);
}

// Null means the skin has no such key; a blank attachment comes back as a Region with an empty
// sprite. SlotRegion relies on the difference.
const Region* Skin::GetAttachment(int slot, const std::string& name) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), 0, [&](const Entry& e, int) {
        return EntryLess(e, slot, name);
    });
    if (it != entries_.end() && it->slot == slot && it->name == name) return it->region;
    return nullptr;
}

// ---- SkeletonData

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const nlohmann::json& j, const std::string& file) {
    auto data = std::make_shared<SkeletonData>();
    try {
        if (j.contains("bounds")) {
            const auto& b = j.at("bounds");
            data->boundsX = b.at(0).get<float>();
            data->boundsY = b.at(1).get<float>();
            // At least 1, so scaling by the box size cannot divide by zero.
            data->boundsW = std::max(1.f, b.at(2).get<float>());
            data->boundsH = std::max(1.f, b.at(3).get<float>());
        }
        for (const auto& bj : j.at("bones")) {
            BoneData b;
            b.name = bj.at("name").get<std::string>();
            if (bj.contains("parent")) {
                // Only the bones pushed so far are searched, so a parent listed later, or the bone
                // itself, counts as unknown. This gives a parent a lower index than its children,
                // which ComputeWorld needs.
                b.parent = data->FindBone(bj.at("parent").get<std::string>());
                if (b.parent < 0) throw eng::ContentError(file, "bone '" + b.name + "' names an unknown parent");
            }
            b.x = Num(bj, "x", 0);
            b.y = Num(bj, "y", 0);
            b.rotation = Num(bj, "rotation", 0);
            b.scaleX = Num(bj, "scaleX", 1);
            b.scaleY = Num(bj, "scaleY", 1);
            data->bones_.push_back(std::move(b));
        }
        if (data->bones_.empty()) throw eng::ContentError(file, "a skeleton needs at least one bone");
        for (const auto& sj : j.at("slots")) {
            SlotData s;
            s.name = sj.at("name").get<std::string>();
            s.bone = data->FindBone(sj.at("bone").get<std::string>());
            if (s.bone < 0) throw eng::ContentError(file, "slot '" + s.name + "' names an unknown bone");
            s.attachment = sj.contains("attachment") ? sj.at("attachment").get<std::string>() : s.name;
            data->slots_.push_back(std::move(s));
        }
        static const Region kBlank;
        for (const auto& [skinName, sj] : j.at("skins").items()) {
            Skin skin(skinName);
            for (const auto& [slotName, attachments] : sj.items()) {
                int slot = data->FindSlot(slotName);
                if (slot < 0) throw eng::ContentError(file, "skin '" + skinName + "' names an unknown slot '" + slotName + "'");
                for (const auto& [attName, rj] : attachments.items()) {
                    auto r = std::make_unique<Region>();
                    if (!rj.is_null()) {
                        r->sprite = rj.at("sprite").get<std::string>();
                        r->x = Num(rj, "x", 0);
                        r->y = Num(rj, "y", 0);
                        r->rotation = Num(rj, "rotation", 0);
                        r->width = Num(rj, "width", 0);
                        r->height = Num(rj, "height", 0);
                    }
                    // The skin holds a bare pointer while regions_ owns the Region on the heap, so
                    // the pointer stays good when the vector grows or the skin moves into the map.
                    skin.SetAttachment(slot, attName, r.get());
                    data->regions_.push_back(std::move(r));
                }
            }
            data->skins_.emplace(skinName, std::move(skin));
        }
        if (j.contains("animations")) {
            for (const auto& [animName, aj] : j.at("animations").items()) {
                if (!aj.is_object()) throw eng::ContentError(file, "animation '" + animName + "' is not an object");
                Animation a;
                a.name = animName;
                a.duration = Num(aj, "duration", 0);
                // Takes the place of an absent section, so its loop runs zero times; a named
                // object, because the references below bind to it.
                const nlohmann::json none = nlohmann::json::object();
                const nlohmann::json& bonesJ = aj.contains("bones") ? aj.at("bones") : none;
                const nlohmann::json& attachmentsJ = aj.contains("attachments") ? aj.at("attachments") : none;
                for (const auto& [boneName, tj] : bonesJ.items()) {
                    int bone = data->FindBone(boneName);
                    if (bone < 0) throw eng::ContentError(file, "animation '" + animName + "' names an unknown bone");
                    for (const auto& [kind, keys] : tj.items()) {
                        BoneTimeline tl;
                        tl.bone = bone;
                        if (kind == "rotate") tl.kind = BoneTimeline::Rotate;
                        else if (kind == "translate") tl.kind = BoneTimeline::Translate;
                        else if (kind == "scale") tl.kind = BoneTimeline::Scale;
                        else throw eng::ContentError(file, "unknown timeline '" + kind + "'");
                        for (const auto& kj : keys) {
                            Key k;
                            k.time = Num(kj, "time", 0);
                            k.curve = ParseCurve(kj);
                            if (tl.kind == BoneTimeline::Rotate) {
                                k.a = Num(kj, "angle", 0);
                            } else {
                                // The default leaves the setup value unchanged: factor 1 for a
                                // scale, offset 0 for a translation.
                                float def = tl.kind == BoneTimeline::Scale ? 1.f : 0.f;
                                k.a = Num(kj, "x", def);
                                k.b = Num(kj, "y", def);
                            }
                            tl.keys.push_back(k);
                        }
                        // ApplyTimeline needs the keys in time order. The sort is stable, so keys
                        // at the same time keep their file order and make a jump: with 10 and then
                        // 20 at time 1, the value runs up to 10 and goes on from 20.
                        std::stable_sort(tl.keys.begin(), tl.keys.end(),
                                         [](const Key& x, const Key& y) { return x.time < y.time; });
                        // Empty timelines are left out because ApplyTimeline reads the first key
                        // unchecked. A key past the stated duration lengthens the animation: 2.4
                        // with a last key at 3 becomes 3.
                        if (!tl.keys.empty()) {
                            a.duration = std::max(a.duration, tl.keys.back().time);
                            a.timelines.push_back(std::move(tl));
                        }
                    }
                }
                for (const auto& [slotName, keys] : attachmentsJ.items()) {
                    AttachmentTimeline tl;
                    tl.slot = data->FindSlot(slotName);
                    if (tl.slot < 0)
                        throw eng::ContentError(file, "animation '" + animName + "' names an unknown slot '" + slotName + "'");
                    for (const auto& kj : keys) {
                        AttachmentKey k;
                        k.time = Num(kj, "time", 0);
                        // The name is required: a release has to be written as null, and a key
                        // without a name is an error.
                        const auto& n = kj.at("name");
                        if (n.is_null()) k.release = true;
                        else k.name = n.get<std::string>();
                        tl.keys.push_back(std::move(k));
                    }
                    std::stable_sort(tl.keys.begin(), tl.keys.end(),
                                     [](const AttachmentKey& x, const AttachmentKey& y) { return x.time < y.time; });
                    if (!tl.keys.empty()) {
                        a.duration = std::max(a.duration, tl.keys.back().time);
                        a.attachments.push_back(std::move(tl));
                    }
                }
                data->animations_.emplace(animName, std::move(a));
            }
        }
        (void)kBlank;
    } catch (const eng::ContentError&) {
        // Errors that already name their cause pass unchanged; the handler below wraps the others,
        // such as the JSON library's missing keys and wrong types.
        throw;
    } catch (const std::exception& e) {
        throw eng::ContentError(file, std::string("malformed skeleton data: ") + e.what());
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& resourcePath) {
    static std::mutex mu;
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    // Held through the parse, so threads asking for the same file at once get one copy. If loading
    // throws, nothing is cached and the next call tries again.
    std::lock_guard<std::mutex> lock(mu);
    eng::Resources& res = eng::Resources::Get();
    std::string key = res.Locate(resourcePath, ".json");
    if (key.empty()) key = resourcePath;   // LoadJson below reports the missing file
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto data = Parse(res.LoadJson(resourcePath), resourcePath);
    cache[key] = data;
    return data;
}

const Skin* SkeletonData::FindSkin(const std::string& name) const {
    auto it = skins_.find(name);
    return it == skins_.end() ? nullptr : &it->second;
}

const Animation* SkeletonData::FindAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

// A linear search in which the first of equal names wins. Parse stores the indices it finds, so
// Update needs no lookups by name.
int SkeletonData::FindBone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

// ---- Affine

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + b * o.c;
    r.b = a * o.b + b * o.d;
    r.c = c * o.a + d * o.c;
    r.d = c * o.b + d * o.d;
    r.x = a * o.x + b * o.y + x;
    r.y = c * o.x + d * o.y + y;
    return r;
}
void Affine::Apply(float lx, float ly, float& wx, float& wy) const {
    wx = a * lx + b * ly + x;
    wy = c * lx + d * ly + y;
}
float Affine::RotationDegrees() const { return std::atan2(c, a) / kDegToRad; }
float Affine::ScaleX() const { return std::sqrt(a * a + c * c); }
// Dividing the determinant by ScaleX keeps the sign that ScaleX loses: scales 2 and -3 give -6 / 2
// = -3. A mirrored x therefore shows up as a negative y scale with a half turn. If the x axis has
// shrunk to nothing, the y axis's plain length is used.
float Affine::ScaleY() const {
    float sx = ScaleX();
    return sx > 0 ? (a * d - b * c) / sx : std::sqrt(b * b + d * d);
}

// Scales, then rotates, then moves: with scale 2, 90 degrees and offset (5, 0), the point (1, 0)
// goes to (2, 0), (0, 2) and (5, 2).
static Affine Local(float x, float y, float rotation, float sx, float sy) {
    float r = rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    Affine m;
    m.a = cs * sx;
    m.b = -sn * sy;
    m.c = sn * sx;
    m.d = cs * sy;
    m.x = x;
    m.y = y;
    return m;
}

// ---- Skeleton

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Sized first, as the two resets below write by index.
    slotAttachment_.resize(data_->Slots().size());
    pose_.resize(data_->Bones().size());
    world_.resize(data_->Bones().size());
    SetSlotsToSetupPose();
    SetBonesToSetupPose();
}

void Skeleton::SetSkin(const Skin* skin) { skin_ = skin; }

void Skeleton::SetSlotsToSetupPose() {
    const auto& slots = data_->Slots();
    for (size_t i = 0; i < slots.size(); ++i) slotAttachment_[i] = &slots[i].attachment;
}

void Skeleton::SetBonesToSetupPose() {
    ResetPose();
    ComputeWorld();
}

const Region* Skeleton::SlotRegion(int slot) const {
    if (!skin_ || slot < 0 || slot >= static_cast<int>(slotAttachment_.size())) return nullptr;
    const std::string& setup = data_->Slots()[slot].attachment;
    const Region* r = skin_->GetAttachment(slot, *slotAttachment_[slot]);
    // Only a missing entry falls back to the setup attachment. A blank one counts as found and
    // hides the slot, as the last line turns it into null.
    if (!r && *slotAttachment_[slot] != setup) r = skin_->GetAttachment(slot, setup);
    return r && !r->Blank() ? r : nullptr;
}

// Restarts at time 0 even if the same animation is playing; the pose follows at the next Update.
// Growing tracks_ may move its elements, so a pointer from GetTrack must not be kept across this
// call.
bool Skeleton::SetAnimation(int track, const std::string& name, bool loop) {
    const Animation* a = data_->FindAnimation(name);
    if (!a || track < 0) {
        eng::Log::Error("skeleton: no animation '" + name + "'");
        return false;
    }
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
    tracks_[track] = Track{a, loop, 0.f};
    return true;
}

void Skeleton::ClearTrack(int track) {
    // Emptied rather than erased, so higher tracks keep their numbers.
    if (track >= 0 && track < static_cast<int>(tracks_.size())) tracks_[track] = Track{};
}

const Skeleton::Track* Skeleton::GetTrack(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track].animation) return nullptr;
    return &tracks_[track];
}

void Skeleton::Update(float dt) {
    ResetPose();
    SetSlotsToSetupPose();
    for (auto& t : tracks_) {
        if (!t.animation) continue;
        t.time += dt;
        // t.time runs on unwrapped and only the sampling time is folded: with duration 2.4 and
        // time 5, a loop samples at 0.2 and a one-shot at 2.4. A zero duration samples at 0, since
        // fmod by zero gives NaN.
        float d = t.animation->duration;
        float at = t.time;
        if (d <= 0) at = 0;
        else if (t.loop) at = std::fmod(t.time, d);
        else at = std::min(t.time, d);
        for (const auto& tl : t.animation->timelines) ApplyTimeline(tl, at);
        for (const auto& tl : t.animation->attachments) ApplyAttachments(tl, at);
    }
    // Done once after the tracks, because a bone's world transform depends on its ancestors' final
    // poses.
    ComputeWorld();
}

void Skeleton::ResetPose() {
    const auto& bones = data_->Bones();
    for (size_t i = 0; i < bones.size(); ++i)
        pose_[i] = {bones[i].x, bones[i].y, bones[i].rotation, bones[i].scaleX, bones[i].scaleY};
}

void Skeleton::ApplyTimeline(const BoneTimeline& tl, float time) {
    const auto& keys = tl.keys;
    float va, vb;
    // Outside the keyed range the nearest key's value holds, unlike an attachment timeline, which
    // sets nothing before its first key.
    if (time <= keys.front().time) {
        va = keys.front().a; vb = keys.front().b;
    } else if (time >= keys.back().time) {
        va = keys.back().a; vb = keys.back().b;
    } else {
        // The time now lies strictly between the first and last keys, so the search stops in
        // range. For keys at 0, 1 and 3 and time 2, k0 is at 1, k1 at 3, and a linear u is 0.5.
        size_t i = 1;
        while (keys[i].time < time) ++i;
        const Key& k0 = keys[i - 1];
        const Key& k1 = keys[i];
        float span = k1.time - k0.time;
        float u = span > 0 ? Eased(k0.curve, (time - k0.time) / span) : 1.f;
        // Angles blend as plain numbers, not the shorter way round: 350 to 10 turns back through
        // 180.
        va = k0.a + (k1.a - k0.a) * u;
        vb = k0.b + (k1.b - k0.b) * u;
    }
    // Values build on the setup pose, not the current one, so tracks replace each other instead of
    // adding up: with setup rotation 5, track 0 at 10 and track 1 at 30, the result is 35.
    const BoneData& setup = data_->Bones()[tl.bone];
    BonePose& p = pose_[tl.bone];
    switch (tl.kind) {
    case BoneTimeline::Rotate: p.rotation = setup.rotation + va; break;
    case BoneTimeline::Translate: p.x = setup.x + va; p.y = setup.y + vb; break;
    case BoneTimeline::Scale: p.scaleX = setup.scaleX * va; p.scaleY = setup.scaleY * vb; break;
    }
}

void Skeleton::ApplyAttachments(const AttachmentTimeline& tl, float time) {
    const AttachmentKey* at = nullptr;
    // Sorted keys let the loop stop at the first one past time; of keys at the same time the last
    // wins.
    for (const auto& k : tl.keys) {
        if (k.time > time) break;
        at = &k;
    }
    if (at && !at->release) slotAttachment_[tl.slot] = &at->name;
}

// One forward pass is enough, as parents come before their children; a root's local transform is
// already its world transform.
void Skeleton::ComputeWorld() {
    const auto& bones = data_->Bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        const BonePose& p = pose_[i];
        Affine local = Local(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
        world_[i] = bones[i].parent >= 0 ? world_[bones[i].parent] * local : local;
    }
}

Affine Skeleton::RegionWorld(int slot, const Region& r) const {
    const Affine& bone = world_[data_->Slots()[slot].bone];
    // Scale stays 1 because the picture's size is in the region's width and height; the scaling
    // comes from the bones.
    return bone * Local(r.x, r.y, r.rotation, 1, 1);
}

}  // namespace skel
