#pragma once
// Camera: a perspective view of the scene from its object's transform (looking along its forward,
// +z), drawn into the screen or into a RenderTexture. Every active and enabled camera draws each
// frame: those with a target texture first, then the screen's, each group by ascending depth.
// The projection functions work whether or not the camera is enabled.
//
// Screen points are pixels of the camera's target with the origin at the bottom-left; their z is
// the distance in front of the camera along its forward axis. Viewport points are the same in
// 0..1 of the camera's rect.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <memory>

namespace engine {

class RenderTexture;
class RenderSystem;

class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* Main();

    // Vertical field of view in degrees, kept within (0, 179].
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance);

    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    // Bit n shows layer n.
    uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }

    // The part of the target it draws into, in 0..1 (the whole target by default).
    const Rect& ViewportRect() const { return _rect; }
    void SetViewportRect(const Rect& rect) { _rect = rect; }
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // From the near plane through the pixel.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    // Everything a pass needs, for the camera's current pose and target.
    CameraView BuildView() const;
    uint32_t RegistrationOrder() const { return _order; }

private:
    friend class RenderSystem;
    void OnEnable() override;
    void OnDisable() override;
    void TargetSize(int& width, int& height) const;
    Vector3 ViewToScreen(Vector3 viewPoint, const Rect& rect) const;
    Vector3 ScreenToView(Vector3 screen, const Rect& rect) const;

    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _background{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t _cullingMask = 0xFFFFFFFFu;
    float _depth = 0.0f;
    std::shared_ptr<RenderTexture> _target;
    Rect _rect{0, 0, 1, 1};
    RenderSystem* _system = nullptr;
    uint32_t _order = 0;
};

}  // namespace engine
