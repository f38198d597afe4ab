#pragma once

namespace engine {
class Component;
}

namespace fendrel {

// An object that knows the template it was made from. Every pooled class implements it.
class IPoolable {
public:
    virtual ~IPoolable() = default;

    // The template component (a component of a prefab's template tree); null once it is gone, so
    // implementations hold it as a Ref.
    virtual engine::Component* OriginalPrefab() const = 0;
    virtual void SetOriginalPrefab(engine::Component* originalPrefab) = 0;

    // Called once by the pool right after it made the instance (inactive): the place to do the
    // work an instance otherwise does on its first use in play, so that lending it allocates
    // nothing. It must leave the instance as it found it.
    virtual void WarmUp() {}

    // True while the instance waits in the pool. A second return of an idle instance would put it
    // on the stack twice and lend it to two owners at once, so the pool ignores it.
    bool IsPooledIdle() const { return _isPooledIdle; }

private:
    friend class MainPool;
    bool _isPooledIdle = false;
};

}  // namespace fendrel
