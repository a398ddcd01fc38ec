// GamePlay: the play screen of the main scene. Runs a fashion battle (theme roll on the loading
// view, dressing view with the wardrobe, final check, send) or a free dress-up visit, and owns the
// wardrobe panel: category tabs, item buttons, random / reset / save outfit.
//
// The main view shows the screen and then calls SetGameMode(BATTLE or DRESS_UP). Everything timed
// here is a routine of this node, so hiding the play screen ends the roll and its delays.
// A tab's item buttons are not built when the tab opens: the buttons of the tab before go to a
// hidden holder of spares and the new tab takes its buttons from there. Spares are made a few a
// frame while the screen is up, until there are enough for the largest tab.
#pragma once
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/Singleton.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"

namespace eng {
class Button;
class Image;
class ScrollView;
class Text;
struct Sprite;
}  // namespace eng

namespace fw {

class CatalogueBtn;
class DollController;
class ItemBtn;
class ThemeItem;

class GamePlay : public Singleton<GamePlay> {
public:
    enum STATE : int { LOADING = 0, GAME_PLAY = 1, FINAL_CHECK = 2 };

    explicit GamePlay(std::string name = "GamePlay");
    const char* TypeName() const override { return "GamePlay"; }
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDisable() override;

    // ---- play session
    void SetGameMode(Configs::GAME_MODE mode);
    // Covered wholly by a screen over it: the background goes until the next SetGameMode. False
    // when it had gone already.
    bool HideBackground();
    void DollZoomEffect(Configs::CAMERA_FOCUS type);
    // Preview button: interactable exactly when bgIndex != 0.
    void ChangeSaveBtnBg(int bgIndex);
    CatalogueBtn* GetCatalogueBtn() const { return _currentCatalogueBtn; }
    void UpdateGem();

    void OnClickStart();
    void OnClickPreview();
    void OnClickFinalCheckBack();
    void OnClickSend();
    void OnClickBackHome();
    void OnClickBackHomeDressUp();
    void OnClickNextDoll();
    void OnClickPrevDoll();

    // ---- wardrobe
    void LoadItemButton(Configs::ITEM_TYPE itemType);
    void ClearContent();
    void ResetTopButtons();
    void ChangeCatalogueBtn(CatalogueBtn* btn);
    void CheckItemBtn(ItemBtn* btn);
    // Chosen marks of the open list, derived from the play doll.
    void RefreshChosenMarks();
    void OnClickRandomSkin();
    void OnClickResetSkin();
    void OnClickSaveSkin();
    // A combination outfit the player fully owns, uniformly drawn; the default outfit (with a
    // warning) when none is fully owned.
    std::vector<std::string> RandomSkin();

    // ---- read by tests and tools
    int ThemeIndexChosen() const { return _themeIndexChosen; }
    int NumberRandom() const { return _numberRandom; }
    bool IsRandomDone() const { return _isRandomDone; }
    DollController* DollGamePlay() const { return _dollGamePlay; }
    DollController* DollFinalCheck() const { return _dollFinalCheck; }
    eng::Button* PreviewBtn() const { return _previewBtn; }
    eng::Node* Content() const { return _content; }
    eng::Node* CatalogueContent() const { return _catalogueContent; }
    const std::vector<ThemeItem*>& ListTheme() const { return _listTheme; }
    // The play doll's local scale for a device class.
    static float DollScaleFor(int deviceType);
    // The device class of the running display (tall portrait screens are phones).
    static int DeviceType();

private:
    void ShowScene(STATE state);
    void SetUI(Configs::GAME_MODE mode);
    void SetDollScale();
    void SetUpForLoading();
    void SetUpForBattle();
    void SetUpForDressUp();
    void RandomThemeEffect();
    ItemBtn* TakeSpareItemBtn();
    eng::Routine RandomTheme();
    eng::Routine DelayDoneLoad();
    eng::Routine DelayChangeScene();

    // scene references
    eng::Node* _loading = nullptr;
    eng::Node* _gamePlay = nullptr;
    eng::Node* _finalCheck = nullptr;
    std::vector<eng::Node*> _listUIMode;
    std::vector<eng::Node*> _listOverBtn;
    eng::Image* _botAvatar = nullptr;
    eng::Image* _playerAvatar = nullptr;
    eng::Text* _botNameText = nullptr;
    eng::Text* _playerNameText = nullptr;
    std::vector<ThemeItem*> _listTheme;
    eng::Node* _themes = nullptr;
    eng::Text* _startBtnText = nullptr;
    eng::Text* _gemText = nullptr;
    eng::Text* _sendBtnText = nullptr;
    DollController* _dollGamePlay = nullptr;
    eng::Node* _dollShadow = nullptr;
    std::vector<const eng::Sprite*> _listBg;
    eng::Image* _bg = nullptr;
    eng::Button* _previewBtn = nullptr;
    eng::Image* _previewBtnBg = nullptr;
    std::vector<const eng::Sprite*> _listPreviewBtnBg;
    eng::Image* _bgFinalCheck = nullptr;
    DollController* _dollFinalCheck = nullptr;
    eng::Node* _stage = nullptr;
    std::string _itemBtn_Pref = "Prefabs/ItemBtn";
    eng::ScrollView* _topBtnsScrollView = nullptr;
    eng::ScrollView* _itemScrollView = nullptr;
    eng::Node* _content = nullptr;
    eng::Node* _spareItemBtns = nullptr;   // hidden item buttons waiting for a tab
    CatalogueBtn* _firstCatalogueBtn = nullptr;
    eng::Node* _catalogueContent = nullptr;

    // run-time state
    int _numberRandom = 20;
    int _themeIndexChosen = 0;
    ThemeItem* _currentItem = nullptr;
    bool _isRandomDone = false;
    eng::RoutineHandle _delayDoneLoad;
    CatalogueBtn* _currentCatalogueBtn = nullptr;
    eng::Vec3 _defaultShadowPos{};
    bool _checkPosDefault = false;
    bool _isSaving = false;   // the dress-up save is on its way out
    eng::Sequence _zoomDollEffectSequence;
    int _pendingAvatar = 0;
    int _pendingName = 0;
};

}  // namespace fw
