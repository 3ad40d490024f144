#include "progress/Item.h"

#include "progress/PrefManager.h"

namespace Korvo::Strakka {

int Item::ItemData() const {
    return PrefManager::GetInt(keyName, 0);
}

void Item::SetItemData(int value) {
    PrefManager::SetInt(keyName, value);
}

bool Item::HadItem() const {
    return ItemData() >= ads;
}

bool Item::IsSelected(std::string_view key) const {
    return PrefManager::GetInt(key, 0) == id;
}

}  // namespace Korvo::Strakka
