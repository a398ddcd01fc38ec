// MissionPopup: the full-screen mission list with the heart progress bar running along the
// entries. Opened by UIManager::ShowMissionPopup (NormalShow, then SetInfoMissionPopup).
// Layout: Popups/MissionPopup.
#pragma once
#include <vector>

#include "platform/engine/Routine.h"
#include "ui/Popup.h"

namespace eng { class Text; class Image; class ScrollView; }

namespace fw {

class Mission;

class MissionPopup : public Popup {
public:
    explicit MissionPopup(std::string name = "MissionPopup");
    const char* TypeName() const override { return "MissionPopup"; }
    void Awake() override;
    void Start() override;

    void SetInfoMissionPopup();
    void CheckMissions();
    void OnClickClose();
    void OnClickAddGem();

    // Bar height for hearts h with k the highest reached entry (-1 below the first).
    void UpdateFillAmmount(int k, int h);
    // The reached entry for hearts h (clamped to the last threshold), -1 below the first.
    int FindReached(int h) const;

    const std::vector<Mission*>& ListMission() const { return _listMission; }
    eng::Image* ProgressBar() const { return _progressBar; }
    eng::Image* ProgressBg() const { return _progressBg; }
    eng::Node* MissionLayout() const { return _missionLayout; }

    static constexpr float FIRST_SEGMENT = 228.5f;
    static constexpr float STEP = 241.f;
    static constexpr float TRACK_INSET = 70.f;   // the track's ends inside the list

private:
    void UpdateHeart();
    void UpdateGem();
    eng::Routine ProgressBarRoutine();
    void UpdateProgress();

    eng::Text* _heartText = nullptr;
    eng::Text* _gemText = nullptr;
    eng::Node* _missionLayout = nullptr;
    eng::Image* _progressBar = nullptr;
    eng::Image* _progressBg = nullptr;
    eng::ScrollView* _scrollView = nullptr;
    std::vector<Mission*> _listMission;
};

}  // namespace fw
