/*
 * Walks the fields of a settings asset and adds a line to the problem list for each asset
 * reference that cannot be used as a template. The registry supplies the function that visits an
 * asset's fields, and the walker receives them one by one while keeping the path to the current
 * field. Only the catalogue is consulted, so nothing is loaded by the check.
 */
#include "engine/assets/AssetReferenceCheck.h"

#include "engine/assets/AssetReference.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SettingsAsset.h"

namespace engine {

namespace {

// Walks an asset's fields without changing them and reports the asset references that do not
// name a template.
class ReferenceWalker final : public FieldVisitor {
public:
    ReferenceWalker(const std::string& where, const Catalogue& catalogue, std::vector<std::string>& problems)
        : _where(where), _catalogue(catalogue), _problems(problems) {}

    // Looks the type up by the object's dynamic type, so a base reference is enough. A type that
    // is not registered is passed over without a report.
    void Walk(SettingsAsset& asset) {
        if (const SettingsRegistry::Type* type = SettingsRegistry::Find(typeid(asset))) {
            type->visit(asset, *this);
        }
    }

    bool Reading() const override { return false; }
    bool EnterField(const char* name) override {
        // The dot is stored with the name, so one pop removes both. Field `waves`, element 2,
        // field `prefab` gives the parts "waves", "[2]" and ".prefab", which join to
        // "waves[2].prefab".
        _path.push_back(_path.empty() || _path.back().empty() ? std::string(name) : "." + std::string(name));
        return true;
    }
    void LeaveField() override { _path.pop_back(); }
    bool BeginObject() override { return true; }
    void EndObject() override {}
    // Handing back the size it was given keeps the list as it is while its elements are walked.
    size_t BeginArray(size_t currentSize) override { return currentSize; }
    void EnterElement(size_t index) override { _path.push_back("[" + std::to_string(index) + "]"); }
    bool LeaveElement() override {
        _path.pop_back();
        return true;
    }
    void EndArray() override {}
    bool NullValue(bool isNull) override { return isNull; }
    size_t Refusals() const override { return 0; }

    void Visit(bool&) override {}
    void Visit(float&) override {}
    void Visit(double&) override {}
    void Visit(std::string&) override {}
    void Visit(Vector2&) override {}
    void Visit(Vector3&) override {}
    void Visit(Vector4&) override {}
    void Visit(Quaternion&) override {}
    void Visit(Color&) override {}
    void Visit(AnimationCurve&) override {}
    void Visit(Gradient&) override {}
    void Visit(std::chrono::system_clock::time_point&) override {}
    void Visit(AssetReference& reference) override {
        const std::string& key = reference.RuntimeKey();
        if (key.empty()) {
            return;
        }
        const CatalogueEntry* entry = _catalogue.Find(key);
        // Both prefab builders and layouts pass; only a missing key or a settings asset is
        // reported.
        if (entry == nullptr) {
            Report(key, "which is not in the catalogue");
        } else if (entry->kind == AssetKind::Settings) {
            Report(key, "a settings asset, where a template is expected");
        }
    }

    bool Integer(int64_t&, int64_t, int64_t) override { return false; }
    bool Enum(int64_t&, const EnumNames&) override { return false; }
    // Assets named by key are checked as catalogue entries of their own.
    void AssetPointer(SettingsAsset*&, const std::type_info&, AssetCheck) override {}
    // An inline object is walked in place, on the same path, so its problems are reported under
    // the field that owns it.
    void OwnedAsset(std::unique_ptr<SettingsAsset>& asset, const std::type_info&, AssetCheck) override {
        if (asset) {
            Walk(*asset);
        }
    }
    void ObjectReference(void*, RefAssign, const std::type_info&) override {}

private:
    void Report(const std::string& key, const char* why) {
        std::string field;
        for (const std::string& part : _path) {
            field += part;
        }
        _problems.push_back(_where + ": " + field + ": names '" + key + "', " + why);
    }

    // These three refer to the caller's objects, so a walker must not outlive the call that made
    // it.
    const std::string& _where;
    const Catalogue& _catalogue;
    std::vector<std::string>& _problems;
    std::vector<std::string> _path;
};

}  // namespace

void CheckAssetReferences(SettingsAsset& asset, const std::string& where, const Catalogue& catalogue,
                          std::vector<std::string>& problems) {
    // Asked of the outer asset only: inline objects inside a checked asset are walked whatever
    // they would answer themselves. Problems are appended, and lines already in the list stay.
    if (asset.NamesTemplatesAhead()) {
        return;
    }
    ReferenceWalker(where, catalogue, problems).Walk(asset);
}

}  // namespace engine
