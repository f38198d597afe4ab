#pragma once
// AssetReference: names an asset of the catalogue by its key. Authored in JSON as the key text;
// an empty key is an unset reference. The key serves as both the reference's id and its runtime key.
// References are passed by value all through play (a spawn, a gate's effect, a load), and keys are
// longer than a string keeps inline, so copies share one immutable key instead of copying its text.
#include <memory>
#include <string>
#include <utility>

namespace engine {

class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string key)
        : _key(key.empty() ? nullptr : std::make_shared<const std::string>(std::move(key))) {}

    const std::string& RuntimeKey() const { return _key ? *_key : Empty(); }
    // The reference's id text; empty while the reference is unset.
    const std::string& AssetGUID() const { return RuntimeKey(); }
    bool RuntimeKeyIsValid() const { return _key != nullptr; }

    friend bool operator==(const AssetReference& a, const AssetReference& b) {
        return a._key == b._key || a.RuntimeKey() == b.RuntimeKey();
    }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }

    std::shared_ptr<const std::string> _key;
};

}  // namespace engine
