#pragma once
// The presence test for interface pointers that may name an engine object: a destroyed component
// counts as absent, just as no pointer does. A raw pointer can only be tested while the object's
// memory exists (until the end of the frame it was destroyed in); holders that keep an interface
// across frames keep a Ref<T>, whose test stays valid after the memory is gone.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <type_traits>

namespace fendrel {

class ObjectUtilities {
public:
    template <class T>
    static bool IsInterfaceNull(const T* interfaceObject) {
        if (interfaceObject == nullptr) {
            return true;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            if (const auto* object = dynamic_cast<const engine::Object*>(interfaceObject)) {
                return !object->IsAlive();
            }
        }
        return false;
    }
    template <class T>
    static bool IsInterfaceNull(const engine::Ref<T>& interfaceObject) {
        return !interfaceObject;
    }
};

}  // namespace fendrel
