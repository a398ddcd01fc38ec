#include "doll/DollController.h"

#include "core/DataCenter.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "doll/BlinkEffect.h"
#include "platform/engine/Log.h"

namespace fw {

namespace {

// Where each category's sparkle appears on our doll, in skeleton space (feet at the origin).
const eng::Vec2 kBlinkPoints[Configs::ITEM_TYPE_COUNT] = {
    {0, 400},   // SKIN: chest
    {0, 640},   // HAIR
    {0, 574},   // EYES
    {0, 330},   // DRESS
    {0, 420},   // TOP
    {0, 390},   // COAT
    {0, 320},   // BOTTOM
    {-22, 110}, // SOCKS
    {-25, 34},  // SHOES
    {30, 670},  // HEAD_ACCESSORY
    {0, 455},   // ACCESSORY
    {68, 284},  // HAND
};

const char* kFieldProps[Configs::ITEM_TYPE_COUNT] = {"skin", "hair", "eyes", "dress", "top", "coat",
                                                     "bottom", "socks", "shoes", "headAccessory",
                                                     "accessory", "hand"};

}  // namespace

void DollController::Configure(const nlohmann::json& node) {
    auto props = node.find("props");
    if (props == node.end() || !props->is_object()) return;
    if (props->contains("skeleton")) _skeletonPath = props->at("skeleton").get<std::string>();
    for (int i = 0; i < Configs::ITEM_TYPE_COUNT; ++i)
        if (props->contains(kFieldProps[i])) *FieldPtr(i) = props->at(kFieldProps[i]).get<std::string>();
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
        _skeletonAnim->SetDataPath(_skeletonAnim->DataPath());
    }
    BuildPositions();
    UpdateSkin();
    UpdateCabinedSkin();
    // The character's starting animation, as a doll is placed in the editor.
    _skeletonAnim->GetSkeleton().SetAnimation(0, "idle", true);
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

void DollController::PlaceAutoPosition(int type) {
    // Our own markers follow the body part, whatever size the doll has been given since.
    if (!_autoPos[type] || !_listPos[type]) return;
    eng::Vec2 p = _skeletonAnim->SkeletonToLocal(kBlinkPoints[type]);
    _listPos[type]->SetLocalPosition({p.x, p.y, 0});
}

std::string* DollController::FieldPtr(int type) {
    switch (type) {
    case Configs::SKIN: return &_skin;
    case Configs::HAIR: return &_hair;
    case Configs::EYES: return &_eyes;
    case Configs::DRESS: return &_dress;
    case Configs::TOP: return &_top;
    case Configs::COAT: return &_coat;
    case Configs::BOTTOM: return &_bottom;
    case Configs::SOCKS: return &_socks;
    case Configs::SHOES: return &_shoes;
    case Configs::HEAD_ACCESSORY: return &_headAccessory;
    case Configs::ACCESSORY: return &_accessory;
    case Configs::HAND: return &_hand;
    default: return nullptr;
    }
}

const std::string& DollController::Field(int type) const {
    static const std::string kNone;
    const std::string* f = const_cast<DollController*>(this)->FieldPtr(type);
    return f ? *f : kNone;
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

void DollController::UpdateSkin() {
    _charSkin = std::make_unique<skel::Skin>("character-base");
    for (const std::string* n : {&_skindefault, &_skin, &_hair, &_eyes, &_dress, &_top, &_coat, &_bottom,
                                 &_socks, &_shoes, &_headAccessory, &_accessory, &_hand})
        if (!n->empty()) AddSkin(*_charSkin, *n);
}

void DollController::AddEquipmentSkinsTo(skel::Skin& to) const {
    // The dress comes after top, coat and bottom so that it covers them where they overlap.
    for (const std::string* n : {&_skin, &_hair, &_eyes, &_top, &_coat, &_bottom, &_dress, &_socks, &_shoes,
                                 &_headAccessory, &_accessory, &_hand})
        if (!n->empty()) AddSkin(to, *n);
}

void DollController::UpdateCabinedSkin() {
    if (!_skeletonAnim || !_skeletonAnim->HasSkeleton()) return;
    auto combined = std::make_unique<skel::Skin>("character-combined");
    combined->AddSkin(_charSkin.get());
    AddEquipmentSkinsTo(*combined);
    skel::Skeleton& sk = _skeletonAnim->GetSkeleton();
    sk.SetSkin(combined.get());
    sk.SetSlotsToSetupPose();
    _combinedSkin = std::move(combined);   // the previous skin goes only after the new one is set
    _skeletonAnim->Refresh();
}

void DollController::ChangeSkin(const std::string& itemSkin, Configs::ITEM_TYPE itemType) {
    switch (itemType) {
    case Configs::SKIN: case Configs::HAIR: case Configs::EYES: case Configs::COAT: case Configs::SOCKS:
    case Configs::SHOES: case Configs::HEAD_ACCESSORY: case Configs::ACCESSORY: case Configs::HAND:
        *FieldPtr(itemType) = itemSkin;
        break;
    case Configs::DRESS:
        WearDress();
        _dress = itemSkin;
        break;
    case Configs::TOP:
        _dress = "dress/dress00";
        if (_bottom == "bottom/bottomnone") _bottom = "bottom/bottom00";
        _top = itemSkin;
        break;
    case Configs::BOTTOM:
        eng::Log::Debug("Dress: " + _dress + " === Top" + _top);
        if (!_dress.empty() && _dress != "dress/dress00") {
            _dress = "";
            _top = "top/top00";
        }
        _bottom = itemSkin;
        break;
    default:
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

void DollController::WearCoat() {
    if (_dress == "dress/dress00" || _dress.empty()) return;
    ResetDress();
}

void DollController::SetDefaultSkin() {
    _skin = "skin/skin00";
    _hair = "hair/hair00";
    _eyes = "eyes/eyes00";
    _dress = "";
    _top = "top/top00";
    _coat = "";
    _bottom = "bottom/bottom00";
    _socks = _shoes = _headAccessory = _accessory = _hand = "";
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

void DollController::SetDollData(const std::vector<std::string>& data) {
    SetDefaultSkin();
    for (int i = 0; i < Configs::ITEM_TYPE_COUNT && i < static_cast<int>(data.size()); ++i) *FieldPtr(i) = data[i];
    UpdateCabinedSkin();
}

std::vector<std::string>& DollController::GetDollData() {
    _listData.clear();
    for (int i = 0; i < Configs::ITEM_TYPE_COUNT; ++i) _listData.push_back(*FieldPtr(i));
    return _listData;
}

void DollController::LoadCurrentSkin() {
    SetDefaultSkin();
    std::string saved = Configs::DEFAULT_PLAYER_SKIN;
    if (auto* ud = UserData::Instance()) saved = ud->PlayerSkin();
    SetDollData(UserData::ConvertStringToListSkinData(saved));
}

bool DollController::CheckCurrentSkin(int type, const std::string& skinName) const {
    if (type < 0 || type >= Configs::ITEM_TYPE_COUNT) return false;
    return Field(type) == skinName;
}

void DollController::ShowBlinkEffect(int itemType) {
    eng::Node* pos = PosNode(itemType);
    if (!pos) return;
    PlaceAutoPosition(itemType);
    std::string path = "Prefabs/BlinkEffect";
    if (auto* dc = DataCenter::FindInstance()) path = dc->_blinkEffect;
    eng::Node* fx = eng::Layouts::Instantiate(path, *this);
    fx->SetLocalPosition({0, 0, 0});
    fx->SetRotation(0);
    eng::Vec3 w = pos->WorldPosition();
    fx->SetWorldPosition({w.x, w.y, 0});
    if (auto* blink = dynamic_cast<BlinkEffect*>(fx)) blink->DestroyEffect();
    else fx->Invoke(1.f, [fx] { fx->Destroy(); });
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BLINK, 0.25f);
}

void DollController::ChangeAnimPose(int poseIndex) {
    if (!_skeletonAnim || !_skeletonAnim->HasSkeleton()) return;
    const char* anim = "idle";
    switch (poseIndex) {
    case 0: anim = "home01"; break;
    case 1: anim = "home02"; break;
    case 2: anim = "shoot01"; break;
    case 3: anim = "shoot02"; break;
    default: break;
    }
    skel::Skeleton& sk = _skeletonAnim->GetSkeleton();
    sk.SetAnimation(0, anim, std::string(anim) == "idle");
    if (poseIndex == 0 || poseIndex == 1) sk.SetAnimation(1, "idle", true);
}

void DollController::SetIdleAnim() {
    if (!_skeletonAnim || !_skeletonAnim->HasSkeleton()) return;
    _skeletonAnim->GetSkeleton().SetAnimation(0, "idle", true);
}

}  // namespace fw
