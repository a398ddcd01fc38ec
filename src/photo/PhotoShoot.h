// PhotoShoot: the full-screen photo studio. Poses the doll, captures the canvas into an 8-bit
// RGB PNG after an interstitial (flash, camera sound, vibration), shows it in the download frame
// and saves it to the gallery album "<product> Captures". Layout: Popups/PhotoShoot.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "ui/Popup.h"

namespace eng { class Image; struct Sprite; }

namespace fw {

class DollController;
class PoseBtn;

class PhotoShoot : public Popup {
public:
    explicit PhotoShoot(std::string name = "PhotoShoot");
    const char* TypeName() const override { return "PhotoShoot"; }
    void Awake() override;

    void SetUpPhotoShoot(const std::vector<std::string>& dollData);
    void OnClickCapture();
    void OnClickDownLoad();
    void OnClickBackDownLoadBtn();
    void OnClickBack();
    void ChangePose(int poseIndex);
    void CheckPoseBtn(PoseBtn* btn);
    void ShowDownLoadFrame(bool isShow, const std::vector<uint8_t>* photoData);

    // Picture size for a canvas size: each side truncated to an integer.
    static void PictureSize(float canvasW, float canvasH, int& w, int& h);
    // Gallery file name: "<product>_Capture{0}_yyyy-MM-dd_HH-mm-ss.png" for a local time.
    static std::string FileName(const std::string& product, const std::tm& local);
    static std::string AlbumName(const std::string& product) { return product + " Captures"; }
    // Below or at this many free megabytes the save asks first.
    static constexpr int LOW_SPACE_MB = 50;
    static constexpr int SAVE_FAILED_TEXT = 50;   // the gallery refused the picture

    const std::vector<uint8_t>& PhotoData() const { return _photoData; }
    const eng::RgbImage& DollTexture() const { return _dollTexture; }
    bool IsClickCapture() const { return _isClickCapture; }
    bool IsDownLoadFrameShown() const;
    DollController* Doll() const { return _doll; }
    eng::Node* PoseFrame() const { return _poseFrame; }
    // The capture folder: "<data folder>/CaptureImage".
    static std::string CaptureFolder();
    // Makes sure the capture folder exists; true when it does afterwards.
    static bool EnsureCaptureFolder(const std::string& folder);

private:
    eng::Routine CaptureRoutine();
    void DownLoad(bool askOnLowSpace);
    eng::Routine DeclineRoutine();
    void SaveImg();
    void SetPicture();
    int FreeSpaceMb() const;
    bool SaveToGallery(const eng::RgbImage& picture, const std::string& album, const std::string& file);

    DollController* _doll = nullptr;
    eng::Node* _poseFrame = nullptr;
    eng::Image* _flash = nullptr;
    eng::Node* _frame = nullptr;
    eng::Node* _fakeFrame = nullptr;
    std::vector<eng::Node*> _listHideObjects;
    eng::Node* _downLoadFrame = nullptr;
    eng::Image* _photoImg = nullptr;
    eng::Vec2 _photoBox{};   // where the taken picture is shown, in the download frame's units

    eng::RgbImage _dollTexture;
    std::vector<uint8_t> _photoData;
    bool _isClickCapture = false;
};

}  // namespace fw
