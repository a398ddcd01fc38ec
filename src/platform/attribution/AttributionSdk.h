// Stand-in for the attribution service's SDK: send an event with a string map, the host setting,
// the ad-revenue module and ad-revenue logging. Every call that carries an event is written to
// events.jsonl: send-event as service "attribution", ad revenue as service "ad_revenue".
//   sdk::AttributionSdk af(dataDir);
//   af.SetHost("", "appsflyersdk.com");  af.StartAdRevenue();
//   af.SendEvent("af_inters_displayed", {});
#pragma once
#include <map>
#include <memory>
#include <string>

namespace sdk {

class EventLog;

// The mediation services the ad-revenue module knows; the game names its own.
enum class MediationNetwork { IronSource, ApplovinMax, GoogleAdMob, Custom };
const char* MediationNetworkName(MediationNetwork n);

class AttributionSdk {
public:
    explicit AttributionSdk(const std::string& dataDir);
    ~AttributionSdk();
    void SetHost(const std::string& prefix, const std::string& host);
    void StartAdRevenue();
    bool AdRevenueStarted() const { return adRevenueStarted_; }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);
    void LogAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediation, double revenue,
                      const std::string& currency, const std::map<std::string, std::string>& extra);
    const std::string& Host() const { return host_; }

private:
    std::shared_ptr<EventLog> log_;
    std::string host_;
    bool adRevenueStarted_ = false;
};

}  // namespace sdk
