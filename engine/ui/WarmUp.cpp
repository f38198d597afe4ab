/*
 * Walks an object and its descendants depth first, reserving behaviour lists and building meshes.
 */
#include "engine/ui/WarmUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

void WarmUp(GameObject& root) {
    // An object without a RectTransform skips only the reservation; its components and children
    // are still visited.
    if (auto* rect = dynamic_cast<RectTransform*>(&root.GetTransform())) {
        size_t behaviours = 0;
        for (const auto& component : root.Components()) {
            behaviours += dynamic_cast<const UiBehaviour*>(component.get()) != nullptr ? 1 : 0;
        }
        // Counted beforehand so that one reservation covers them all.
        rect->ReserveBehaviours(behaviours);
    }
    for (const auto& component : root.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get());
            graphic != nullptr && graphic->IsAlive()) {
            // Called for its side effect of building the mesh; the result is not needed.
            graphic->Mesh();
        }
    }
    const Transform& transform = root.GetTransform();
    for (size_t i = 0, n = transform.ChildCount(); i < n; ++i) {
        WarmUp(transform.GetChild(i).GetGameObject());
    }
}

}  // namespace engine::ui
