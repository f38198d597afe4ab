#pragma once
// Readable C++ type names for error messages ("fendrel::IInventory", not "N7fendrel10IInventoryE").
#include <string>
#include <typeinfo>

namespace engine {

std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
