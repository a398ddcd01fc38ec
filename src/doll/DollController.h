// DollController: one doll on screen. Keeps one skin name per wardrobe category, applies the dress
// rules when an item is put on, composes the skeleton's combined skin from the names, plays the
// pose and idle animations and sparkles the body part just dressed.
//
// Layout: {"type":"DollController", "name":"doll", "size":[760,1500]}. The doll draws through a
// child SkeletonView (found below the node, or made to fill its rect). Blink positions come from
// children "pos0".."pos11" (index = ITEM_TYPE); missing ones are placed at the doll's body parts.
// Optional props: {"skeleton":"Skeleton/doll", "skin":"skin/skin03", "hair":"hair/hair05", ...}
// set the initial value of a category field (any name that exists in the character's data).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/DollOutfit.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Node.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonView.h"

namespace fw {

// The category fields (_skin, _hair, ...) come from DollOutfit.
class DollController : public eng::Node, public eng::Configurable, public DollOutfit {
public:
    explicit DollController(std::string name = "DollController");
    const char* TypeName() const override { return "DollController"; }
    void Configure(const nlohmann::json& node) override;
    void Awake() override;

    // Puts one item on with the dress rules, then redraws.
    void ChangeSkin(const std::string& itemSkin, Configs::ITEM_TYPE itemType);
    // Clears the top and sets the bottom to the none skin (no redraw).
    void WearDress();
    // Dress off: dress "", top and bottom back to their 00 items; redraws.
    void ResetDress();
    // Coat off (coat ""); redraws.
    void ResetCoat();
    // Takes a real dress off (ResetDress); otherwise nothing.
    void WearCoat();
    // The twelve fields to the default outfit (no redraw).
    void SetDefaultSkin();
    // Default outfit with top/top01 and bottom/bottom01; redraws.
    void SetFirstSkin();
    void ResetSkin();
    // Rebuilds the combined skin (base skin, then the equipment) and applies it.
    void UpdateCabinedSkin();
    // Dresses the doll in a doll data list as it is (no dress rules); redraws.
    void SetDollData(const std::vector<std::string>& data);
    // The current outfit; always the same list object of this doll, refilled on each call.
    std::vector<std::string>& GetDollData();
    // Dresses the doll in the player's saved outfit.
    void LoadCurrentSkin();
    bool CheckCurrentSkin(int type, const std::string& skinName) const;
    // Sparkles the body part of a category and smiles a moment ("pleased" on track 2).
    void ShowBlinkEffect(int itemType);
    // Idle (breathing, blinking) loops on track 0; the pose plays once over it on track 1:
    // 0 home01, 1 home02, 2 shoot01, 3 shoot02, anything else idle alone.
    void ChangeAnimPose(int poseIndex);
    // Idle alone (the pose track cleared).
    void SetIdleAnim();

    // For tests and tools.
    skel::SkeletonView* View() const { return _skeletonAnim; }
    const skel::Skin* CharSkin() const { return _charSkin.get(); }
    const skel::Skin* CombinedSkin() const { return _combinedSkin.get(); }
    const std::string& Field(int type) const;
    eng::Node* PosNode(int type) const;

    std::string _skindefault = "skindefault";   // features every outfit shares, under the categories

private:
    void UpdateSkin();
    void AddSkin(skel::Skin& to, const std::string& name) const;
    void AddEquipmentSkinsTo(skel::Skin& to) const;
    void BuildPositions();
    void PlaceAutoPosition(int type);

    skel::SkeletonView* _skeletonAnim = nullptr;
    std::unique_ptr<skel::Skin> _charSkin;
    std::unique_ptr<skel::Skin> _combinedSkin;
    std::vector<std::string> _listData;
    std::vector<eng::Node*> _listPos;   // by ITEM_TYPE; null = no effect for that category
    std::vector<bool> _autoPos;         // markers this doll made itself (not from the layout)
    std::string _skeletonPath = "Skeleton/doll";
};

}  // namespace fw
