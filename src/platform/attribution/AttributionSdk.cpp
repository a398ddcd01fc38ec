/*
 * Turns attribution events and ad revenue into entries of the shared event log. Both kinds of call
 * build an ordered JSON object and pass it to EventLog::Append, differing in service name and
 * fields; the host and the started flag are only kept in memory.
 */
#include "platform/attribution/AttributionSdk.h"

#include "platform/analytics/EventLog.h"
#include "platform/engine/Log.h"

namespace sdk {

const char* MediationNetworkName(MediationNetwork n) {
    switch (n) {
        case MediationNetwork::IronSource: return "ironsource";
        case MediationNetwork::ApplovinMax: return "applovinmax";
        case MediationNetwork::GoogleAdMob: return "googleadmob";
        case MediationNetwork::Custom: return "custom";
    }
    return "custom";
}

AttributionSdk::AttributionSdk(const std::string& dataDir) : log_(EventLog::Open(dataDir)) {}
AttributionSdk::~AttributionSdk() = default;

void AttributionSdk::SetHost(const std::string& prefix, const std::string& host) {
    // An empty prefix adds no dot: "a" and "b" give "a.b", while "" and "b" give "b".
    host_ = prefix.empty() ? host : prefix + "." + host;
}

void AttributionSdk::StartAdRevenue() { adRevenueStarted_ = true; }

void AttributionSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values) params[k] = v;
    log_->Append("attribution", name, params);
}

void AttributionSdk::LogAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediation, double revenue,
                                  const std::string& currency, const std::map<std::string, std::string>& extra) {
    // Only a warning: the revenue is still written to the log.
    if (!adRevenueStarted_) eng::Log::Warn("attribution: ad revenue logged before the ad-revenue module started");
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    params["monetization_network"] = monetizationNetwork;
    params["mediation_network"] = MediationNetworkName(mediation);
    params["revenue"] = revenue;
    params["currency"] = currency;
    // Copied last, so an extra entry named "currency" replaces the argument's value. Extras arrive
    // in key order because the map is sorted.
    for (const auto& [k, v] : extra) params[k] = v;
    log_->Append("ad_revenue", monetizationNetwork, params);
}

}  // namespace sdk
