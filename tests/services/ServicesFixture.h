// The ad, analytics and attribution services over a headless engine, without a scene: the game
// types are registered and the game manager (which creates the three managers) is made directly.
// Write ads.json / remote_config.json with the knobs before Boot().
#pragma once
#include <chrono>
#include <fstream>
#include <thread>

#include "core/UserData.h"
#include "platform/ads/MediationSdk.h"
#include "services/AdsManager.h"
#include "services/FirebaseData.h"
#include "services/FirebaseManager.h"
#include "services/IronSourceManager.h"
#include "support/GameFixture.h"
#include "ui/GameManager.h"

namespace servicestest {

class ServicesTest : public fwtest::GameFixture {
protected:
    ServicesTest() {
        bootOnSetUp = false;
        loadScene = false;
    }
    void SetUp() override {
        fwtest::GameFixture::SetUp();
    }
    // ads.json written before boot; "" writes none.
    std::string adsJson = R"({"load_seconds": 0.5})";
    std::string remoteJson;

    void Start() {
        if (!adsJson.empty()) WriteData("ads.json", adsJson);
        if (!remoteJson.empty()) WriteData("remote_config.json", remoteJson);
        Boot();
        gm = fw::GameManager::Instance();
        ads = fw::AdsManager::Instance();
        iron = fw::IronSourceManager::Instance();
        fire = fw::FirebaseManager::Instance();
        ASSERT_TRUE(gm && ads && iron && fire);
        Engine().Step();   // Start() of each: loading and the dependency check begin
    }
    void WriteData(const std::string& name, const std::string& text) { std::ofstream(DataDir() + "/" + name) << text; }

    // Steps frames until pred holds, within a real-time limit (the analytics worker runs in real time).
    bool StepUntil(const std::function<bool()>& pred, double realSeconds = 5.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Engine().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool WaitReady() { return StepUntil([this] { return fire->IsReady(); }); }

    // The lines of events.jsonl, as "service:name".
    std::vector<std::string> Events(const std::string& service = "") {
        std::vector<std::string> out;
        std::ifstream in(DataDir() + "/events.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line);
            if (service.empty() || j["service"] == service) out.push_back(j["service"].get<std::string>() + ":" + j["name"].get<std::string>());
        }
        return out;
    }
    std::vector<nlohmann::json> EventObjects() {
        std::vector<nlohmann::json> out;
        std::ifstream in(DataDir() + "/events.jsonl");
        std::string line;
        while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    int CountEvent(const std::string& serviceName) {
        int n = 0;
        for (auto& e : Events())
            if (e == serviceName) ++n;
        return n;
    }
    bool AdOnScreen() { return iron->Sdk()->ShowingAd(); }
    bool InterReady() { return iron->Sdk()->IsInterstitialReady(); }
    // Closes the ad on screen through its close button, like a finger.
    bool TapClose() { return Tap("AdOverlay.OnClickClose"); }

    fw::GameManager* gm = nullptr;
    fw::AdsManager* ads = nullptr;
    fw::IronSourceManager* iron = nullptr;
    fw::FirebaseManager* fire = nullptr;
};

}  // namespace servicestest
