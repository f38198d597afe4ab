/*
 * Turns the object's pose and the lens settings into matrices, rays and pixel coordinates, and
 * keeps the camera registered with the render system while it is enabled. Screen and viewport
 * conversions share one pair of view-space functions and differ only in the rect they pass.
 * Matrices and rects are worked out on each call from the current transform, target and settings,
 * so there is no cached copy to refresh after a change.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
uint32_t g_nextCameraOrder = 1;
}  // namespace

Camera* Camera::Main() {
    return RenderSystem::Current().MainCamera();
}

void Camera::SetFieldOfView(float degrees) {
    // Only NaN differs from itself. It would spread through the projection, so the previous angle
    // is kept.
    if (!(degrees == degrees)) {
        return;
    }
    // Both bounds keep the tangent of the half angle finite and above zero; the conversions below
    // divide by it and by its reciprocal.
    _fieldOfView = Mathf::Clamp(degrees, 1e-4f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    _near = Mathf::Max(distance, 1e-4f);
}

void Camera::SetFarClipPlane(float distance) {
    // The floor uses the near plane as it stands at this call, so a caller changing both sets near
    // first.
    _far = Mathf::Max(distance, _near + 1e-3f);
}

void Camera::TargetSize(int& width, int& height) const {
    if (_target) {
        width = _target->Width();
        height = _target->Height();
        return;
    }
    const RenderSystem& rs = RenderSystem::Current();
    width = rs.ScreenWidth();
    height = rs.ScreenHeight();
}

// Clamps the edges rather than the size, so a rect hanging over the target is cut: x 0.5 with
// width 1 on a 1920-pixel target gives 960 to 1920. Taking the larger edge last keeps the size
// from going negative.
Rect Camera::PixelRect() const {
    int w = 0, h = 0;
    TargetSize(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float x0 = Mathf::Clamp01(_rect.x), y0 = Mathf::Clamp01(_rect.y);
    const float x1 = Mathf::Clamp01(_rect.XMax()), y1 = Mathf::Clamp01(_rect.YMax());
    return Rect::MinMax(x0 * fw, y0 * fh, Mathf::Max(x0, x1) * fw, Mathf::Max(y0, y1) * fh);
}

int Camera::PixelWidth() const {
    return static_cast<int>(PixelRect().width);
}
int Camera::PixelHeight() const {
    return static_cast<int>(PixelRect().height);
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    // An empty rect counts as square, which avoids dividing by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale on purpose: scaling the object must not stretch the view or alter depths.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // The inverse of a rotation and translation, without a general inverse.
    const Transform& t = GetTransform();
    const Quaternion inv = Quaternion::Inverse(t.Rotation());
    // Solving world = R * view + p for view gives inv(R) * world + inv(R) * -p, which is this
    // rotation and translation.
    return Matrix4x4::TRS(inv * -t.Position(), inv, Vector3::One());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(_fieldOfView, Aspect(), _near, _far);
}

// View space: x right, y up, z forward (the camera's own left-handed space). Normalised device
// coordinates map onto `rect`; the projection's aspect is the camera's.
Vector3 Camera::ViewToScreen(Vector3 v, const Rect& rect) const {
    const float f = 1.0f / Mathf::Tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float aspect = Aspect();
    // Points on the camera plane have no projection; keep them finite.
    const float w = Mathf::Abs(v.z) < 1e-7f ? (v.z < 0.0f ? -1e-7f : 1e-7f) : v.z;
    // With a 90 degree field of view f is 1, so at aspect 1 the view point (1, 0, 2) gives nx 0.5,
    // which is x 75 in a rect 100 wide. The returned z is the unadjusted depth, so a negative z
    // tells the caller that the point lies behind the camera.
    const float nx = v.x * f / aspect / w;
    const float ny = v.y * f / w;
    return {rect.x + (nx + 1.0f) * 0.5f * rect.width, rect.y + (ny + 1.0f) * 0.5f * rect.height, v.z};
}

// Undoes ViewToScreen by multiplying the depth back in: x 75 at depth 2 in that example returns to
// view x 1. Depth 0 gives the camera's own position for any pixel, and a rect without size counts
// as its centre.
Vector3 Camera::ScreenToView(Vector3 s, const Rect& rect) const {
    const float f = 1.0f / Mathf::Tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float aspect = Aspect();
    const float nx = rect.width > 0.0f ? (s.x - rect.x) / rect.width * 2.0f - 1.0f : 0.0f;
    const float ny = rect.height > 0.0f ? (s.y - rect.y) / rect.height * 2.0f - 1.0f : 0.0f;
    return {nx * s.z * aspect / f, ny * s.z / f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewToScreen(WorldToCameraMatrix().MultiplyPoint3x4(world), PixelRect());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return CameraToWorldMatrix().MultiplyPoint3x4(ScreenToView(screen, PixelRect()));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ViewToScreen(WorldToCameraMatrix().MultiplyPoint3x4(world), Rect(0, 0, 1, 1));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return CameraToWorldMatrix().MultiplyPoint3x4(ScreenToView(viewport, Rect(0, 0, 1, 1)));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Rect rect = PixelRect();
    const Vector3 nearView = ScreenToView({screen.x, screen.y, _near}, rect);
    const Matrix4x4 toWorld = CameraToWorldMatrix();
    // The camera sits at the view-space origin, so the near-plane point is also the direction from
    // the camera through the pixel. MultiplyVector turns it without adding the camera's position.
    return Ray(toWorld.MultiplyPoint3x4(nearView), toWorld.MultiplyVector(nearView));
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Vector3 nearView = ScreenToView({viewport.x, viewport.y, _near}, Rect(0, 0, 1, 1));
    const Matrix4x4 toWorld = CameraToWorldMatrix();
    return Ray(toWorld.MultiplyPoint3x4(nearView), toWorld.MultiplyVector(nearView));
}

CameraView Camera::BuildView() const {
    CameraView v;
    const Transform& t = GetTransform();
    const Quaternion rotation = t.Rotation();
    v.position = t.Position();
    v.forward = rotation * Vector3::Forward();
    v.right = rotation * Vector3::Right();
    v.up = rotation * Vector3::Up();
    v.view = WorldToCameraMatrix();
    v.projection = ProjectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.pixelRect = PixelRect();
    TargetSize(v.targetWidth, v.targetHeight);
    // A bare pointer: the view does not keep the texture alive, so it must not outlast the
    // camera's hold on it.
    v.target = _target.get();
    return v;
}

void Camera::OnEnable() {
    // Zero means not yet numbered, which is why the counter starts at 1. The number survives
    // disabling, so a camera switched off and on keeps its place.
    if (_order == 0) {
        _order = g_nextCameraOrder++;
    }
    // Remembered so that OnDisable unregisters from this same system, even if another has become
    // current since.
    _system = &RenderSystem::Current();
    _system->Register(*this);
}

void Camera::OnDisable() {
    if (_system != nullptr) {
        _system->Unregister(*this);
        _system = nullptr;
    }
}

}  // namespace engine
