/*
 * Runs the dressing screen in its two modes. A battle starts in ShowScene(LOADING), where routines
 * spin the theme marker, moves to the wardrobe through ShowScene(GAME_PLAY), then to the final
 * check and sending; dress-up skips the loading and ends in a save or a plain return home. The
 * outfit lives in _dollGamePlay: chosen marks, preview and save read it from there, so the doll is
 * dressed before the list is built. Item buttons are reused by moving them between the visible
 * content and a hidden spare node. SetGameMode needs Awake to have found the nodes.
 */
#include "modes/GamePlay.h"

#include <algorithm>
#include <memory>

#include "core/DataCenter.h"
#include "core/EventManager.h"
#include "core/ItemCategory.h"
#include "core/SFXManager.h"
#include "core/SceneFlow.h"
#include "core/UserData.h"
#include "doll/DollController.h"
#include "modes/CatalogueBtn.h"
#include "modes/ItemBtn.h"
#include "modes/RecommendPopup.h"
#include "modes/ThemeItem.h"
#include "platform/device/Device.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Text.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "ui/GameManager.h"
#include "ui/Localization.h"
#include "ui/Transition.h"
#include "ui/UIManager.h"

namespace fw {

namespace {
constexpr const char* kFile = "Screens/GamePlay";
constexpr int kSparesAFrame = 2;   // item buttons made ahead in one frame

// The pictures a tab lists: its preview list, or the category's own pictures when that is empty.
const DataCenter::SpriteList* TabPictures(const DataCenter& dc, Configs::ITEM_TYPE type) {
    const DataCenter::SpriteList* pictures = dc.GetPreview(type);
    return pictures && !pictures->empty() ? pictures : dc.GetLoadedPreview(type);
}

// How many buttons the largest tab shows.
int LargestTab() {
    int largest = 0;
    for (int t = 0; t < Configs::ITEM_TYPE_COUNT; ++t) {
        const DataCenter::SpriteList* pictures = TabPictures(DataCenter::Get(), static_cast<Configs::ITEM_TYPE>(t));
        if (pictures) largest = std::max(largest, static_cast<int>(pictures->size()));
    }
    return largest;
}

void Click() { SFXManager::Get().PlaySound(Configs::BUTTON, 1.f); }

// Hands fn to the curtain's MoveIn. Without a GameManager or a transition fn runs at once, so
// leaving the screen does not depend on the curtain being there.
void CurtainThen(std::function<void()> fn) {
    Transition* t = GameManager::Instance() ? GameManager::Get().TransitionEffect() : nullptr;
    if (t) {
        t->MoveIn(0.4f, std::move(fn));
    } else if (fn) {
        fn();
    }
}
}  // namespace

GamePlay::GamePlay(std::string name) : Singleton(std::move(name)) {
    RegisterHandler("GamePlay.OnClickStart", [this] { OnClickStart(); });
    RegisterHandler("GamePlay.OnClickPreview", [this] { OnClickPreview(); });
    RegisterHandler("GamePlay.OnClickFinalCheckBack", [this] { OnClickFinalCheckBack(); });
    RegisterHandler("GamePlay.OnClickSend", [this] { OnClickSend(); });
    RegisterHandler("GamePlay.OnClickBackHome", [this] { OnClickBackHome(); });
    RegisterHandler("GamePlay.OnClickBackHomeDressUp", [this] { OnClickBackHomeDressUp(); });
    RegisterHandler("GamePlay.OnClickNextDoll", [this] { OnClickNextDoll(); });
    RegisterHandler("GamePlay.OnClickPrevDoll", [this] { OnClickPrevDoll(); });
    RegisterHandler("GamePlay.OnClickRandomSkin", [this] { OnClickRandomSkin(); });
    RegisterHandler("GamePlay.OnClickResetSkin", [this] { OnClickResetSkin(); });
    RegisterHandler("GamePlay.OnClickSaveSkin", [this] { OnClickSaveSkin(); });
}

void GamePlay::Awake() {
    Instance();   // this live screen is the instance the wardrobe buttons reach
    _loading = Require<eng::Node>("loading", kFile);
    _gamePlay = Require<eng::Node>("gamePlay", kFile);
    _finalCheck = Require<eng::Node>("finalCheck", kFile);
    // Index 0 is the battle and index 1 dress-up in both lists; SetUI relies on this order.
    _listUIMode = {Require<eng::Node>("uiModeBattle", kFile), Require<eng::Node>("uiModeDressUp", kFile)};
    _listOverBtn = {Require<eng::Node>("overBtnBattle", kFile), Require<eng::Node>("overBtnDressUp", kFile)};
    _botAvatar = Require<eng::Image>("botAvatar", kFile);
    _playerAvatar = Require<eng::Image>("playerAvatar", kFile);
    _botNameText = Require<eng::Text>("botNameText", kFile);
    _playerNameText = Require<eng::Text>("playerNameText", kFile);
    _themes = Require<eng::Node>("themes", kFile);
    // The order of the items under 'themes' becomes the theme index. The same index picks the
    // background from _listBg and goes to the recommendation popup, so the two orders have to
    // agree.
    _listTheme.clear();
    for (const auto& c : _themes->Children()) {
        if (auto* t = dynamic_cast<ThemeItem*>(c.get())) _listTheme.push_back(t);
    }
    // RandomThemeEffect takes the first entry unasked, so an empty list is refused here.
    if (_listTheme.empty()) throw eng::ContentError(kFile, "no ThemeItem under 'themes'");
    _startBtnText = Require<eng::Text>("startBtnText", kFile);
    _gemText = Require<eng::Text>("gemText", kFile);
    _sendBtnText = Require<eng::Text>("sendBtnText", kFile);
    _dollGamePlay = Require<DollController>("dollGamePlay", kFile);
    _dollShadow = Require<eng::Node>("dollShadow", kFile);
    _bg = Require<eng::Image>("bg", kFile);
    _previewBtn = Require<eng::Button>("previewBtn", kFile);
    _previewBtnBg = Require<eng::Image>("previewBtnBg", kFile);
    _bgFinalCheck = Require<eng::Image>("bgFinalCheck", kFile);
    _dollFinalCheck = Require<DollController>("dollFinalCheck", kFile);
    _stage = Require<eng::Node>("stage", kFile);
    _topBtnsScrollView = Require<eng::ScrollView>("topBtnsScrollView", kFile);
    _itemScrollView = Require<eng::ScrollView>("itemScrollView", kFile);
    _content = Require<eng::Node>("itemContent", kFile);
    _catalogueContent = Require<eng::Node>("catalogueContent", kFile);
    _firstCatalogueBtn = Require<CatalogueBtn>("catalogueSkin", kFile);
    auto spares = std::make_unique<eng::Node>("spareItemBtns");
    // The node is switched off, so a button parked under it is hidden and shows once it is moved
    // to the content, without its own active flag being touched.
    spares->SetActive(false);
    _spareItemBtns = AddChild(std::move(spares));

    auto& res = eng::Resources::Get();
    _listBg.clear();
    for (int i = 0; i < Configs::THEME_COUNT; ++i) {
        // The number follows a fixed 0, so index 3 loads bg_theme03.
        _listBg.push_back(res.LoadSprite("Backgrounds/bg_theme0" + std::to_string(i)));
    }
    // Index 0 is the locked face and 1 the open one, as ChangeSaveBtnBg expects.
    _listPreviewBtnBg = {res.LoadSprite("UI/btn_secondary"), res.LoadSprite("UI/btn_primary")};
}

void GamePlay::Start() {
    EventManager::Get().AddUpdateGem([this] { UpdateGem(); }, this);
    // Sets the text now rather than leaving it to the first gem event.
    UpdateGem();
}

void GamePlay::Update(float) {
    // Buttons in the list and spares count together, so making them ahead stops once the largest
    // tab could be filled. With 10 buttons present and a largest tab of 40, that takes 15 frames
    // at two a frame. LargestTab is asked anew each time, so picture lists that grow later raise
    // the goal.
    int have = _content->ChildCount() + _spareItemBtns->ChildCount();
    for (int i = 0; i < kSparesAFrame && have < LargestTab(); ++i, ++have) {
        eng::Layouts::InstantiateAs<ItemBtn>(_itemBtn_Pref, *_spareItemBtns);
    }
}

// Leaving the play screen ends what it started: its routines stop with it, and the theme
// recommendation that the end of the loading opened goes too.
void GamePlay::OnDisable() {
    // The manager and its popup may both be missing here, and then there is nothing to hide.
    auto* ui = UIManager::FindInstance();
    RecommendPopup* recommend = ui ? ui->GetRecommendPopup() : nullptr;
    if (recommend && recommend->ActiveSelf()) recommend->NormalHide();
}

void GamePlay::UpdateGem() { _gemText->SetText(std::to_string(UserData::GetGem())); }

// ---------------------------------------------------------------- modes and views

void GamePlay::SetGameMode(Configs::GAME_MODE mode) {
    // The shadow's resting place is taken once, before the first zoom moves it. Taken again on a
    // later call, it could be a zoomed position, and the DEFAULT focus would no longer lead back.
    if (!_checkPosDefault) {
        _defaultShadowPos = _dollShadow->LocalPosition();
        _checkPosDefault = true;
    }
    _stage->SetActive(mode == Configs::DRESS_UP);
    // HideBackground may have switched it off since the last call.
    _bg->SetActive(true);
    // A battle stops at the loading view; its wardrobe is set up later, when DelayChangeScene
    // calls ShowScene(GAME_PLAY).
    if (mode == Configs::BATTLE) {
        ShowScene(LOADING);
        return;
    }
    _loading->SetActive(false);
    _finalCheck->SetActive(false);
    _gamePlay->SetActive(true);
    SetUI(Configs::DRESS_UP);
    SetDollScale();
    SetUpForDressUp();
}

void GamePlay::ShowScene(STATE state) {
    _loading->SetActive(state == LOADING);
    _gamePlay->SetActive(state != LOADING);
    SceneFlow::ScreenReplaced();
    if (state == LOADING) {
        _finalCheck->SetActive(false);
        SetUpForLoading();
        return;
    }
    SetUI(Configs::BATTLE);
    SetDollScale();
    SetUpForBattle();
}

void GamePlay::SetUI(Configs::GAME_MODE mode) {
    _listUIMode[0]->SetActive(mode == Configs::BATTLE);
    _listOverBtn[0]->SetActive(mode == Configs::BATTLE);
    _listUIMode[1]->SetActive(mode == Configs::DRESS_UP);
    _listOverBtn[1]->SetActive(mode == Configs::DRESS_UP);
}

int GamePlay::DeviceType() {
    // With no current engine a canvas of 1080 by 1920 is assumed.
    eng::Vec2 c = eng::Engine::HasCurrent() ? eng::Engine::Current().CanvasSize() : eng::Vec2{1080, 1920};
    return eng::Device::IsTablet(static_cast<int>(c.x), static_cast<int>(c.y)) ? Tablet : Phone;
}

float GamePlay::DollScaleFor(int deviceType) { return deviceType == Phone ? 0.48f : 0.42f; }

void GamePlay::SetDollScale() {
    float s = DollScaleFor(DeviceType());
    _dollGamePlay->SetLocalScale({s, s, s});
}

void GamePlay::SetUpForLoading() {
    // Has to be cleared before the marker starts: RandomTheme stops when it finds the flag set,
    // and OnClickStart ignores clicks while it is.
    _isRandomDone = false;
    _startBtnText->SetText(Localization::GetStr(43));
    auto* ud = UserData::Instance();
    _playerNameText->SetText(Localization::ShownPlayerName());
    // With no picture for the index, the avatar already shown stays.
    if (const eng::Sprite* avatar = DataCenter::Get().GetAvatar(ud->CurrentAvatarIndex())) _playerAvatar->SetSprite(avatar);
    for (const auto& c : _themes->Children()) {
        if (auto* t = dynamic_cast<ThemeItem*>(c.get())) t->SetName();
    }
    RandomThemeEffect();
}

void GamePlay::RandomThemeEffect() {
    // Gives 20 to 25 steps, which at 0.1 s each is a spin of about 2 to 2.5 s.
    _numberRandom = eng::Random::Get().Range(20, 26);
    for (ThemeItem* t : _listTheme) t->ShowChosen(false);
    _themeIndexChosen = 0;
    _currentItem = _listTheme[0];
    _currentItem->ShowChosen(true);
    StartRoutine(RandomTheme());
}

// Moves the marker one theme per tick until the steps run out or Start has been pressed. After a
// press the next tick still moves the marker once before it stops. That does no harm to the
// choice, because DelayChangeScene reads _themeIndexChosen a full second after the press, when the
// marker is at rest.
eng::Routine GamePlay::RandomTheme() {
    auto* dc = DataCenter::Instance();
    while (true) {
        co_await eng::Wait(0.1f);
        _numberRandom -= 1;
        auto& rng = eng::Random::Get();
        int avatar = rng.Range(0, static_cast<int>(dc->_listAvatar.size()));
        int name = rng.Range(0, static_cast<int>(dc->_botName.size()));
        _currentItem->ShowChosen(false);
        _themeIndexChosen += 1;
        // Wraps to the first theme. With five themes, 22 steps from index 0 go round four times
        // and end on index 2.
        if (_themeIndexChosen >= static_cast<int>(_listTheme.size())) _themeIndexChosen = 0;
        _currentItem = _listTheme[_themeIndexChosen];
        _currentItem->ShowChosen(true);
        if (_numberRandom > 0) {
            if (_isRandomDone) co_return;
            SFXManager::Get().PlaySound(Configs::MATCHING, 1.f);
            if (const eng::Sprite* picture = dc->GetAvatar(avatar)) _botAvatar->SetSprite(picture);
            // With an empty name list no index passes this test, and the text is left alone.
            if (name < static_cast<int>(dc->_botName.size())) _botNameText->SetText(dc->_botName[name]);
            continue;
        }
        // If Start was pressed just before the last step, its DelayChangeScene is already waiting;
        // starting the delay here as well would change the scene twice.
        if (!_isRandomDone) {
            _isRandomDone = true;
            _delayDoneLoad = StartRoutine(DelayDoneLoad());
        }
        co_return;
    }
}

// This 1.5 s and the 1 s of DelayChangeScene leave the result of a full spin on show for 2.5 s,
// against about 1 s after a press on Start.
eng::Routine GamePlay::DelayDoneLoad() {
    co_await eng::Wait(1.5f);
    _delayDoneLoad = {};
    StartRoutine(DelayChangeScene());
}

eng::Routine GamePlay::DelayChangeScene() {
    co_await eng::Wait(1.f);
    // The wardrobe is set up first, then the recommendation for the chosen theme opens over it.
    ShowScene(GAME_PLAY);
    UIManager::Get().ShowRecommendPopup(_themeIndexChosen);
}

void GamePlay::OnClickStart() {
    // The flag is set by the first press and by a spin that ends by itself, so a later press
    // neither starts a second scene change nor plays the sound.
    if (_isRandomDone) return;
    _isRandomDone = true;
    if (_delayDoneLoad) {
        _delayDoneLoad.Stop();
        _delayDoneLoad = {};
    }
    StartRoutine(DelayChangeScene());
    Click();
}

void GamePlay::SetUpForBattle() {
    UpdateGem();
    // There can be more theme items than backgrounds; an index past the list keeps the present
    // picture.
    if (_themeIndexChosen >= 0 && _themeIndexChosen < static_cast<int>(_listBg.size())) {
        _bg->SetSprite(_listBg[_themeIndexChosen]);
    }
    ResetTopButtons();
    // Dressed first: the list's chosen marks follow the doll as it now is.
    _dollGamePlay->SetFirstSkin();
    // Matches ResetTopButtons, which has just selected the skin tab.
    LoadItemButton(Configs::SKIN);
    // The battle's preview starts locked; OnClickRandomSkin opens it with index 1.
    ChangeSaveBtnBg(0);
}

// Returns true only when this call switched the background off, so a repeated call gives false.
// SetGameMode switches it on again.
bool GamePlay::HideBackground() {
    if (!_bg->ActiveSelf()) return false;
    _bg->SetActive(false);
    return true;
}

void GamePlay::SetUpForDressUp() {
    // Lets OnClickSaveSkin work again on this visit.
    _isSaving = false;
    _bg->SetSprite(eng::Resources::Get().LoadSprite("Backgrounds/dressup"));
    UpdateGem();
    // The doll is dressed before LoadItemButton, whose chosen marks compare against what it wears.
    _dollGamePlay->LoadCurrentSkin();
    ResetTopButtons();
    LoadItemButton(Configs::SKIN);
}

void GamePlay::ChangeSaveBtnBg(int bgIndex) {
    // Index 0 blocks clicks and any other value allows them. An index outside the list of faces
    // still sets the lock and the dimming but keeps the current picture.
    _previewBtn->SetInteractable(bgIndex != 0);
    if (bgIndex >= 0 && bgIndex < static_cast<int>(_listPreviewBtnBg.size())) {
        _previewBtnBg->SetSprite(_listPreviewBtnBg[bgIndex]);
    }
    // The locked face is dimmed so the lock reads at a glance.
    _previewBtnBg->SetAlpha(bgIndex != 0 ? 1.f : 0.55f);
}

void GamePlay::DollZoomEffect(Configs::CAMERA_FOCUS type) {
    // A zoom still running is dropped, so two sequences do not pull the shadow different ways when
    // tabs change quickly.
    _zoomDollEffectSequence.Kill();
    auto* dc = DataCenter::Instance();
    eng::Vec3 pos = _defaultShadowPos;
    eng::Vec3 scale{1, 1, 1};
    if (type == Configs::HEAD) {
        // The head focus is entry 1 of both lists. A missing entry keeps the default position or a
        // scale of 1.
        if (dc->_listPosEffect.size() > 1) pos = dc->_listPosEffect[1];
        if (dc->_listScaleEffect.size() > 1) scale = dc->_listScaleEffect[1];
    }
    _zoomDollEffectSequence = eng::Tweens::NewSequence();
    // Both tweens are inserted at time 0, so scaling and moving run together and end after 0.8 s.
    _zoomDollEffectSequence.Insert(0.f, eng::Tweens::Scale(*_dollShadow, scale, 0.8f).SetEase(eng::Ease::OutCubic));
    _zoomDollEffectSequence.Insert(0.f, eng::Tweens::Move(*_dollShadow, pos, 0.8f).SetEase(eng::Ease::OutCubic));
}

void GamePlay::OnClickPreview() {
    _finalCheck->SetActive(true);
    if (_themeIndexChosen >= 0 && _themeIndexChosen < static_cast<int>(_listBg.size())) {
        _bgFinalCheck->SetSprite(_listBg[_themeIndexChosen]);
    }
    _sendBtnText->SetText(Localization::GetStr(36));
    // The final check has a doll of its own that gets the outfit here. OnClickSend reads that
    // doll, so what was previewed is what is sent.
    _dollFinalCheck->SetDollData(_dollGamePlay->GetDollData());
    Click();
    auto* ud = UserData::Instance();
    // The count goes from 0 to 1 on the first preview, so the event is not logged again while
    // UserData keeps it.
    if (ud->PreviewBattleCount() <= 0) {
        ud->SetPreviewBattleCount(ud->PreviewBattleCount() + 1);
        FirebaseManager::Get().LogEvent("preview_battle");
    }
}

void GamePlay::OnClickFinalCheckBack() {
    _finalCheck->SetActive(false);
    Click();
}

void GamePlay::OnClickSend() {
    eng::NodeRef<GamePlay> self(this);
    AdsManager::Get().ShowInterAds(
        [self] {
            // The screen may be gone when the ad's callback runs; then no showcase opens.
            GamePlay* gp = self.Get();
            if (!gp) return;
            gp->_finalCheck->SetActive(false);
            // Taken as a copy, so the outfit passed on does not depend on the doll.
            std::vector<std::string> outfit = gp->_dollFinalCheck->GetDollData();
            UIManager::Get().ShowFakeOnlinePopup(outfit);
        },
        false, false);
    Click();
}

void GamePlay::OnClickBackHome() {
    // The callbacks capture nothing and look up SceneFlow when they run, so they do not depend on
    // this screen still being there.
    UIManager::Get().ShowConfirmPopup(
        Localization::GetStr(39),
        [] {
            CurtainThen([] {
                if (auto* mv = SceneFlow::Current()) mv->ShowHome(true);
            });
        },
        nullptr);
    Click();
}

void GamePlay::OnClickBackHomeDressUp() {
    // Leaves without a question and without calling SavePlayerSkin, unlike OnClickSaveSkin.
    CurtainThen([] {
        if (auto* mv = SceneFlow::Current()) mv->ShowHome(false);
    });
    Click();
}

void GamePlay::OnClickNextDoll() { Click(); }
void GamePlay::OnClickPrevDoll() { Click(); }

// ---------------------------------------------------------------- wardrobe

void GamePlay::LoadItemButton(Configs::ITEM_TYPE itemType) {
    // Returns the old tab's buttons to the spares first, so the loop below can use them again.
    ClearContent();
    auto* dc = DataCenter::Instance();
    const DataCenter::SpriteList* pictures = dc->GetPreview(itemType);
    if (!pictures || pictures->empty()) {
        eng::Log::Debug("Reload Data item preview");
        // Loading may change the lists, so the pointer is fetched again below instead of being
        // kept.
        dc->LoadPreview();
        // The category's own pictures stand in for a missing preview list.
        pictures = TabPictures(*dc, itemType);
    }
    const bool head = Configs::IsItemType(itemType) && ItemCategoryOf(itemType).headZoom;
    DollZoomEffect(head ? Configs::HEAD : Configs::DEFAULT);
    _itemScrollView->SetNormalizedPosition(0.f);
    // With no pictures the list stays empty, but the zoom and the scroll position already fit the
    // new tab.
    if (!pictures) return;

    for (size_t i = 0; i < pictures->size(); ++i) {
        const eng::Sprite* pic = (*pictures)[i];
        // A null picture is passed over before a button is taken, so it leaves no blank entry.
        if (!pic) continue;
        ItemBtn* btn = TakeSpareItemBtn();
        btn->SetName(pic->name);
        // A name ending in "00" or "ne", such as "bottomnone", stands for wearing nothing in that
        // category. RandomSkin uses the same test.
        bool isNone = pic->name.ends_with("00") || pic->name.ends_with("ne");
        // Set while hidden: the picture is asked for once, when the button shows.
        btn->SetInfoItemBtn(_dollGamePlay, isNone, pic, pic->name, itemType);
        // This move also takes the button out of the spares; until then TakeSpareItemBtn would
        // hand out the same one again.
        btn->SetParent(*_content);
    }
    // Comes after the loop because the marks depend on each button's position in the finished
    // list.
    RefreshChosenMarks();
}

ItemBtn* GamePlay::TakeSpareItemBtn() {
    if (_spareItemBtns->ChildCount() == 0) return eng::Layouts::InstantiateAs<ItemBtn>(_itemBtn_Pref, *_spareItemBtns);
    // The button stays under the spare node until the caller moves it. The cast is unchecked, so
    // nothing but an ItemBtn may be put there or in the content, whose children ClearContent moves
    // over.
    return static_cast<ItemBtn*>(_spareItemBtns->Child(_spareItemBtns->ChildCount() - 1));
}

void GamePlay::RefreshChosenMarks() {
    int i = 0;
    for (const auto& c : _content->Children()) {
        auto* btn = dynamic_cast<ItemBtn*>(c.get());
        if (!btn) continue;
        Configs::ITEM_TYPE type = btn->ItemType();
        // The outfit list is indexed by ITEM_TYPE, so this is what the doll wears in the button's
        // own category.
        const std::string current = _dollGamePlay->GetDollData()[type];
        // A button is marked when its link equals the worn one. The first button also stands for
        // nothing worn: an empty slot marks it, and so does "bottom/bottomnone" in the bottom
        // category. i counts ItemBtns alone, so another kind of child does not shift which one is
        // first.
        bool chosen = (i == 0 && current.empty()) || current == btn->SkinLink() ||
                      (type == Configs::BOTTOM && i == 0 && current == "bottom/bottomnone");
        btn->SetBgChosen(chosen);
        ++i;
    }
}

void GamePlay::ClearContent() {
    // Goes from the end because each move shortens the list being walked. The buttons are kept,
    // not destroyed.
    for (int i = _content->ChildCount() - 1; i >= 0; --i) _content->Child(i)->SetParent(*_spareItemBtns);
}

void GamePlay::ResetTopButtons() {
    _topBtnsScrollView->SetNormalizedPosition(0.f);
    for (const auto& c : _catalogueContent->Children()) {
        // Visits all tabs, so the first ends up raised and the rest lowered whatever was selected
        // before. The items are not listed here; the callers do that next.
        if (auto* tab = dynamic_cast<CatalogueBtn*>(c.get())) tab->MoveOn(tab == _firstCatalogueBtn);
    }
    _currentCatalogueBtn = _firstCatalogueBtn;
}

void GamePlay::ChangeCatalogueBtn(CatalogueBtn* btn) {
    // Lowers just the tab being left. The new one has raised itself before the call, and passing
    // the current tab again does not lower it.
    if (_currentCatalogueBtn && _currentCatalogueBtn != btn) _currentCatalogueBtn->MoveOn(false);
    _currentCatalogueBtn = btn;
}

void GamePlay::CheckItemBtn(ItemBtn* btn) {
    for (const auto& c : _content->Children()) {
        auto* other = dynamic_cast<ItemBtn*>(c.get());
        // Clears the other marks; btn's own mark is not touched and is left to the caller.
        if (other && other != btn) other->SetBgChosen(false);
    }
}

std::vector<std::string> GamePlay::RandomSkin() {
    auto* ud = UserData::Instance();
    // Only fully owned outfits can come out; drawing uniformly among them is the same
    // distribution as redrawing until one is owned, without the endless loop when none is.
    std::vector<std::vector<std::string>> owned;
    for (const std::string& outfit : DataCenter::Get()._comboSetSkinData) {
        std::vector<std::string> list = UserData::ConvertStringToListSkinData(outfit);
        bool all = true;
        // The position in the list is the item type handed to IsHasItem, and the loop ends at the
        // first piece not owned.
        for (size_t i = 0; i < list.size() && all; ++i) {
            const std::string& e = list[i];
            // An empty slot or a nothing-worn entry needs no owning and does not rule the outfit
            // out.
            if (e.empty() || e.ends_with("00") || e.ends_with("ne")) continue;
            // The item number is the last two characters: an entry ending in "07" asks for item 7.
            int index = std::atoi(e.substr(e.size() - 2).c_str());
            all = ud->IsHasItem(static_cast<int>(i), index);
        }
        if (all) owned.push_back(std::move(list));
    }
    if (owned.empty()) {
        eng::Log::Warn("RandomSkin: no combination outfit is fully owned; using the default outfit");
        return UserData::ConvertStringToListSkinData(Configs::DEFAULT_PLAYER_SKIN);
    }
    // The upper bound is left out, so three outfits give index 0, 1 or 2; the empty case has
    // returned above.
    return owned[eng::Random::Get().Range(0, static_cast<int>(owned.size()))];
}

void GamePlay::OnClickRandomSkin() {
    _dollGamePlay->SetDollData(RandomSkin());
    RefreshChosenMarks();   // the open list follows the new outfit
    ChangeSaveBtnBg(1);     // a whole outfit is worn: the battle's preview opens
    Click();
}

void GamePlay::OnClickResetSkin() {
    _dollGamePlay->SetDefaultSkin();
    _dollGamePlay->UpdateCabinedSkin();
    // Follows the change of outfit, since the marks are worked out from what the doll wears.
    RefreshChosenMarks();
    Click();
}

void GamePlay::OnClickSaveSkin() {
    // One save per visit: the screen is leaving (ad, curtain, home).
    if (_isSaving) return;
    // Set before the ad is asked for, so a second press while it shows does nothing.
    // SetUpForDressUp clears it on the next visit.
    _isSaving = true;
    eng::NodeRef<GamePlay> self(this);
    AdsManager::Get().ShowInterAds(
        [self] {
            CurtainThen([self] {
                // self is copied through both callbacks and looked up here, after ad and curtain.
                // If the screen has gone by then, neither the save nor the change to home happens.
                GamePlay* gp = self.Get();
                if (!gp) return;
                // The outfit is read from the doll at this moment and saved before home is shown.
                UserData::Get().SavePlayerSkin(gp->_dollGamePlay->GetDollData());
                if (auto* mv = SceneFlow::Current()) mv->ShowHome(false);
            });
        },
        false, false);
    const std::string dress = _dollGamePlay->GetDollData()[Configs::DRESS];
    if (!dress.empty()) {
        // Takes the last two characters of the dress: one ending in "07" logs favorite_dress_07,
        // and a name shorter than two is used whole.
        FirebaseManager::Get().LogEvent("favorite_dress_" + dress.substr(dress.size() >= 2 ? dress.size() - 2 : 0));
    }
    auto* ud = UserData::Instance();
    // The count moves from 0 to 1 and is not raised further here, so the event marks the first
    // save.
    if (ud->SaveDressUpCount() == 0) {
        ud->SetSaveDressUpCount(1);
        FirebaseManager::Get().LogEvent("save_dress_up");
    }
    Click();
}

}  // namespace fw
