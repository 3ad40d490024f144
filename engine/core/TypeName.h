#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// The full name of a type as the game prints it: namespaces joined by dots
// ("Korvo.Strakka.SharedUIManager", "ResourceManager").
std::string DisplayTypeName(const std::type_info& type);

template <class T>
const std::string& DisplayTypeNameOf() {
    static const std::string name = DisplayTypeName(typeid(T));
    return name;
}

}  // namespace engine
