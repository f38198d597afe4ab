#pragma once
// Scene: a named set of game objects, loaded and unloaded as one. The engine keeps one persistent
// scene for objects marked DontDestroyOnLoad, which survive single-mode scene loads.
#include "engine/async/Cancellation.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    // Cancelled when the scene unloads: tie scene-bound async work to it.
    CancellationToken UnloadToken() const { return _unloadToken.Token(); }
    // Root objects in creation order (objects whose destroy is queued are still listed).
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t ObjectCount() const { return _objects.size() - _holes; }
    // Makes room for `count` objects in all, for objects known to arrive later (pooled ones lent
    // into the scene), so that their arrival does not grow the table.
    void Reserve(size_t count);

private:
    friend class Engine;
    friend class GameObject;
    friend class Lifecycle;

    void Adopt(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Release(GameObject& go);
    void Compact();  // closes the holes, keeping creation order

    std::string _name;
    bool _loaded = true;
    CancellationTokenSource _unloadToken;
    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order, with holes
    size_t _holes = 0;
};

}  // namespace engine
