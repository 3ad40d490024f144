/*
 * Builds a GameSettings object from its JSON document. Default registers Read as the loader and
 * asks the engine's resources for the asset; Read then walks the sections, overwriting a member's
 * default only when a usable value is found. Problems are reported through the AssetReader with
 * the path of the field, and reading goes on, so one pass can report several. Read itself still
 * returns an object after a failure, which means that rejecting a malformed document depends on
 * the failures held by the reader.
 */
#include "monetization/GameSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/storage/Resources.h"

namespace Korvo::Strakka {
namespace {

using engine::AssetReader;
using nlohmann::json;

void ReadProvider(const json& object, const std::string& path, AppLovinSetting& s,
                  AssetReader& reader) {
    // The condition tests whether a value was read, not whether it is non-zero: a priority of 0 is
    // stored, and it excludes the provider from the draw.
    if (auto v = reader.Float(object, path, "interstitialPriority")) s.interstitialPriority = *v;
    if (auto v = reader.Float(object, path, "rewardedPriority")) s.rewardedPriority = *v;
    // The priorities are weights in a draw, where infinity or NaN would give no usable share. One
    // check covers both, so the failure names the section and not the single field.
    if (!std::isfinite(s.interstitialPriority) || !std::isfinite(s.rewardedPriority))
        reader.Fail(path, "priorities must be finite numbers");
    if (const json* d = reader.Find(object, path, "debug")) {
        if (d->is_boolean())
            s.debug = d->get<bool>();
        else
            reader.Fail(AssetReader::Member(path, "debug"), "expected true or false");
    }
    // Unlike debug above, a value of another type here is passed over without a failure and the
    // default stays.
    if (const json* e = reader.Find(object, path, "enable"); e && e->is_boolean())
        s.enable = e->get<bool>();
    if (const json* t = reader.Find(object, path, "testMode"); t && t->is_boolean())
        s.testMode = t->get<bool>();
    if (auto v = reader.String(object, path, "key")) s.key = *v;
    if (auto v = reader.String(object, path, "bannerId")) s.bannerId = *v;
    if (auto v = reader.String(object, path, "interstitialId")) s.interstitialId = *v;
    if (auto v = reader.String(object, path, "rewardedId")) s.rewardedId = *v;
    if (auto v = reader.String(object, path, "appOpenId")) s.appOpenId = *v;
}

// An optional string member of an optional section.
void OptionalString(const json* section, const std::string& path, const char* key, std::string& out,
                    AssetReader& reader, bool mayBeEmpty = false) {
    if (section == nullptr) return;
    const json* v = reader.Find(*section, path, key);
    if (v == nullptr) return;
    // The type is tested first because get<std::string>() throws on a value that is not a string.
    if (!v->is_string() || (!mayBeEmpty && v->get<std::string>().empty())) {
        reader.Fail(AssetReader::Member(path, key),
                    mayBeEmpty ? "expected a string" : "expected a non-empty string");
        return;
    }
    out = v->get<std::string>();
}

// Both limits are allowed. A connectTimeout of 0.05 is reported and leaves the default of 5
// seconds in place, as does a value that is not a number.
void OptionalSeconds(const json* section, const std::string& path, const char* key, double& out,
                     AssetReader& reader) {
    if (section == nullptr) return;
    const json* v = reader.Find(*section, path, key);
    if (v == nullptr) return;
    if (!v->is_number() || v->get<double>() < 0.1 || v->get<double>() > 300.0) {
        reader.Fail(AssetReader::Member(path, key), "expected seconds from 0.1 to 300");
        return;
    }
    out = v->get<double>();
}

}  // namespace

void GameSettings::RegisterLoader() {
    engine::Resources::RegisterLoader<GameSettings>("GameSettings", Read);
}

const GameSettings* GameSettings::Default() {
    // Registering first lets the load below find Read even if nobody called RegisterLoader
    // earlier.
    RegisterLoader();
    return engine::Resources::Load<GameSettings>(DEFAULT_NAME);
}

std::unique_ptr<GameSettings> GameSettings::Read(const json& document, AssetReader& reader) {
    auto s = std::make_unique<GameSettings>();
    if (auto v = reader.String(document, "", IOS_APP_ID)) s->_iosAppId = *v;

    if (const json* daily = reader.Object(document, "", DAILY_REWARD_SETTING)) {
        const std::string path = DAILY_REWARD_SETTING;
        if (auto v = reader.Bool(*daily, path, "enable")) s->_dailyRewardSetting.enable = *v;
        if (const json* rewards = reader.Array(*daily, path, "rewards")) {
            for (std::size_t i = 0; i < rewards->size(); ++i) {
                // A bad element is reported and skipped, so later ones move down: [10, "x", 30]
                // reports element 1 and leaves {10, 30}.
                if (!(*rewards)[i].is_number_integer())
                    reader.Fail(AssetReader::Element(AssetReader::Member(path, "rewards"), i),
                                "expected a whole number");
                else
                    s->_dailyRewardSetting.rewards.push_back((*rewards)[i].get<int>());
            }
        }
    }

    if (const json* ads = reader.Object(document, "", ADS_SETTINGS)) {
        const std::string path = ADS_SETTINGS;
        // Only an array of exactly two whole numbers is taken: [3, 5] gives {3, 5}, while [3, 5,
        // 7] leaves {0, 0} without a failure. The order of the two is not checked, so a user of
        // the pair can't rely on the first being the smaller.
        if (const json* pair = reader.Find(*ads, path, "minAndMaxGameOversBetweenInterstitialAds");
            pair && pair->is_array() && pair->size() == 2 && (*pair)[0].is_number_integer() &&
            (*pair)[1].is_number_integer()) {
            s->_adsSettings.minAndMaxGameOversBetweenInterstitialAds = {(*pair)[0].get<int>(),
                                                                        (*pair)[1].get<int>()};
        }
        for (const char* key : {"iosAppLovinSetting", "androidAppLovinSetting"}) {
            const std::string at = AssetReader::Member(path, key);
            if (const json* p = reader.Object(*ads, path, key)) {
                // The first letter of the key picks the target: 'i' for the iOS record, anything
                // else for the Android one. A further key in the list would need a better test.
                ReadProvider(*p, at,
                             key[0] == 'i' ? s->_adsSettings.iosAppLovinSetting
                                           : s->_adsSettings.androidAppLovinSetting,
                             reader);
            }
        }
    }

    if (const json* consent = reader.Object(document, "", CONSENT_SETTING)) {
        const std::string path = CONSENT_SETTING;
        if (auto v = reader.Bool(*consent, path, "enable")) s->_consentSetting.enable = *v;
        if (auto v = reader.Bool(*consent, path, "privatePolicy"))
            s->_consentSetting.privatePolicy = *v;
        if (auto v = reader.String(*consent, path, "privatePolicyUrl"))
            s->_consentSetting.privatePolicyUrl = *v;
    }

    // The outside services' sections are optional: each setting has this game's default.
    const json* store = reader.Find(document, "", "store");
    OptionalString(store, "store", "androidPackage", s->androidPackage, reader);
    const json* messaging = reader.Find(document, "", "messaging");
    OptionalString(messaging, "messaging", "topic", s->messagingTopic, reader);
    OptionalString(messaging, "messaging", "permission", s->notificationPermission, reader);
    if (messaging) {
        // Checked after the read, so an absent permission passes with its default "ask". A wrong
        // word is reported but stays in the member.
        const std::string& p = s->notificationPermission;
        if (p != "ask" && p != "granted" && p != "denied" && p != "never")
            reader.Fail("messaging.permission", "expected ask, granted, denied or never");
    }
    const json* remote = reader.Find(document, "", "remoteConfig");
    // The final true lets the address be empty, since an empty one has a meaning of its own: it
    // selects the shipped configuration.
    OptionalString(remote, "remoteConfig", "url", s->remoteConfigUrl, reader, true);
    OptionalSeconds(remote, "remoteConfig", "connectTimeout", s->remoteConnectTimeout, reader);
    OptionalSeconds(remote, "remoteConfig", "totalTimeout", s->remoteTotalTimeout, reader);
    OptionalString(remote, "remoteConfig", "dependencyStatus", s->remoteDependencyStatus, reader);
    const json* share = reader.Find(document, "", "share");
    OptionalString(share, "share", "screenshotName", s->shareScreenshotName, reader);
    OptionalString(share, "share", "subject", s->shareSubject, reader);
    OptionalString(share, "share", "message", s->shareMessage, reader);
    OptionalString(share, "share", "link", s->shareLink, reader, true);
    OptionalString(share, "share", "chooserTitle", s->shareChooserTitle, reader);
    OptionalString(share, "share", "fileProviderAuthority", s->fileProviderAuthority, reader);
    // The names "." and ".." contain no separator but stand for directories, so they need their
    // own tests. For example, "shots/best.png" fails on the slash.
    if (s->shareScreenshotName.find_first_of("/\\") != std::string::npos ||
        s->shareScreenshotName == "." || s->shareScreenshotName == "..")
        reader.Fail("share.screenshotName", "must be a plain file name");
    if (const json* ads = reader.Find(document, "", "ads")) {
        if (!ads->is_object())
            reader.Fail("ads", "expected an object");
        else
            s->adsNetworkJson = ads->dump();
    }
    return s;
}

}  // namespace Korvo::Strakka
