#pragma once
// AssetReference: names an asset of the catalogue by its key. Authored in JSON as the key text;
// an empty key is an unset reference. The key serves as both the reference's id and its runtime key.
#include <string>
#include <utility>

namespace engine {

class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string key) : _key(std::move(key)) {}

    const std::string& RuntimeKey() const { return _key; }
    // The reference's id text; empty while the reference is unset.
    const std::string& AssetGUID() const { return _key; }
    bool RuntimeKeyIsValid() const { return !_key.empty(); }

    friend bool operator==(const AssetReference& a, const AssetReference& b) { return a._key == b._key; }

private:
    std::string _key;
};

}  // namespace engine
