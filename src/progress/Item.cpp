/*
 * Unlocks an item through rewarded ads and then selects it, reading both states from the
 * preference store at each call. Because a reward only raises the count, the item needs another
 * SelectItem call to be put to use.
 */
#include "progress/Item.h"

#include "framework/AudioManager.h"
#include "monetization/AdsManager.h"
#include "progress/PrefManager.h"

namespace Korvo::Strakka {

int Item::ItemData() const {
    return PrefManager::GetCount(keyName, 0);
}

void Item::SetItemData(int value) {
    PrefManager::SetInt(keyName, value);
}

bool Item::HadItem() const {
    return ItemData() >= ads;
}

bool Item::IsSelected(std::string_view key) const {
    // With nothing stored, the item with id 0 counts as selected.
    return PrefManager::GetInt(key, 0) == id;
}

void Item::SelectItem(const std::string& key, std::function<void()> completed) const {
    if (ItemData() < ads) {
        // The count is read again when the reward arrives: other rewards may have landed since.
        AdsManager::ShowReward("BuyItem_" + keyName, [keyName = keyName, ads = ads,
                                                      completed = std::move(completed)](bool) {
            const int watched = PrefManager::GetCount(keyName, 0) + 1;
            PrefManager::SetInt(keyName, watched);
            // Equality plays the sound once: with `ads` 3, the third reward plays it and a late
            // fourth does not.
            if (watched == ads) Korvo::AudioManager::PlaySound("Unlock");
            if (completed) completed();
        });
        return;
    }
    PrefManager::SetInt(key, id);
    if (completed) completed();
}

}  // namespace Korvo::Strakka
