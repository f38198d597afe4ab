#pragma once
// The large render of a 3D model in a 2D view: the finger spins it about the up axis, it coasts to
// a stop, then swings back to the rotation it had when shown. The stage's camera draws only while
// this display shows its picture, so a closed view costs no render pass.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

#include <memory>

namespace fendrel {

class CameraObjectRenderer;

class ObjectRenderDisplay final : public engine::Component,
                                  public engine::ui::IDragHandler,
                                  public engine::ui::IEndDragHandler {
public:
    // Pointer movement per drag event is clamped to this many pixels either way.
    static constexpr float MaxDragDelta = 50.0f;
    // How fast the model swings back once it has stopped, in degrees per second of real time.
    static constexpr float ReturnDegreesPerSecond = 180.0f;

    struct Parts {
        engine::Ref<engine::ui::RawImage> rawImage{};
        float rotationSpeed = 30.0f;
        float returnSpeed = 10.0f;
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    // Shows the stage's picture and takes its model; the camera, when given, draws only while shown.
    void SetRawImage(std::shared_ptr<engine::Texture> texture, engine::GameObject* renderObject,
                     CameraObjectRenderer* stageCamera = nullptr);

    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

    float CurrentSpeed() const { return _currentSpeed; }
    float DragDelta() const { return _dragDelta; }
    bool IsDragging() const { return _isDrag; }

private:
    void OnEnable() override { UpdateStageCamera(true); }
    void Update() override;
    void OnDisable() override { SetStageCameraOn(false); }
    void OnDestroy() override { SetStageCameraOn(false); }
    void UpdateStageCamera(bool displayActive);
    void SetStageCameraOn(bool on);

    Parts _parts;
    engine::Ref<engine::GameObject> _renderObject;
    engine::Ref<CameraObjectRenderer> _stageCamera;
    engine::Quaternion _originRotation = engine::Quaternion::Identity();
    bool _isDrag = false;
    float _dragDelta = 0.0f;
    float _currentSpeed = 0.0f;
};

}  // namespace fendrel
