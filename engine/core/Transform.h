#pragma once
// Transform: position, rotation and scale of a GameObject relative to its parent, and the
// hierarchy. World values are computed on demand and cached; any local change marks the subtree
// dirty and sets HasChanged on it. HasChanged is a shared flag: a consumer that clears it makes
// every other reader miss the change, so only a sole owner of an object should clear it. Systems
// that mirror a transform elsewhere watch it instead (TransformWatcher).
#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

// Mirrors something of one transform elsewhere (the physics world's collision objects) and hears
// of each change to it, so the mirror catches up on just what changed instead of checking every
// transform. Changes of an ancestor's pose or parent reach the watchers of the whole subtree. The
// call runs inside the change: it must only take note, never touch the hierarchy.
class TransformWatcher {
public:
    enum Change : uint8_t {
        kPose = 1,    // the world matrix changed (position, rotation or scale, own or inherited)
        kParent = 2,  // the transform or an ancestor moved to another parent
        kLayer = 4,   // the object's layer
    };
    virtual void TransformChanged(uint8_t changes) = 0;

protected:
    TransformWatcher() = default;
    ~TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;

private:
    friend class Transform;
    TransformWatcher* _nextWatcher = nullptr;
};

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // Local values (relative to the parent).
    const Vector3& LocalPosition() const { return _localPosition; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& r);
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& r);

    // World values.
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(const Vector3& p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 TransformVector(const Vector3& v) const { return LocalToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(Rotation()) * d; }
    Vector3 InverseTransformVector(const Vector3& v) const { return WorldToLocalMatrix().MultiplyVector(v); }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) {
        LookAt(target.Position(), worldUp);
    }

    // Hierarchy.
    Transform* Parent() const { return _parent; }
    // worldPositionStays keeps the world pose (the local values change); otherwise the local values
    // are kept. A null parent makes the object a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(size_t index) const { return *_children[index]; }
    const std::vector<Transform*>& Children() const { return _children; }
    // Makes room for at least `count` children, so children parented here later take no
    // allocation. Room is never given back; growing past it at least doubles it.
    void ReserveChildren(size_t count);
    size_t ChildCapacity() const { return _children.capacity(); }
    Transform* Find(std::string_view name) const;  // direct child by name, or a "a/b/c" path
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    bool HasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed) { _hasChanged = changed; }

    // A watcher hears of changes until removed; it must be removed before either side goes.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

protected:
    // Subclasses (the UI's rect transform) hear about hierarchy and pose changes.
    virtual void OnTransformChanged() {}
    virtual void OnHierarchyChanged() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Engine;

    static constexpr size_t kMinChildCapacity = 8;

    void MarkDirty(uint8_t changes = TransformWatcher::kPose);
    void Notify(uint8_t changes);
    void AttachTo(Transform* parent, size_t index);
    void DetachFromParent();

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    TransformWatcher* _watchers = nullptr;
    mutable Matrix4x4 _localToWorld;
    mutable bool _dirty = true;
    bool _hasChanged = true;
};

}  // namespace engine
