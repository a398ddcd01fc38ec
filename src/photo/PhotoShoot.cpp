#include "photo/PhotoShoot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/SFXManager.h"
#include "core/SceneFlow.h"
#include "doll/DollController.h"
#include "photo/PoseBtn.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "services/AdsManager.h"
#include "ui/GameManager.h"
#include "ui/Localization.h"
#include "ui/UIManager.h"

#include "platform/device/Device.h"
#include "platform/gallery/Gallery.h"

namespace fw {

namespace {
void PlayButton() {
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
}
// The picture in the download frame. The renderer keeps a pointer to every sprite it has drawn
// until it shuts down, so this one lives as long as the program.
eng::Sprite& PhotoSprite() {
    static eng::Sprite sprite = [] {
        eng::Sprite s;
        s.name = s.path = "CaptureImage";
        return s;
    }();
    return sprite;
}
void Toast(int textId) {
    if (auto* ui = UIManager::Instance()) ui->ShowToast(Localization::GetStr(textId));
}
}  // namespace

PhotoShoot::PhotoShoot(std::string name) : Popup(std::move(name)) {
    RegisterHandler("PhotoShoot.OnClickCapture", [this] { OnClickCapture(); });
    RegisterHandler("PhotoShoot.OnClickDownLoad", [this] { OnClickDownLoad(); });
    RegisterHandler("PhotoShoot.OnClickBackDownLoadBtn", [this] { OnClickBackDownLoadBtn(); });
    RegisterHandler("PhotoShoot.OnClickBack", [this] { OnClickBack(); });
}

void PhotoShoot::Awake() {
    Popup::Awake();
    const std::string what = "Popups/PhotoShoot";
    _doll = Require<DollController>("doll", what);
    _poseFrame = Require<eng::Node>("poseFrame", what);
    _flash = Require<eng::Image>("flash", what);
    _frame = Require<eng::Node>("frame", what);
    _fakeFrame = Require<eng::Node>("fakeFrame", what);
    _downLoadFrame = Require<eng::Node>("downLoadFrame", what);
    _photoImg = Require<eng::Image>("photoImg", what);
    // The layout's size and scale of the picture give the box it is shown in, on any shape.
    const eng::Vec2 shown = _photoImg->RectSize();
    const eng::Vec3 k = _photoImg->LocalScale();
    _photoBox = {shown.x * k.x, shown.y * k.y};
    // Everything that must not be in the picture.
    _listHideObjects = {Require<eng::Node>("topBar", what), _poseFrame, Require<eng::Node>("captureBtn", what)};
}

void PhotoShoot::SetUpPhotoShoot(const std::vector<std::string>& dollData) {
    _isClickCapture = false;
    for (int i = 0; i < _poseFrame->ChildCount(); ++i) {
        if (auto* btn = dynamic_cast<PoseBtn*>(_poseFrame->Child(i))) btn->SetBgChosen(false);
    }
    if (!dollData.empty()) _doll->SetDollData(dollData);
    _photoData.clear();
    _fakeFrame->SetWorldPosition(_frame->WorldPosition());
    ShowDownLoadFrame(false, nullptr);
}

void PhotoShoot::ChangePose(int poseIndex) { _doll->ChangeAnimPose(poseIndex); }

void PhotoShoot::CheckPoseBtn(PoseBtn* btn) {
    for (int i = 0; i < _poseFrame->ChildCount(); ++i) {
        auto* other = dynamic_cast<PoseBtn*>(_poseFrame->Child(i));
        if (other && other != btn) other->SetBgChosen(false);
    }
}

void PhotoShoot::OnClickCapture() {
    if (_isClickCapture) return;
    _isClickCapture = true;
    eng::NodeRef<PhotoShoot> self(this);
    auto shoot = [self] {
        auto* studio = self.Get();
        if (!studio) return;
        studio->_flash->SetAlpha(0.f);
        eng::NodeRef<eng::Image> flash(studio->_flash);
        eng::Tweens::Fade(*studio->_flash, 1.f, 0.2f).OnComplete([flash] {
            if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::CAMERA_SHOOT, 1.f);
            if (auto* f = flash.Get()) eng::Tweens::Fade(*f, 0.f, 0.2f);
        });
        studio->StartRoutine(studio->CaptureRoutine());
        if (auto* sfx = SFXManager::Instance()) sfx->Vibrate();
    };
    if (auto* ads = AdsManager::Instance()) ads->ShowInterAds(shoot, false, false);
    else shoot();
}

