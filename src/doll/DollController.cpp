/*
 * Holds the outfit as one skin name per category and turns those names into the skin the skeleton
 * shows. Awake must run first: it finds or makes the view, places the blink markers and builds the
 * base skin. After that, the dressing methods edit the name fields and finish in
 * UpdateCabinedSkin, which lays the equipment over the base and hands the result to the skeleton.
 * Before Awake they change the names only, and Awake draws them.
 */
#include "doll/DollController.h"

#include <cstdint>

#include "core/DataCenter.h"
#include "core/ItemCategory.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "doll/BlinkEffect.h"
#include "platform/engine/Log.h"

namespace fw {

// Every category starts on its 00 skin here, whereas SetDefaultSkin leaves the noneFirst
// categories empty.
DollController::DollController(std::string name) : eng::Node(std::move(name)) {
    for (const ItemCategory& c : kItemCategories) this->*c.field = c.Skin("00");
}

// Only stores values for Awake to use. The skeleton path matters only when the doll has no
// SkeletonView child. A prop that is present but not a string makes get throw.
void DollController::Configure(const nlohmann::json& node) {
    auto props = node.find("props");
    if (props == node.end() || !props->is_object()) return;
    if (props->contains("skeleton")) _skeletonPath = props->at("skeleton").get<std::string>();
    for (const ItemCategory& c : kItemCategories)
        if (props->contains(c.prop)) this->*c.field = props->at(c.prop).get<std::string>();
}

void DollController::Awake() {
    _skeletonAnim = nullptr;
    for (const auto& c : Children())
        if (auto* v = dynamic_cast<skel::SkeletonView*>(c.get())) { _skeletonAnim = v; break; }
    if (!_skeletonAnim) {
        auto view = std::make_unique<skel::SkeletonView>("skeleton");
        view->SetAnchors({0, 0}, {1, 1});
        view->SetSizeDelta({0, 0});
        view->SetDataPath(_skeletonPath);
        _skeletonAnim = AddChild(std::move(view));
        _skeletonAnim->SetAsFirstSibling();
    } else if (!_skeletonAnim->HasSkeleton()) {
        // The skins built below need skeleton data, so a view that has none is given its own path
        // again.
        _skeletonAnim->SetDataPath(_skeletonAnim->DataPath());
    }
    // UpdateSkin must come before UpdateCabinedSkin, which copies from _charSkin, null until then.
    BuildPositions();
    UpdateSkin();
    UpdateCabinedSkin();
    // The character's starting animation, as a doll is placed in the editor. Each doll starts it
    // at its own point (from its name), so two dolls side by side do not blink together.
    skel::Skeleton& sk = _skeletonAnim->GetSkeleton();
    sk.SetAnimation(0, "idle", true);
    // FNV-1a hash of the name; unsigned overflow simply wraps. The remainder gives an advance of 0
    // to 6.3: the name "a" ends in remainder 44, so 4.4. Dolls with equal names start at the same
    // point.
    uint32_t h = 2166136261u;
    for (unsigned char ch : Name()) h = (h ^ ch) * 16777619u;
    sk.Update(static_cast<float>(h % 64) * 0.1f);
}

void DollController::BuildPositions() {
    _listPos.assign(Configs::ITEM_TYPE_COUNT, nullptr);
    _autoPos.assign(Configs::ITEM_TYPE_COUNT, false);
    for (int i = 0; i < Configs::ITEM_TYPE_COUNT; ++i) {
        std::string name = "pos" + std::to_string(i);
        Node* n = nullptr;
        for (const auto& c : Children())
            if (c->Name() == name) { n = c.get(); break; }
        if (!n) {
            n = AddChild(std::make_unique<eng::Node>(name));
            _autoPos[i] = true;
        }
        _listPos[i] = n;
        PlaceAutoPosition(i);
    }
}

// The type must be a valid index, as neither list is range-checked here; ShowBlinkEffect gets this
// far only after PosNode has returned a marker.
void DollController::PlaceAutoPosition(int type) {
    // Our own markers follow the body part, whatever size the doll has been given since.
    if (!_autoPos[type] || !_listPos[type]) return;
    const ItemCategory& c = ItemCategoryOf(type);
    eng::Vec2 p = _skeletonAnim->SkeletonToLocal({c.blinkX, c.blinkY});
    _listPos[type]->SetLocalPosition({p.x, p.y, 0});
}

// The reference is to the live field, so it follows later dressing. An unknown type gets a shared
// empty string that outlives the call.
const std::string& DollController::Field(int type) const {
    static const std::string kNone;
    return Configs::IsItemType(type) ? this->*ItemCategoryOf(type).field : kNone;
}

eng::Node* DollController::PosNode(int type) const {
    return type >= 0 && type < static_cast<int>(_listPos.size()) ? _listPos[type] : nullptr;
}

void DollController::AddSkin(skel::Skin& to, const std::string& name) const {
    const skel::Skin* s = _skeletonAnim->GetSkeleton().Data().FindSkin(name);
    if (!s) {
        // The runtime cannot add a missing skin; the content check keeps every used name present.
        eng::Log::Error("DollController: no skin '" + name + "'");
        return;
    }
    to.AddSkin(s);
}

// Called only from Awake, so the base keeps the names held at that moment; later changes are laid
// over it.
void DollController::UpdateSkin() {
    _charSkin = std::make_unique<skel::Skin>("character-base");
    if (!_skindefault.empty()) AddSkin(*_charSkin, _skindefault);
    for (const ItemCategory& c : kItemCategories)
        if (!(this->*c.field).empty()) AddSkin(*_charSkin, this->*c.field);
}

void DollController::AddEquipmentSkinsTo(skel::Skin& to) const {
    // In draw order: the dress comes after top, coat and bottom so that it covers them.
    for (Configs::ITEM_TYPE type : kItemDrawOrder) {
        const std::string& name = this->*ItemCategoryOf(type).field;
        if (!name.empty()) AddSkin(to, name);
    }
}

void DollController::UpdateCabinedSkin() {
    if (!_skeletonAnim || !_skeletonAnim->HasSkeleton()) return;
    auto combined = std::make_unique<skel::Skin>("character-combined");
    combined->AddSkin(_charSkin.get());
    AddEquipmentSkinsTo(*combined);
    skel::Skeleton& sk = _skeletonAnim->GetSkeleton();
    sk.SetSkin(combined.get());
    // Slots hold on to their attachments when the skin changes. Returning them to the setup pose
    // makes them look up the new skin, so that a removed item does not linger.
    sk.SetSlotsToSetupPose();
    _combinedSkin = std::move(combined);   // the previous skin goes only after the new one is set
    _skeletonAnim->Refresh();
}

void DollController::ChangeSkin(const std::string& itemSkin, Configs::ITEM_TYPE itemType) {
    switch (itemType) {
    case Configs::DRESS:
        WearDress();
        _dress = itemSkin;
        break;
    case Configs::TOP:
        _dress = "dress/dress00";
        // Only the none skin left by WearDress is replaced; a bottom the player chose survives a
        // change of top.
        if (_bottom == "bottom/bottomnone") _bottom = "bottom/bottom00";
        _top = itemSkin;
        break;
    case Configs::BOTTOM:
        eng::Log::Debug("Dress: " + _dress + " === Top" + _top);
        // Both "" and dress00 count as no dress, and then the top stays. Over dress/dress05, a new
        // bottom clears the dress and brings back top/top00.
        if (!_dress.empty() && _dress != "dress/dress00") {
            _dress = "";
            _top = "top/top00";
        }
        _bottom = itemSkin;
        break;
    default:
        // The other categories have no rules: the item just goes on.
        if (Configs::IsItemType(itemType)) this->*ItemCategoryOf(itemType).field = itemSkin;
        break;
    }
    UpdateCabinedSkin();
}

void DollController::WearDress() {
    _top = "";
    _bottom = "bottom/bottomnone";
}

void DollController::ResetDress() {
    _dress = "";
    _top = "top/top00";
    _bottom = "bottom/bottom00";
    UpdateCabinedSkin();
}

void DollController::ResetCoat() {
    _coat = "";
    UpdateCabinedSkin();
}

// Does not touch _coat; the coat itself goes on through ChangeSkin, which has no rule for it.
// Without a real dress, the chosen top and bottom stay.
void DollController::WearCoat() {
    if (_dress == "dress/dress00" || _dress.empty()) return;
    ResetDress();
}

void DollController::SetDefaultSkin() {
    for (const ItemCategory& c : kItemCategories)
        this->*c.field = c.noneFirst ? std::string() : c.Skin("00");
}

void DollController::SetFirstSkin() {
    SetDefaultSkin();
    _top = "top/top01";
    _bottom = "bottom/bottom01";
    UpdateCabinedSkin();
}

void DollController::ResetSkin() {
    SetDefaultSkin();
    UpdateCabinedSkin();
}

// Entries match kItemCategories by position, the order GetDollData writes. A list of three sets
// the first three categories and leaves the rest at their defaults; surplus entries are ignored.
void DollController::SetDollData(const std::vector<std::string>& data) {
    SetDefaultSkin();
    for (size_t i = 0; i < kItemCategories.size() && i < data.size(); ++i) this->*kItemCategories[i].field = data[i];
    UpdateCabinedSkin();
}

// Editing the returned list does not change the doll until it is passed to SetDollData. Copy it to
// keep an outfit past the next call.
std::vector<std::string>& DollController::GetDollData() {
    _listData.clear();
    for (const ItemCategory& c : kItemCategories) _listData.push_back(this->*c.field);
    return _listData;
}

void DollController::LoadCurrentSkin() {
    SetDefaultSkin();
    std::string saved = Configs::DEFAULT_PLAYER_SKIN;
    if (auto* ud = UserData::Instance()) saved = ud->PlayerSkin();
    SetDollData(UserData::ConvertStringToListSkinData(saved));
}

bool DollController::CheckCurrentSkin(int type, const std::string& skinName) const {
    // Without this test Field would return "" for an unknown type, and an empty skinName would
    // match.
    if (type < 0 || type >= Configs::ITEM_TYPE_COUNT) return false;
    return Field(type) == skinName;
}

void DollController::ShowBlinkEffect(int itemType) {
    eng::Node* pos = PosNode(itemType);
    if (!pos) return;
    // Must precede reading the marker's world position, since the doll may have been resized since
    // the last sparkle.
    PlaceAutoPosition(itemType);
    std::string path = "Prefabs/BlinkEffect";
    if (auto* dc = DataCenter::FindInstance()) path = dc->_blinkEffect;
    eng::Node* fx = eng::Layouts::Instantiate(path, *this);
    fx->SetLocalPosition({0, 0, 0});
    fx->SetRotation(0);
    eng::Vec3 w = pos->WorldPosition();
    fx->SetWorldPosition({w.x, w.y, 0});
    // A template whose root is not a BlinkEffect is removed after the same second.
    if (auto* blink = dynamic_cast<BlinkEffect*>(fx)) blink->DestroyEffect();
    else fx->Invoke(1.f, [fx] { fx->Destroy(); });
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BLINK, 0.25f);
    // She is pleased with what she has just put on: a moment's smile over whatever else plays.
    if (_skeletonAnim && _skeletonAnim->HasSkeleton()) _skeletonAnim->GetSkeleton().SetAnimation(2, "pleased", false);
}

void DollController::ChangeAnimPose(int poseIndex) {
    if (!_skeletonAnim || !_skeletonAnim->HasSkeleton()) return;
    const char* pose = nullptr;
    switch (poseIndex) {
    case 0: pose = "home01"; break;
    case 1: pose = "home02"; break;
    case 2: pose = "shoot01"; break;
    case 3: pose = "shoot02"; break;
    default: break;
    }
    // Clears the previous pose first, so an unknown index leaves idle alone and a repeated pose
    // starts again.
    SetIdleAnim();
    if (pose) _skeletonAnim->GetSkeleton().SetAnimation(1, pose, false);
}

void DollController::SetIdleAnim() {
    if (!_skeletonAnim || !_skeletonAnim->HasSkeleton()) return;
    skel::Skeleton& sk = _skeletonAnim->GetSkeleton();
    // Idle keeps running under a pose, so the breathing and the blink do not restart.
    const skel::Skeleton::Track* idle = sk.GetTrack(0);
    if (!idle || idle->animation->name != "idle") sk.SetAnimation(0, "idle", true);
    sk.ClearTrack(1);
}

}  // namespace fw
