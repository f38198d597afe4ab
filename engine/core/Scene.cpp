#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : _objects) {
        if (go && go->GetTransform().Parent() == nullptr) {
            roots.push_back(go.get());
        }
    }
    return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    // Objects moving between scenes (pooled ones lent and returned) leave holes behind: a full table
    // with a sixteenth or more of holes closes them rather than growing, so moves back and forth
    // stay within the capacity the table already has.
    if (_objects.size() == _objects.capacity() && _holes > 0 && _holes * 16 >= _objects.size()) {
        Compact();
    }
    go->_scene = this;
    go->_sceneIndex = _objects.size();
    _objects.push_back(std::move(go));
}

void Scene::Reserve(size_t count) {
    // The table holds holes too: room for `count` live objects beside the holes already left.
    _objects.reserve(count + _holes);
}

std::unique_ptr<GameObject> Scene::Release(GameObject& go) {
    std::unique_ptr<GameObject> owned = std::move(_objects[go._sceneIndex]);
    go._scene = nullptr;
    ++_holes;
    // Keep creation order (root order is observable); compact once half the table is holes.
    if (_holes * 2 > _objects.size()) {
        Compact();
    }
    return owned;
}

void Scene::Compact() {
    size_t w = 0;
    for (size_t r = 0; r < _objects.size(); ++r) {
        if (_objects[r]) {
            _objects[r]->_sceneIndex = w;
            _objects[w++] = std::move(_objects[r]);
        }
    }
    _objects.resize(w);
    _holes = 0;
}

}  // namespace engine
