#include "progress/ShopItemScriptObject.h"

#include <string_view>

#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"

namespace Korvo::Strakka {
namespace {

template <class T>
const T* Selected(const std::vector<T>& items, std::string_view key, SelectionCache& cache) {
    if (items.empty()) return nullptr;
    // Asked every frame by the board's points and the themed texts: the stored choice is read
    // again only when a preference changed (or the list did).
    const std::uint64_t revision = PrefManager::Revision();
    if (cache.revision == revision && cache.items == items.data() && cache.size == items.size())
        return static_cast<const T*>(cache.item);
    const int index = PrefManager::GetInt(key, 0);
    const T* item = index < 0 || static_cast<std::size_t>(index) >= items.size()
                        ? &items.front()
                        : &items[static_cast<std::size_t>(index)];
    cache = {revision, items.data(), items.size(), item};
    return item;
}

}  // namespace

const Korvo::Strakka::Pen* ShopItemScriptObject::Pen() const {
    return Selected(Pens, PrefKeys::Pen, _penCache);
}

const Korvo::Strakka::Line* ShopItemScriptObject::Line() const {
    return Selected(Lines, PrefKeys::Line, _lineCache);
}

const Korvo::Strakka::Theme* ShopItemScriptObject::Theme() const {
    return Selected(Themes, PrefKeys::Theme, _themeCache);
}

}  // namespace Korvo::Strakka
