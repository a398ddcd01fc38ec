// FirebaseManager: the game's door to analytics and remote configuration. Buffers every event
// logged before the service is ready and sends the buffer in order once it is (right after
// "init_firebase_successfully"), logs the play-time milestones (time with the app in front) and
// ad impressions, and fetches the remote settings into FirebaseData. The dependency check reports on a worker thread; the
// switch to ready happens on the main thread, so the buffers are only touched there.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/ads/MediationSdk.h"

namespace sdk { class AnalyticsSdk; }

namespace fw {

class FirebaseManager : public Singleton<FirebaseManager> {
public:
    explicit FirebaseManager(std::string name = "FirebaseManager");
    ~FirebaseManager() override;
    const char* TypeName() const override { return "FirebaseManager"; }
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void LogEvent(const std::string& log);
    void LogEvent(const sdk::ImpressionData& impressionData);
    void FetchRemoteData();

    bool IsReady() const { return _isReady; }
    sdk::AnalyticsSdk* Sdk() const { return _sdk.get(); }
    const std::vector<std::string>& PendingEvents() const { return _listTempEventFirebase; }
    const std::vector<sdk::ImpressionData>& PendingImpressions() const { return _listTempImpressionData; }

    static constexpr int SESSION_MINUTES[6] = {2, 5, 10, 15, 20, 30};

private:
    void InitializeFirebase();
    void LogImpression(const sdk::ImpressionData& data);
    void OnFetchComplete();
    void GetRemoteConfig();
    void StoreRemoteConfig();

    std::unique_ptr<sdk::AnalyticsSdk> _sdk;
    const void* app = nullptr;
    bool _isReady = false;
    std::vector<std::string> _listTempEventFirebase;
    std::vector<sdk::ImpressionData> _listTempImpressionData;
    // Play-time milestones: game seconds with the app in front, and the next one due.
    double _playSeconds = 0;
    size_t _nextMilestone = 0;
    bool _inBackground = false;
    int _focusListener = 0;
};

}  // namespace fw
