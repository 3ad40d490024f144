/*
 * Opens the platform's store page on a click and keeps the "Rated" flag in the preferences, so it
 * can be read without a button instance.
 */
#include "monetization/RatingButton.h"

#include "engine/core/Application.h"
#include "engine/platform/UrlOpener.h"
#include "monetization/GameSettings.h"
#include "progress/PrefManager.h"

bool RatingButton::Rated() {
    return PrefManager::GetBool("Rated", false);
}
void RatingButton::SetRated(bool value) {
    PrefManager::SetBool("Rated", value);
}

void RatingButton::OpenUrl() {
    const Korvo::Strakka::GameSettings* settings = Korvo::Strakka::GameSettings::Default();
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        // Without default settings the built-in package name is used.
        const std::string package = settings ? settings->androidPackage : "com.korvo.strakka";
        engine::UrlOpener::Open("market://details?id=" + package);
    } else {
        engine::UrlOpener::Open("https://apps.apple.com/app/id" +
                                (settings ? settings->IosAppId() : std::string()));
    }
    // Set as soon as the page is requested; whether a rating was left is not known here.
    SetRated(true);
}

void RatingButton::OnPointerClick(const engine::PointerEventData&) {
    OpenUrl();
}
