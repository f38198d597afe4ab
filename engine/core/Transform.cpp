/*
 * Keeps local position, rotation and scale as the stored truth and derives world values through
 * the parent chain. Local setters write their fields and then call MarkDirty, which flags the
 * subtree and tells watchers; LocalToWorldMatrix rebuilds a flagged matrix when it is next read.
 * World setters convert into the parent's space and go through the local ones. Hierarchy edits
 * keep _parent and the parent's _children in step, and SetParent also handles the change of scene
 * and reports to Lifecycle.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rotations arrive as unit quaternions or within rounding of one (a turn of a unit rotation), where
// one Newton step towards the inverse square root, started at 1, lands within float precision of
// the exact normalisation without a square root or a division. Anything farther gets the full one.
inline Quaternion Renormalized(Quaternion r) {
    const float n = Quaternion::Dot(r, r);
    // Written as a negated "less than" so that NaN, which fails every comparison, takes the full
    // path too.
    if (!(std::abs(n - 1.f) < 1e-4f)) {
        return r.Normalized();
    }
    // For n = 1.00008 this gives k = 0.99996, within about 3e-9 of the exact 1/sqrt(n).
    const float k = 1.5f - 0.5f * n;
    return {r.x * k, r.y * k, r.z * k, r.w * k};
}

}  // namespace

Transform::~Transform() = default;

// Does not stop at a transform that is already dirty: watchers must hear of each change, even when
// nobody read the matrix in between.
void Transform::MarkDirty(uint8_t changes) {
    // Every descendant's world pose depends on ours, so the whole subtree changes.
    _dirty = true;
    _hasChanged = true;
    if (_watchers != nullptr) {
        Notify(changes);
    }
    OnTransformChanged();
    for (Transform* child : _children) {
        child->MarkDirty(changes);
    }
}

void Transform::Notify(uint8_t changes) {
    // The next link is read after the call returns, so a watcher must not remove itself inside
    // TransformChanged: RemoveWatcher nulls that link and the rest of the list would hear nothing.
    for (TransformWatcher* w = _watchers; w != nullptr; w = w->_nextWatcher) {
        w->TransformChanged(changes);
    }
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    // The link lives in the watcher itself, so a watcher can be in one transform's list at a time,
    // and only once. The newest hears first.
    watcher._nextWatcher = _watchers;
    _watchers = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // link is the address of the pointer leading to the current watcher, either the head or a
    // predecessor's field, so removing the first needs no special case. A watcher not in the list
    // is ignored.
    for (TransformWatcher** link = &_watchers; *link != nullptr; link = &(*link)->_nextWatcher) {
        if (*link == &watcher) {
            *link = watcher._nextWatcher;
            watcher._nextWatcher = nullptr;
            return;
        }
    }
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& r) {
    _localRotation = Renormalized(r);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& r) {
    _localPosition = p;
    _localRotation = Renormalized(r);
    // One call after both writes, so watchers hear once and never between the two.
    MarkDirty();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (_dirty) {
        Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        // The recursion refreshes stale ancestors first, so a clean matrix implies clean ancestors
        // all the way up.
        _localToWorld = _parent ? _parent->LocalToWorldMatrix() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

Vector3 Transform::Position() const {
    return LocalToWorldMatrix().GetPosition();
}

Quaternion Transform::Rotation() const {
    Quaternion r = _localRotation;
    for (const Transform* p = _parent; p != nullptr; p = p->_parent) {
        // Ancestors multiply on from the left, outermost last. This reads the local rotations
        // directly, so scale in the matrices cannot disturb it.
        r = p->_localRotation * r;
    }
    return r;
}

Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* p = _parent; p != nullptr; p = p->_parent) {
        // Multiplies axis by axis: 3 under a parent of 2 gives 6. Rotations between the levels are
        // ignored, so the result is exact only while the axes line up.
        s = Vector3::Scale(p->_localScale, s);
    }
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& r) {
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    if (_parent) {
        SetLocalPositionAndRotation(_parent->InverseTransformPoint(p),
                                    Quaternion::Inverse(_parent->Rotation()) * r);
    } else {
        SetLocalPositionAndRotation(p, r);
    }
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(Position() + delta);
    } else {
        // TransformDirection rotates without scaling, so a delta of length 1 moves 1 world unit
        // even under a scaled parent.
        SetPosition(Position() + TransformDirection(delta));
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Straight into the field: a turn every frame is the common change, worth no extra copy.
        _localRotation = Renormalized(_localRotation * q);
        MarkDirty();
    } else {
        // Multiplying on the left turns about the world axes; the Self branch multiplies on the
        // right, which turns about the object's own.
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        _localRotation = Renormalized(_localRotation * Quaternion::AngleAxis(degrees, axis));
        MarkDirty();
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
    }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 forward = worldPosition - Position();
    // Targets nearer than 1e-6 units (squared, 1e-12) give no usable direction, so the rotation
    // stays as it is.
    if (forward.SqrMagnitude() < 1e-12f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::ReserveChildren(size_t count) {
    if (count > _children.capacity()) {
        // With room for 8, asking for 9 reserves 16 and asking for 40 reserves 40. Doubling keeps
        // repeated requests for one more from reallocating each time.
        _children.reserve(std::max(count, _children.capacity() * 2));
    }
}

// Only links the two sides; marking dirty and notifying are left to the caller. The transform must
// be detached first, or its old parent would go on listing it.
void Transform::AttachTo(Transform* parent, size_t index) {
    _parent = parent;
    // Most parents hold a few children, and objects come and go under them in play (an effect on a
    // gate, a gun on a mount): the first growth makes room for several at once. The list never
    // shrinks, so a child that leaves and comes back finds its place still there.
    std::vector<Transform*>& children = parent->_children;
    if (children.size() == children.capacity()) {
        parent->ReserveChildren(std::max(kMinChildCapacity, children.size() + 1));
    }
    index = std::min(index, children.size());
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::DetachFromParent() {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The old parent is told once the child has left its list, while the child's _parent still
    // points to it.
    _parent->OnHierarchyChanged();
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // IsChildOf counts the transform itself, so this also refuses self-parenting. A cycle would
    // make MarkDirty and the walks up the parents endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Cannot make '{}' a child of its own descendant '{}'", Name(), parent->Name());
        return;
    }
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // Read before the detach, because these values depend on the old parent chain.
    if (worldPositionStays) {
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }
    DetachFromParent();
    if (parent != nullptr) {
        AttachTo(parent, parent->_children.size());
        Scene* target = parent->GetGameObject().GetScene();
        if (target != nullptr && target != GetGameObject().GetScene()) {
            Lifecycle::MoveToScene(GetGameObject(), *target);
        }
    }
    if (worldPositionStays) {
        // The fields are written directly, so that the one MarkDirty below reports pose and parent
        // together.
        _localPosition = _parent ? _parent->InverseTransformPoint(worldPos) : worldPos;
        _localRotation =
            _parent ? (Quaternion::Inverse(_parent->Rotation()) * worldRot).Normalized() : worldRot;
        Vector3 parentScale = _parent ? _parent->LossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 becomes 3 locally. Where the parent's axis
        // is 0 the world value is kept, which avoids a division by zero.
        auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
        _localScale = Vector3{div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                              div(worldScale.z, parentScale.z)};
    }
    MarkDirty(TransformWatcher::kPose | TransformWatcher::kParent);
    OnHierarchyChanged();
    if (_parent) {
        _parent->OnHierarchyChanged();
    }
    Lifecycle::ParentChanged(GetGameObject());
}

// Splits at the first slash: "a/b/c" looks for a child "a", then for "b/c" beneath it. If several
// siblings are named "a", they are tried in order until one holds the rest of the path.
Transform* Transform::Find(std::string_view name) const {
    size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* child : _children) {
        if (child->Name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            if (Transform* found = child->Find(name.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) {
        t = t->_parent;
    }
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

size_t Transform::GetSiblingIndex() const {
    if (_parent == nullptr) {
        return 0;
    }
    auto& s = _parent->_children;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (_parent == nullptr) {
        return;
    }
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index counts the other siblings: among 4 children, index 4
    // becomes 3, the last place. SetAsLastSibling relies on this.
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
    _parent->OnHierarchyChanged();
    OnHierarchyChanged();
}

void Transform::SetAsLastSibling() {
    if (_parent) {
        SetSiblingIndex(_parent->_children.size());
    }
}

void Transform::DetachChildren() {
    while (!_children.empty()) {
        // SetParent takes the child out of _children, which is what ends the loop.
        _children.back()->SetParent(nullptr, true);
    }
}

}  // namespace engine
