#include "progress/ShopItemScriptObject.h"

#include <string_view>

#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"

namespace Korvo::Strakka {
namespace {

template <class T>
const T* Selected(const std::vector<T>& items, std::string_view key) {
    if (items.empty()) return nullptr;
    const int index = PrefManager::GetInt(key, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return &items.front();
    return &items[static_cast<std::size_t>(index)];
}

}  // namespace

const Korvo::Strakka::Pen* ShopItemScriptObject::Pen() const {
    return Selected(Pens, PrefKeys::Pen);
}

const Korvo::Strakka::Line* ShopItemScriptObject::Line() const {
    return Selected(Lines, PrefKeys::Line);
}

const Korvo::Strakka::Theme* ShopItemScriptObject::Theme() const {
    return Selected(Themes, PrefKeys::Theme);
}

}  // namespace Korvo::Strakka