void PhotoShoot::PictureSize(float canvasW, float canvasH, int& w, int& h) {
    w = static_cast<int>(canvasW);
    h = static_cast<int>(canvasH);
}

eng::Routine PhotoShoot::CaptureRoutine() {
    int width = 0, height = 0;
    auto* gm = GameManager::Instance();
    auto* view = SceneFlow::Current();
    PictureSize(gm ? gm->GetCanvasWidth() : eng::Engine::Current().CanvasSize().x,
                gm ? gm->GetCanvasHeight() : eng::Engine::Current().CanvasSize().y, width, height);
    eng::Node* camera = view ? view->CaptureCamera() : nullptr;
    if (gm && camera) gm->SetCamera(camera);
    if (camera) camera->SetActive(true);
    for (eng::Node* n : _listHideObjects) n->SetActive(false);
    co_await eng::EndOfFrame();

    // The flash is mid-fade; it belongs to the shutter, not to the picture.
    std::vector<eng::Node*> hidden(_listHideObjects.begin(), _listHideObjects.end());
    hidden.push_back(_flash);
    // Ads (banner, overlays) are not part of the player's picture.
    hidden.push_back(&eng::Engine::Current().OverlayRoot());
    eng::RgbImage picture = eng::Engine::Current().Capture(width, height, hidden);
    co_await eng::EndOfFrame();

    std::vector<uint8_t> png = picture.EncodePng();
    if (view) view->SetMainCamera();
    if (camera) camera->SetActive(false);
    co_await eng::Wait(1.f);
    ShowDownLoadFrame(true, &png);
}

void PhotoShoot::ShowDownLoadFrame(bool isShow, const std::vector<uint8_t>* photoData) {
    _downLoadFrame->SetActive(isShow);
    // The studio's bars stay off from the shutter until the photo is put away: under the photo's
    // card they would only peek out from behind it.
    for (eng::Node* n : _listHideObjects) n->SetActive(!isShow);
    if (photoData && !photoData->empty()) {
        _photoData = *photoData;
        SetPicture();
    } else {
        _photoData.clear();
        _dollTexture = {};
    }
    _isClickCapture = false;
}

void PhotoShoot::SetPicture() {
    // Decode the PNG back, so the picture shown and saved is exactly what was encoded.
    _dollTexture = {};
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(_photoData.data(), static_cast<int>(_photoData.size())), 1);
    SDL_Surface* rgb = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (decoded) SDL_FreeSurface(decoded);
    if (!rgb) {
        eng::Log::Warn(std::string("Captured picture could not be decoded: ") + SDL_GetError());
        return;
    }
    _dollTexture.width = rgb->w;
    _dollTexture.height = rgb->h;
    _dollTexture.pixels.resize(static_cast<size_t>(rgb->w) * static_cast<size_t>(rgb->h) * 3);
    for (int y = 0; y < rgb->h; ++y) {
        std::memcpy(_dollTexture.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgb->w) * 3,
                    static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgb->pitch),
                    static_cast<size_t>(rgb->w) * 3);
    }
    eng::Sprite& sprite = PhotoSprite();
    // The renderer caches a texture per sprite: drop the one of the previous picture.
    if (sprite.texture && sprite.textureOwner) SDL_DestroyTexture(sprite.texture);
    if (sprite.surface) SDL_FreeSurface(sprite.surface);
    sprite.texture = nullptr;
    sprite.textureOwner = nullptr;
    sprite.surface = rgb;
    sprite.width = rgb->w;
    sprite.height = rgb->h;
    _photoImg->SetSprite(&sprite);
    _photoImg->SetNativeSize();
    // A tall phone's or a landscape window's picture is scaled down to fit the box.
    const float fit = std::min(_photoBox.x / static_cast<float>(std::max(rgb->w, 1)),
                               _photoBox.y / static_cast<float>(std::max(rgb->h, 1)));
    _photoImg->SetLocalScale({fit, fit, 1.f});
}

