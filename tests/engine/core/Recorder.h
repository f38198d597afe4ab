/*
 * Gives order tests a probe and a filter: each callback overridden here appends "tag.Callback" to
 * a journal owned by the test, and Only cuts that journal down to the callbacks under comparison.
 * The journal is held by pointer and must outlive the component.
 */
#pragma once
// A component that records its lifecycle callbacks into a shared journal, for order tests.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(Journal& journal, std::string tag) : _journal(&journal), _tag(std::move(tag)) {}

    // Optional; runs after "Update" has been logged.
    std::function<void()> onUpdate;

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override {
        Log("Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) { _journal->push_back(_tag + "." + what); }
    Journal* _journal;
    std::string _tag;
};

// Keeps only the entries of the given callbacks, in order.
inline Journal Only(const Journal& j, std::initializer_list<const char*> kinds) {
    Journal out;
    for (const auto& e : j) {
        for (const char* k : kinds) {
            // The kind must be the whole part after a dot: "a.Update" matches "Update", but
            // "a.FixedUpdate" does not, as a 'd' stands before the suffix. The length is tested
            // first so that the unsigned subtractions can't wrap.
            if (e.size() > std::strlen(k) &&
                e.compare(e.size() - std::strlen(k), std::string::npos, k) == 0 &&
                e[e.size() - std::strlen(k) - 1] == '.') {
                out.push_back(e);
            }
        }
    }
    return out;
}

}  // namespace enginetest
