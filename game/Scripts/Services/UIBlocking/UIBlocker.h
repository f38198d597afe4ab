#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Services/UIBlocking/IUIBlocker.h"

#include <cstdint>

namespace fendrel {

// Blocks UI input with a full-screen image that catches every touch while its object is active.
class UIBlocker final : public engine::Component, public IUIBlocker {
public:
    // Scene data: the full-screen image that catches the touches (a raycast target).
    void SetBlockImage(engine::ui::Graphic* blockImage) { _blockImage = blockImage; }

    void Block() override;
    void Unblock() override;
    void UnblockCompletely() override;

    int32_t BlockState() const { return _blockState; }
    bool IsBlocking() const;

private:
    void Awake() override;
    void SetBlockImageActive(bool active);

    engine::Ref<engine::ui::Graphic> _blockImage;
    int32_t _blockState = 0;
};

}  // namespace fendrel