bool PhotoShoot::IsDownLoadFrameShown() const { return _downLoadFrame->ActiveSelf(); }

void PhotoShoot::OnClickBackDownLoadBtn() {
    PlayButton();
    ShowDownLoadFrame(false, nullptr);
}

void PhotoShoot::OnClickBack() {
    PlayButton();
    NormalHide();
}

std::string PhotoShoot::CaptureFolder() { return eng::Engine::Current().PersistentDataPath() + "/CaptureImage"; }

bool PhotoShoot::EnsureCaptureFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec) {
        eng::Log::Warn("Cannot create the capture folder: " + ec.message());
        // Only an empty leftover is removed; a folder with content is never deleted.
        std::error_code probe;
        if (fs::is_directory(folder, probe) && fs::is_empty(folder, probe)) fs::remove(folder, probe);
    }
    return fs::is_directory(folder, ec);
}

std::string PhotoShoot::FileName(const std::string& product, const std::tm& local) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    // The middle part is the literal text "{0}".
    return product + "_Capture{0}_" + stamp + ".png";
}

void PhotoShoot::OnClickDownLoad() { DownLoad(true); }

void PhotoShoot::DownLoad(bool askOnLowSpace) {
    const bool folder = EnsureCaptureFolder(CaptureFolder());
    PlayButton();
    if (_photoData.empty() || !folder) {
        Toast(49);
        return;
    }
    const int freeMb = FreeSpaceMb();
    eng::Log::Debug("Available space " + std::to_string(freeMb));
    if (askOnLowSpace && freeMb <= LOW_SPACE_MB) {
        eng::NodeRef<PhotoShoot> self(this);
        // Yes means "try it": the save runs without asking again, and says if it fails.
        if (auto* ui = UIManager::Instance())
            ui->ShowConfirmPopup(
                Localization::GetStr(46),
                [self] {
                    if (auto* s = self.Get()) s->DownLoad(false);
                },
                [self] {
                    if (auto* s = self.Get()) s->StartRoutine(s->DeclineRoutine());
                });
        return;
    }
    SaveImg();
}

eng::Routine PhotoShoot::DeclineRoutine() {
    co_await eng::Wait(1.f);
    ShowDownLoadFrame(false, nullptr);
}

void PhotoShoot::SaveImg() {
    const std::string product = eng::Engine::Current().ProductName();
    const std::time_t now = static_cast<std::time_t>(eng::Time::Get().UtcNow());
    std::tm local{};
    localtime_r(&now, &local);
    if (!SaveToGallery(_dollTexture, AlbumName(product), FileName(product, local))) {
        // The picture stays on the frame, so the player can try again.
        Toast(SAVE_FAILED_TEXT);
        return;
    }
    Toast(48);
    ShowDownLoadFrame(false, nullptr);
}

}  // namespace fw

namespace fw {

int PhotoShoot::FreeSpaceMb() const {
    // On the desktop the "external storage" is the disk that holds the gallery.
    const auto& cfg = eng::Engine::Current().Config();
    const int64_t mb = eng::Device::FreeSpaceMB(cfg.galleryDir.empty() ? cfg.dataDir : cfg.galleryDir);
    return static_cast<int>(std::min<int64_t>(mb, INT32_MAX));
}

bool PhotoShoot::SaveToGallery(const eng::RgbImage& picture, const std::string& album, const std::string& file) {
    return !eng::Gallery(eng::Engine::Current().Config().galleryDir).SaveImage(picture.EncodePng(), album, file).empty();
}

}  // namespace fw
