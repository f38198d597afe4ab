// Everything of engine/assets that touches the JSON library: the manifest, settings assets and JSON
// layouts. Kept in one translation unit because the library costs seconds to compile.
#include "engine/assets/AssetReference.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/JsonIo.h"
#include "engine/assets/RecordJson.h"
#include "engine/assets/Registries.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"
#include "engine/di/TypeName.h"
#include "engine/json/BoundedJson.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/UtcDate.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

namespace detail {
// A parsed file together with the name that messages give it. JsonFieldReader keeps raw pointers
// into root, so a document must stay alive and unchanged while a reader works on it.
struct JsonDocument {
    std::string displayName;
    nlohmann::json root;
};
}  // namespace detail

namespace {

using nlohmann::json;

// Returns string literals, so the pointer stays valid after the node is gone. The default branch
// covers the library's remaining kinds, such as binary values.
const char* KindOf(const json& node) {
    switch (node.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "a list";
        case json::value_t::string:
            return "text";
        case json::value_t::boolean:
            return "true/false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

// A value as a message shows it: numbers, true/false and short text as written, anything larger
// by its kind, so that a message never grows with the input.
std::string Excerpt(const json& node) {
    // The limit counts bytes, not characters. A cut at 40 can fall inside a multi-byte UTF-8
    // character; the replace handler then writes a replacement character where the strict default
    // would throw.
    constexpr size_t kMaxText = 40;
    if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        if (text.size() > kMaxText) {
            return json(text.substr(0, kMaxText)).dump(-1, ' ', false, json::error_handler_t::replace) +
                   "...";
        }
    }
    // The library counts strings as primitives, so text of up to 40 bytes also ends here and comes
    // out quoted and escaped, on one line because of the -1 indent.
    if (node.is_primitive()) {
        return node.dump(-1, ' ', false, json::error_handler_t::replace);
    }
    return KindOf(node);
}

// Puts the newline between lines and none at the end, so a single error reads like a plain
// message.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) {
            text += "\n";
        }
        text += line;
    }
    return text;
}

// Reads JSON into the fields a FieldVisitor walks. Every problem becomes a line "<where>: <path>:
// <what>"; reading goes on, so one pass reports everything. Members that no field asks for are
// reported too: a misspelt field name would otherwise keep its default silently.
// Given `refusals`, it reads a saved record instead (see RecordJson.h): each problem is a refusal
// with its path from `where`, unknown members are ignored and refused list entries are dropped.
class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const json& node, std::string where, std::string ownerKey, detail::ReadServices& services,
                    std::vector<std::string>& errors, std::vector<RecordRefusal>* refusals = nullptr)
        : _where(std::move(where)),
          _ownerKey(std::move(ownerKey)),
          _services(services),
          _errors(errors),
          _refusals(refusals) {
        // The root frame has no segment, so a problem with the root node itself is reported under
        // _where alone. The frame stack is never empty after this, which Node() and Error() rely
        // on.
        _frames.push_back({&node, {}, {}});
    }

    // For layouts: Ref<T> fields become links of the build, relative to `base`.
    void LinkInto(BuildContext& build, GameObject& base) {
        // Both pointers are set together. ObjectReference tests _build alone before it
        // dereferences _linkBase.
        _build = &build;
        _linkBase = &base;
    }

    // Reads the current node as an object with `visit`, which names its fields; `skip` lists
    // members that belong to the caller ("$type").
    template <class F>
    void ReadObject(F&& visit, std::initializer_list<const char*> skip = {"$type"}) {
        // When the node is not an object, BeginObject has already recorded the error, and visit is
        // not called, so the target's fields keep their values.
        if (!BeginObject()) {
            return;
        }
        // This has to follow BeginObject, which clears the visited list; names added earlier would
        // be lost and "$type" would then be reported as an unknown field.
        for (const char* s : skip) {
            _frames.back().visited.push_back(s);
        }
        visit(static_cast<FieldVisitor&>(*this));
        EndObject();
    }

protected:
    bool Reading() const override { return true; }

    // Moves down to the named member. False means there is nothing to read and the field keeps its
    // current value; no frame was pushed then, so LeaveField may be called only after a true
    // result. The name is noted before the lookup, so that EndObject knows it as a field that was
    // asked for.
    bool EnterField(const char* name) override {
        Frame& f = _frames.back();
        f.visited.push_back(name);
        if (!f.node->is_object()) {
            return false;
        }
        auto it = f.node->find(name);
        if (it == f.node->end()) {
            return false;
        }
        // The push may reallocate _frames, which leaves f dangling, so f must not be used after
        // this line.
        _frames.push_back({&*it, std::string(".") + name, {}});
        return true;
    }
    void LeaveField() override { _frames.pop_back(); }

    bool BeginObject() override {
        if (!Node().is_object()) {
            Error(std::string("expected an object, found ") + KindOf(Node()));
            return false;
        }
        // Starts the list of requested names afresh, since EndObject compares the node's members
        // with exactly the names asked for between the two calls.
        _frames.back().visited.clear();
        return true;
    }
    void EndObject() override {
        if (_refusals != nullptr) {
            return;  // a saved record from a newer or older build may hold members this one lacks
        }
        // Compares each member in the text with the names that EnterField and ReadObject noted.
        // For {"sped": 3} read by a visitor that asks for "speed", the list holds "speed", so
        // 'sped' is reported and speed keeps its default.
        Frame& f = _frames.back();
        for (auto it = f.node->begin(); it != f.node->end(); ++it) {
            if (std::find(f.visited.begin(), f.visited.end(), it.key()) == f.visited.end()) {
                Error("unknown field '" + it.key() + "'");
            }
        }
    }

    // The size passed in is the target's current one and has no bearing on reading; the text
    // decides the length. kNotAList keeps a wrong kind of value apart from an empty list, which
    // returns 0.
    size_t BeginArray(size_t) override {
        if (!Node().is_array()) {
            Error(std::string("expected a list, found ") + KindOf(Node()));
            return kNotAList;
        }
        return Node().size();
    }
    void EnterElement(size_t index) override {
        // The index must be below the size that BeginArray returned: the library does not check
        // the bounds of a list on this kind of access.
        _frames.push_back({&(*_frames.back().node)[index], "[" + std::to_string(index) + "]", {}});
    }
    bool LeaveElement() override {
        // The flag has to be read before the pop destroys the frame. It covers problems with the
        // element itself: in a list of numbers [1, "x", 3] the second entry is refused, while an
        // object entry with one bad field stays, because that error marked the field's own frame.
        const bool refused = _frames.back().refused;
        _frames.pop_back();
        return _refusals == nullptr || !refused;
    }
    void EndArray() override {}
    // The argument describes the current value and is of use to a writer; when reading, the node
    // decides.
    bool NullValue(bool) override { return Node().is_null(); }
    // Counts the list that Error() writes to in the current mode. _errors may be shared with other
    // readers, as LayoutBuilder does, so the count need not start at zero and only a difference
    // between two calls says something about one value.
    size_t Refusals() const override { return _refusals != nullptr ? _refusals->size() : _errors.size(); }

    void Visit(bool& v) override {
        if (Node().is_boolean()) {
            v = Node().get<bool>();
        } else {
            Expected("true or false");
        }
    }
    void Visit(float& v) override {
        double d = 0;
        if (!Number(Node(), d)) {
            // The comparison is negated so that a NaN, for which every comparison is false, would
            // be refused too. FLT_MAX is about 3.4e38: 1e38 is accepted and 1e39 is an error.
            Expected("a number");
        } else if (!(std::fabs(d) <= FLT_MAX)) {
            // It would become infinite, which JSON cannot hold: written back it would be null.
            Error("expected a number within a float's range, found " + Excerpt(Node()));
        } else {
            v = static_cast<float>(d);
        }
    }
    void Visit(double& v) override {
        // Number writes v only when the node is a number, so a failed read leaves the old value in
        // place.
        if (!Number(Node(), v)) {
            Expected("a number");
        }
    }
    void Visit(std::string& v) override {
        if (Node().is_string()) {
            v = Node().get<std::string>();
        } else {
            Expected("text");
        }
    }
    void Visit(Vector2& v) override { Components(v, {"x", "y"}, 2, 2); }
    void Visit(Vector3& v) override { Components(v, {"x", "y", "z"}, 3, 3); }
    void Visit(Vector4& v) override { Components(v, {"x", "y", "z", "w"}, 4, 4); }
    // Two notations share this type and the length of the list tells them apart: three numbers are
    // Euler angles, four are the raw x, y, z, w. An object always means the raw form and must name
    // all four, so {"x", "y", "z"} is reported as missing 'w' and is not taken as angles.
    void Visit(Quaternion& v) override {
        const json& n = Node();
        if (n.is_array() && n.size() == 3) {
            Vector3 euler;
            if (Components(euler, {"x", "y", "z"}, 3, 3)) {
                v = Quaternion::Euler(euler);
            }
            return;
        }
        Vector4 raw(v.x, v.y, v.z, v.w);
        if (Components(raw, {"x", "y", "z", "w"}, 4, 4)) {
            v = Quaternion(raw.x, raw.y, raw.z, raw.w);
        }
    }
    // Text goes through Color::FromName, lists and objects through Components. Because min is 3
    // and raw starts from the current colour, alpha may be left out: [0, 0, 1] read over (1, 1, 1,
    // 0.5) gives (0, 0, 1, 0.5).
    void Visit(Color& v) override {
        const json& n = Node();
        if (n.is_string()) {
            if (auto c = Color::FromName(n.get<std::string>())) {
                v = *c;
            } else {
                Error("'" + n.get<std::string>() + "' is not a colour (\"#RRGGBB[AA]\" or a colour name)");
            }
            return;
        }
        Vector4 raw(v.r, v.g, v.b, v.a);
        if (Components(raw, {"r", "g", "b", "a"}, 3, 4)) {
            v = Color(raw.x, raw.y, raw.z, raw.w);
        }
    }
    // {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]} or the list of keys alone;
    // tangents are optional (0) and may be "Infinity"/"-Infinity" (a step).
    void Visit(AnimationCurve& v) override {
        const json& n = Node();
        // Points at the list of keys in either notation, so the code below does not care which one
        // was used.
        const json* keys = &n;
        if (n.is_object()) {
            auto it = n.find("keys");
            if (it == n.end()) {
                Error("a curve needs \"keys\"");
                return;
            }
            keys = &*it;
        }
        if (!keys->is_array()) {
            Error(std::string("a curve's keys are a list, found ") + KindOf(*keys));
            return;
        }
        // Keys are collected here and v is replaced only after the last one passed, so one bad key
        // leaves the old curve whole. The keys get no frame of their own; their position is put
        // into the message through where.
        std::vector<Keyframe> read;
        read.reserve(keys->size());
        for (size_t i = 0; i < keys->size(); ++i) {
            const json& k = (*keys)[i];
            const std::string where = "keys[" + std::to_string(i) + "]";
            if (!k.is_object()) {
                Error(where + ": expected an object, found " + KindOf(k));
                return;
            }
            Keyframe key;
            // The two flags are required and infinity: time and value must be present and finite,
            // while a tangent may be absent or infinite. The chain stops at the first failure, so
            // a key yields one message.
            if (!KeyNumber(k, where, "time", true, false, key.time) ||
                !KeyNumber(k, where, "value", true, false, key.value) ||
                !KeyNumber(k, where, "inTangent", false, true, key.inTangent) ||
                !KeyNumber(k, where, "outTangent", false, true, key.outTangent)) {
                return;
            }
            for (size_t j = 0; j < read.size(); ++j) {
                // Times are compared after narrowing to float, so 0.1 and 0.1000000001 count as
                // the same time although the texts differ. Each key is checked against all earlier
                // ones, which takes quadratic time in the number of keys.
                if (read[j].time == key.time) {
                    // The lookup of "time" relies on KeyNumber having found it above; on a const
                    // object the library requires that the member exists.
                    Error(where + ": time " + Excerpt(k["time"]) + " repeats keys[" + std::to_string(j) +
                          "]");
                    return;
                }
            }
            read.push_back(key);
        }
        v = AnimationCurve(std::move(read));
    }
    // {"colorKeys": [{"color": [r,g,b] or "#RRGGBB" or a name, "time"}], "alphaKeys": [{"alpha",
    // "time"}], "mode": "Blend" | "Fixed"}; times within 0..1.
    void Visit(Gradient& v) override {
        const json& n = Node();
        if (!n.is_object()) {
            Expected("a gradient (an object of \"colorKeys\" and \"alphaKeys\")");
            return;
        }
        // Both lists are gathered before v is touched, so any error below leaves the gradient as
        // it was. A list that the text leaves out stays empty and is passed on to SetKeys empty.
        std::vector<GradientColorKey> colorKeys;
        std::vector<GradientAlphaKey> alphaKeys;
        bool ok = GradientKeys(n, "colorKeys", "color", [&](const json& k, const std::string& where) {
            GradientColorKey key;
            // GradientKeys has already checked that the entry contains "color", which this lookup
            // on a const object requires.
            const json& c = k["color"];
            if (c.is_string()) {
                const auto named = Color::FromName(c.get<std::string>());
                if (!named) {
                    Error(where + ": color " + Excerpt(c) + " is neither \"#RRGGBB\" nor a colour name");
                    return false;
                }
                key.color = *named;
            } else if (c.is_array() && (c.size() == 3 || c.size() == 4)) {
                // Alpha starts at 1, so a list of three needs no special case.
                float ch[4] = {0, 0, 0, 1};
                for (size_t i = 0; i < c.size(); ++i) {
                    if (!FloatOf(c[i], ch[i])) {
                        Error(where + ": a colour's components are numbers");
                        return false;
                    }
                }
                key.color = Color(ch[0], ch[1], ch[2], ch[3]);
            } else {
                Error(where + ": color must be [r,g,b] or \"#RRGGBB\", found " + KindOf(c));
                return false;
            }
            // Transparency comes from the alpha keys alone, so an alpha given with a colour, as in
            // [1, 0, 0, 0.2], is dropped.
            key.color.a = 1.0f;
            if (!GradientTime(k, where, key.time)) {
                return false;
            }
            colorKeys.push_back(key);
            return true;
        });
        // The short circuit skips the alpha keys once a colour key has failed; a gradient
        // therefore reports its first problem, not all of them.
        ok = ok && GradientKeys(n, "alphaKeys", "alpha", [&](const json& k, const std::string& where) {
                 GradientAlphaKey key;
                 if (!FloatOf(k["alpha"], key.alpha)) {
                     Error(where + ": alpha must be a number");
                     return false;
                 }
                 if (!GradientTime(k, where, key.time)) {
                     return false;
                 }
                 alphaKeys.push_back(key);
                 return true;
             });
        if (!ok) {
            return;
        }
        GradientMode mode = GradientMode::Blend;
        if (auto it = n.find("mode"); it != n.end()) {
            // Comparing a node with text is false for other kinds, so a mode such as 1 or null
            // matches neither name and ends in the error.
            if (*it == "Fixed") {
                mode = GradientMode::Fixed;
            } else if (*it != "Blend") {
                Error("mode must be \"Blend\" or \"Fixed\", found " + Excerpt(*it));
                return;
            }
        }
        v.SetKeys(std::move(colorKeys), std::move(alphaKeys));
        v.SetMode(mode);
    }
    // Keeps the key as text and does not ask the services for it, so a key that names nothing is
    // not noticed at this point. Null gives an empty reference, the counterpart of what
    // JsonFieldWriter writes for one.
    void Visit(AssetReference& v) override {
        const json& n = Node();
        if (n.is_null()) {
            v = AssetReference();
        } else if (n.is_string()) {
            v = AssetReference(n.get<std::string>());
        } else {
            Expected("an asset key");
        }
    }

    void Visit(std::chrono::system_clock::time_point& v) override {
        // The kind is tested first because get_ref throws when the node is not text. The years in
        // the message are about what a signed 64-bit count of nanoseconds around 1970 can span.
        if (!Node().is_string() || !ParseUtcDate(Node().get_ref<const json::string_t&>(), v)) {
            Error("expected a UTC date (YYYY-MM-DDTHH:MM:SS) between 1677-09-22 and 2262-04-11, found " +
                  Excerpt(Node()));
        }
    }

    // Accepts a number in whichever of the library's three forms it was parsed to, as long as it
    // is whole and within min..max. value is written only on success.
    bool Integer(int64_t& value, int64_t min, int64_t max) override {
        const json& n = Node();
        bool whole = false;
        int64_t read = 0;
        // The unsigned test must come first, since is_number_integer is true for unsigned numbers
        // as well and would send large ones through a signed conversion.
        if (n.is_number_unsigned()) {
            uint64_t u = n.get<uint64_t>();
            // 9223372036854775808 is one above the largest int64_t, so whole becomes false here
            // and the converted number in read is not used.
            whole = u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
            read = static_cast<int64_t>(u);
        } else if (n.is_number_integer()) {
            whole = true;
            read = n.get<int64_t>();
        } else if (n.is_number_float()) {
            double d = n.get<double>();
            // Lets 3.0 and 1e3 pass as 3 and 1000 but refuses 3.5. The bound lies a little below
            // 2^63, about 9.223e18, because casting a larger double to int64_t is undefined.
            whole = std::floor(d) == d && std::fabs(d) < 9.2e18;
            read = whole ? static_cast<int64_t>(d) : 0;
        }
        if (!whole || read < min || read > max) {
            Error("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                  ", found " + Excerpt(n));
            return false;
        }
        value = read;
        return true;
    }

    // Takes a listed name, with case significant, or a whole number that equals a listed value;
    // 1.0 is refused because it parses as a float. An unmatched value falls through to the
    // message, which lists every allowed name.
    bool Enum(int64_t& value, const EnumNames& names) override {
        const json& n = Node();
        if (n.is_string()) {
            const std::string text = n.get<std::string>();
            for (const auto& [name, v] : names.values) {
                if (text == name) {
                    value = v;
                    return true;
                }
            }
        } else if (n.is_number_integer()) {
            const int64_t raw = n.get<int64_t>();
            for (const auto& [name, v] : names.values) {
                if (raw == v) {
                    value = v;
                    return true;
                }
            }
        }
        std::string list;
        for (const auto& [name, v] : names.values) {
            list += list.empty() ? name : std::string(", ") + name;
        }
        Error("unknown " + std::string(names.typeName) + " " + Excerpt(n) + " (one of " + list + ")");
        return false;
    }

    // The field does not own its asset. Null clears it, text is a key that the services resolve,
    // and an object describes a new asset in place. After any error the pointer keeps its former
    // value.
    void AssetPointer(SettingsAsset*& asset, const std::type_info& type, AssetCheck check) override {
        const json& n = Node();
        if (n.is_null()) {
            asset = nullptr;
        } else if (n.is_string()) {
            std::string error;
            SettingsAsset* found = _services.ResolveAsset(n.get<std::string>(), error);
            if (found == nullptr) {
                Error(error);
            } else if (!check(found)) {
                Error("'" + n.get<std::string>() + "' is a " + found->AssetTypeName() + ", not a " +
                      ShortName(type));
            } else {
                asset = found;
            }
        } else if (n.is_object()) {
            std::unique_ptr<SettingsAsset> made = MakeInline(type, check);
            if (made) {
                // The address is taken before the move, which leaves made empty. Moving a
                // unique_ptr does not move the object, so the pointer still refers to the same
                // asset after the services have taken ownership.
                asset = made.get();
                _services.AdoptInline(std::move(made));
            }
        } else {
            Expected("an asset key or an object with \"$type\"");
        }
    }

    // Here the field is the owner, so a key is refused: an asset found through the services cannot
    // be handed over. A failed MakeInline has reported its reason, and the asset held before
    // stays.
    void OwnedAsset(std::unique_ptr<SettingsAsset>& asset, const std::type_info& type,
                    AssetCheck check) override {
        const json& n = Node();
        if (n.is_null()) {
            asset.reset();
        } else if (n.is_object()) {
            if (auto made = MakeInline(type, check)) {
                asset = std::move(made);
            }
        } else {
            Expected("an object with \"$type\"");
        }
    }

    // Nothing is looked up here: the field, the path and the wanted type go to the build as a
    // link. Without LinkInto there is no build, which is how settings and saved records come to
    // refuse such fields.
    void ObjectReference(void* field, RefAssign assign, const std::type_info& type) override {
        const json& n = Node();
        if (_build == nullptr) {
            Error("object references belong in prefab layouts, not in settings");
            return;
        }
        const json* path = &n;
        // A path may stand alone or be wrapped, so "Walls/Wall1" and {"ref": "Walls/Wall1"} mean
        // the same. Further members beside "ref" make the object count as no path at all.
        if (n.is_object() && n.size() == 1 && n.contains("ref")) {
            path = &n["ref"];
        }
        // Null records no link and leaves the field as it is; it does not clear it.
        if (path->is_null()) {
            return;
        }
        if (!path->is_string()) {
            Expected("a path in the layout (\"Walls/Wall1\")");
            return;
        }
        _build->RecordLink(field, assign, *_linkBase, path->get<std::string>(), TypeName(type));
    }

private:
    // One step on the way from the root to the current node. segment is ".name" for a member,
    // "[2]" for a list entry and empty for the root; visited serves EndObject and refused serves
    // LeaveElement. The node belongs to the parsed document.
    struct Frame {
        const json* node;
        std::string segment;
        std::vector<std::string> visited;
        bool refused = false;  // a problem with this node itself, not one inside it
    };

    const json& Node() const { return *_frames.back().node; }

    // Joins the segments and drops a leading dot: ".waves", "[2]", ".count" becomes
    // "waves[2].count". A path that begins with a list entry has no dot to drop.
    std::string Path() const {
        std::string path;
        for (const Frame& f : _frames) {
            path += f.segment;
        }
        return !path.empty() && path[0] == '.' ? path.substr(1) : path;
    }

    void RefuseValue(const std::string& reason) override { Error(reason); }

    // Every problem found by the reader passes through here. It marks the innermost frame, then
    // adds to one list or the other, never both. It does not throw, so each caller has to leave
    // its target alone and return by itself.
    void Error(const std::string& what) {
        _frames.back().refused = true;
        if (_refusals != nullptr) {
            // The leading dot is kept here because _where is the start of the path, not a prefix
            // before a colon: "save" with ".waves", "[2]" gives "save.waves[2]".
            std::string path = _where;
            for (const Frame& f : _frames) {
                path += f.segment;
            }
            _refusals->push_back({std::move(path), what});
            return;
        }
        std::string path = Path();
        _errors.push_back(_where + ": " + (path.empty() ? std::string() : path + ": ") + what);
    }
    void Expected(const char* what) { Error(std::string("expected ") + what + ", found " + KindOf(Node())); }

    // Accepts whole numbers and fractions alike and converts them to double. out is untouched when
    // the node is not a number, which callers use to keep defaults.
    static bool Number(const json& n, double& out) {
        if (!n.is_number()) {
            return false;
        }
        out = n.get<double>();
        return true;
    }

    // A number that a float holds.
    static bool FloatOf(const json& n, float& out) {
        // Checks the range before narrowing, as converting a double beyond a float's range is
        // undefined.
        double d = 0;
        if (!Number(n, d) || !(std::fabs(d) <= std::numeric_limits<float>::max())) {
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    // Reads one member of a curve key. An absent optional member counts as success and leaves out
    // at its default; an absent required one is an error. The infinite spellings are tried only
    // after the plain number failed, and only where infinity allows them.
    bool KeyNumber(const json& key, const std::string& where, const char* name, bool required, bool infinity,
                   float& out) {
        auto it = key.find(name);
        if (it == key.end()) {
            if (required) {
                Error(where + ": missing \"" + name + "\"");
            }
            return !required;
        }
        if (FloatOf(*it, out)) {
            return true;
        }
        if (infinity && (*it == "Infinity" || *it == "-Infinity")) {
            out = *it == "Infinity" ? std::numeric_limits<float>::infinity()
                                    : -std::numeric_limits<float>::infinity();
            return true;
        }
        Error(where + ": " + name + " must be a number within float range" +
              (infinity ? " or \"Infinity\"/\"-Infinity\"" : "") + ", found " + Excerpt(*it));
        return false;
    }

    // Walks one list of a gradient, checks that each entry is an object holding the member named
    // by value, and leaves the rest to read. It stops at the first failure. An absent list is
    // success with no entries read.
    template <class F>
    bool GradientKeys(const json& gradient, const char* list, const char* value, F&& read) {
        auto it = gradient.find(list);
        if (it == gradient.end()) {
            return true;
        }
        if (!it->is_array()) {
            Error(std::string(list) + " must be a list, found " + KindOf(*it));
            return false;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const json& k = (*it)[i];
            const std::string where = std::string(list) + "[" + std::to_string(i) + "]";
            if (!k.is_object() || !k.contains(value)) {
                Error(where + ": expected {\"" + value + "\": ..., \"time\": ...}");
                return false;
            }
            if (!read(k, where)) {
                return false;
            }
        }
        return true;
    }

    bool GradientTime(const json& key, const std::string& where, float& out) {
        auto it = key.find("time");
        double t = 0;
        // The first test guards the two after it, which dereference it. The plain Number is enough
        // because 0..1 fits a float, and the negated comparison also turns away a NaN.
        if (it == key.end() || !Number(*it, t) || !(t >= 0.0 && t <= 1.0)) {
            Error(where + ": time must be a number within 0..1" +
                  (it == key.end() ? std::string() : ", found " + Excerpt(*it)));
            return false;
        }
        out = static_cast<float>(t);
        return true;
    }

    // [a, b, ...] with min..max numbers, or an object of the named members; true when set. Members
    // past `min` that the text leaves out keep their current values (a colour's alpha).
    template <class V>
    bool Components(V& v, std::initializer_list<const char*> names, size_t min, size_t max) {
        // Works on a copy in values and writes v back at the end, so a failure halfway changes
        // nothing. The array has four places, so names and max must not exceed 4.
        const json& n = Node();
        float values[4] = {0, 0, 0, 0};
        // Seeding with the current values is what lets an omitted optional component survive. For
        // a colour with min 3 and max 4, a list of three overwrites places 0 to 2 and place 3
        // still holds the old alpha.
        for (size_t i = 0; i < names.size(); ++i) {
            values[i] = v[static_cast<int>(i)];
        }
        if (n.is_array() && n.size() >= min && n.size() <= max) {
            for (size_t k = 0; k < n.size(); ++k) {
                double d = 0;
                if (!Number(n[k], d)) {
                    Error("expected numbers in the list");
                    return false;
                }
                values[k] = static_cast<float>(d);
            }
        } else if (n.is_object()) {
            size_t k = 0;
            for (const char* name : names) {
                auto it = n.find(name);
                double d = 0;
                if (it != n.end()) {
                    if (!Number(*it, d)) {
                        Error(std::string("expected a number for '") + name + "'");
                        return false;
                    }
                    values[k] = static_cast<float>(d);
                } else if (k < min) {
                    Error(std::string("missing '") + name + "'");
                    return false;
                }
                ++k;
            }
        } else {
            Error("expected a list of " + std::to_string(min) +
                  (max > min ? " or " + std::to_string(max) : "") + " numbers, found " + KindOf(n));
            return false;
        }
        for (size_t i = 0; i < names.size(); ++i) {
            v[static_cast<int>(i)] = values[i];
        }
        return true;
    }

    // Prefers the name that authors write in "$type" and falls back to the C++ type name for a
    // type that is not registered, such as a base class.
    static std::string ShortName(const std::type_info& type) {
        if (const SettingsRegistry::Type* t = SettingsRegistry::Find(type)) {
            return t->name;
        }
        return TypeName(type);
    }

    // Builds an asset from the current node, which the callers have checked to be an object. Null
    // means that the reason is already reported. Problems inside the fields do not lead to null:
    // the asset is returned partly filled and the errors tell.
    std::unique_ptr<SettingsAsset> MakeInline(const std::type_info& type, AssetCheck check) {
        const json& n = Node();
        auto it = n.find("$type");
        if (it == n.end() || !it->is_string()) {
            Error("an inline object needs \"$type\" (a " + ShortName(type) + ")");
            return nullptr;
        }
        const SettingsRegistry::Type* t = SettingsRegistry::Find(it->get<std::string>());
        if (t == nullptr) {
            Error("unknown settings type '" + it->get<std::string>() + "'");
            return nullptr;
        }
        // The key is made from the owner and the position: the asset at boss.loot inside "waves"
        // gets "waves:boss.loot". Two inline objects of one owner therefore differ in key as long
        // as their paths differ.
        std::unique_ptr<SettingsAsset> made = SettingsRegistry::Create(*t, _ownerKey + ":" + Path());
        // The type can be checked only on a finished object, so one of the wrong type is created
        // first and destroyed on return. Its fields are not read, which avoids further messages
        // about it.
        if (!check(made.get())) {
            Error("a " + t->name + " is not a " + ShortName(type));
            return nullptr;
        }
        // Reads with this same reader, so errors inside the inline object carry the full path from
        // the outermost node. The default skip list keeps "$type" from being reported as unknown.
        ReadObject([&](FieldVisitor& v) { t->visit(*made, v); });
        return made;
    }

    std::string _where;
    std::string _ownerKey;
    detail::ReadServices& _services;
    std::vector<std::string>& _errors;
    std::vector<RecordRefusal>* _refusals = nullptr;
    std::vector<Frame> _frames;
    BuildContext* _build = nullptr;
    GameObject* _linkBase = nullptr;
};

}  // namespace

namespace detail {

namespace {

// Loads the whole file into memory and turns each failure into a ContentError that names the file
// by displayName, with the real path in brackets.
std::string ReadText(const std::string& path, const std::string& displayName) {
    // A FIFO or a device (a link to /dev/zero) would block or never end.
    std::error_code ec;
    // The check comes before opening, since opening a FIFO is what would block. status follows
    // links, so the target counts. A missing file passes this test, because exists is false, and
    // is reported by the failed open below.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw ContentError(displayName + ": is not a regular file (" + path + ")");
    }
    // Binary mode keeps the bytes as they are, without any translation of line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentError(displayName + ": cannot be read (" + path + ")");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Authors need the line and column of every kind of failure, a number out of range included.
json Parse(const std::string& text, const std::string& displayName) {
    // Wraps every failure as "name:line:column: invalid JSON: reason", the form in which many
    // editors can jump to the place. ReadRecordJson does not come through here; it calls the
    // library's parser directly and without these options.
    json root;
    JsonParseFailure failure;
    if (!ParseJsonBounded(text, root, failure, {.comments = true, .uniqueKeys = true})) {
        throw ContentError(displayName + ":" + std::to_string(failure.line) + ":" +
                           std::to_string(failure.column) + ": invalid JSON: " + failure.what);
    }
    return root;
}

// Reads one member as pairs of name and text. An absent member gives an empty list. The library
// keeps object members sorted by key, so the pairs come in that order and not in the order of the
// file.
std::vector<std::pair<std::string, std::string>> StringMap(const json& root, const char* member,
                                                           const std::string& displayName) {
    std::vector<std::pair<std::string, std::string>> items;
    auto it = root.find(member);
    if (it == root.end()) {
        return items;
    }
    if (!it->is_object()) {
        throw ContentError(displayName + ": \"" + member + "\" must be an object of names to text");
    }
    for (auto item = it->begin(); item != it->end(); ++item) {
        // Empty text is refused along with other kinds, so later code can count on a name being
        // there.
        if (!item->is_string() || item->get<std::string>().empty()) {
            throw ContentError(displayName + ": \"" + member + "\": '" + item.key() +
                               "' must name a file or builder");
        }
        items.emplace_back(item.key(), item->get<std::string>());
    }
    return items;
}

}  // namespace

// Unlike JsonFieldReader, which collects problems, this throws at the first one. All five members
// are optional, but a name outside the list is an error, so a misspelt section cannot vanish
// unnoticed.
Manifest ReadManifest(const std::string& path, const std::string& displayName) {
    json root = Parse(ReadText(path, displayName), displayName);
    if (!root.is_object()) {
        throw ContentError(displayName + ": expected an object");
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        static const char* const known[] = {"settings", "levels", "prefabs", "scenes", "project"};
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) ==
            std::end(known)) {
            throw ContentError(displayName + ": unknown member '" + it.key() + "'");
        }
    }
    Manifest m;
    m.settings = StringMap(root, "settings", displayName);
    m.levels = StringMap(root, "levels", displayName);
    m.prefabs = StringMap(root, "prefabs", displayName);
    m.scenes = StringMap(root, "scenes", displayName);
    if (auto it = root.find("project"); it != root.end()) {
        if (!it->is_string()) {
            throw ContentError(displayName + ": \"project\" must name a scene builder");
        }
        m.project = it->get<std::string>();
    }
    return m;
}

// The result is shared and const, so one parsed file can serve several ReadSettings calls with
// different fragments without being parsed again.
std::shared_ptr<const JsonDocument> ParseJsonFile(const std::string& path, const std::string& displayName) {
    auto document = std::make_shared<JsonDocument>();
    document->displayName = displayName;
    document->root = Parse(ReadText(path, displayName), displayName);
    return document;
}

// Reads the asset at the root, or at the root's member named by fragment. Null comes with a line
// in errors, but a returned asset may have errors too, since bad fields are reported and skipped;
// a caller must look at errors in both cases.
std::unique_ptr<SettingsAsset> ReadSettings(const JsonDocument& document, const std::string& fragment,
                                            const std::string& key, ReadServices& services,
                                            std::vector<std::string>& errors,
                                            const std::function<void(SettingsAsset&)>& made) {
    // The prefix for all messages, such as "waves.json#boss" for fragment "boss", or just the
    // file's name without one.
    const std::string file = document.displayName + (fragment.empty() ? "" : "#" + fragment);
    const json* node = &document.root;
    if (!fragment.empty()) {
        // A root that is no object has no members, so it leads to the same message as an absent
        // fragment.
        auto it = node->is_object() ? node->find(fragment) : node->end();
        if (!node->is_object() || it == node->end()) {
            errors.push_back(file + ": the file has no member '" + fragment + "'");
            return nullptr;
        }
        node = &*it;
    }
    if (!node->is_object()) {
        errors.push_back(file + ": expected an object with \"$type\"");
        return nullptr;
    }
    auto type = node->find("$type");
    if (type == node->end() || !type->is_string()) {
        errors.push_back(file + ": missing \"$type\" (the settings type's name)");
        return nullptr;
    }
    const SettingsRegistry::Type* t = SettingsRegistry::Find(type->get<std::string>());
    if (t == nullptr) {
        errors.push_back(file + ": unknown settings type '" + type->get<std::string>() + "'");
        return nullptr;
    }
    std::unique_ptr<SettingsAsset> asset = SettingsRegistry::Create(*t, key);
    // Runs after creation and before any field is read. Reading can call services.ResolveAsset, so
    // this is the caller's chance to get hold of the asset before another one that refers back to
    // it is asked for; moving it below ReadObject would take that chance away.
    if (made) {
        made(*asset);
    }
    JsonFieldReader reader(*node, file + ": " + t->name + " '" + key + "'", key, services, errors);
    reader.ReadObject([&](FieldVisitor& v) { t->visit(*asset, v); });
    return asset;
}

namespace {

// Turns a layout document into objects under an existing root. The walk goes depth first and
// collects errors on the way, so an author sees all of them at once. It keeps references to
// everything it is given and is meant to live for a single Build call.
class LayoutBuilder {
public:
    LayoutBuilder(const JsonDocument& document, BuildContext& context, GameObject& root,
                  ReadServices& services)
        : _document(document), _context(context), _root(root), _services(services) {}

    void Build() {
        const json& node = _document.root;
        if (!node.is_object()) {
            Error(_root.Name(), "a layout is an object (the root node)");
        } else if (node.contains("prefab")) {
            Error(_root.Name(), "the root node cannot be a prefab instance; place it as a child");
        } else {
            BuildNode(node, _root, _root.Name());
        }
        // Errors are looked at only after the whole tree was walked. Objects and components may
        // therefore already exist in the context when this throws.
        if (!_errors.empty()) {
            throw ContentError(Joined(_errors));
        }
    }

private:
    void Error(const std::string& path, const std::string& what) {
        _errors.push_back(_document.displayName + ": " + path + ": " + what);
    }

    // Reads a single value. If it does not fit, out keeps what it held, which is why the callers
    // below fill it with the object's current value first and can then set it without testing for
    // success.
    template <class T>
    void Read(const json& value, const std::string& where, T& out) {
        JsonFieldReader reader(value, _document.displayName + ": " + where, _root.Name(), _services, _errors);
        reader.Value(out);
    }

    // Applies one node to an object that already exists, then creates its children and calls
    // itself for each. Members that are absent leave the object as it is, which matters for a
    // nested prefab: its own position stays unless the node gives one.
    void BuildNode(const json& node, GameObject& go, const std::string& path) {
        // "prefab" is listed although this method does not read it: the loop over the children has
        // dealt with it before calling here. An unknown member is reported and the rest of the
        // node is still applied.
        static const char* const known[] = {"name", "active", "position",   "rotation",  "scale",   "layer",
                                            "tag",  "prefab", "components", "overrides", "children"};
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (std::find_if(std::begin(known), std::end(known),
                             [&](const char* k) { return it.key() == k; }) == std::end(known)) {
                Error(path, "unknown member '" + it.key() + "'");
            }
        }
        // Names only the root. A child got its name when it was created or nested, so its "name"
        // must not be read a second time, which would also report a bad one twice.
        if (auto it = node.find("name"); it != node.end() && &go == &_root) {
            std::string name;
            Read(*it, path + ".name", name);
            go.SetName(name);
        }
        if (auto it = node.find("active"); it != node.end()) {
            bool active = true;
            Read(*it, path + ".active", active);
            _context.SetActive(go, active);
        }
        Transform& t = go.GetTransform();
        if (auto it = node.find("position"); it != node.end()) {
            Vector3 p = t.LocalPosition();
            Read(*it, path + ".position", p);
            t.SetLocalPosition(p);
        }
        if (auto it = node.find("rotation"); it != node.end()) {
            Quaternion r = t.LocalRotation();
            Read(*it, path + ".rotation", r);
            t.SetLocalRotation(r);
        }
        if (auto it = node.find("scale"); it != node.end()) {
            Vector3 s = t.LocalScale();
            Read(*it, path + ".scale", s);
            t.SetLocalScale(s);
        }
        if (auto it = node.find("layer"); it != node.end()) {
            int layer = go.Layer();
            Read(*it, path + ".layer", layer);
            go.SetLayer(layer);
        }
        if (auto it = node.find("tag"); it != node.end()) {
            std::string tag = go.Tag();
            Read(*it, path + ".tag", tag);
            go.SetTag(tag);
        }
        // Components come before overrides, so an override can also find a component that this
        // same node has just added.
        ForEach(node, "components", path, [&](const json& entry, const std::string& where) {
            if (const ComponentRegistry::Type* type = ComponentType(entry, where)) {
                // The type is resolved before add is called, so an entry with an unknown type adds
                // nothing to the object.
                Fields(type->add(_context, go), *type, entry, where);
            }
        });
        ForEach(node, "overrides", path, [&](const json& entry, const std::string& where) {
            if (const ComponentRegistry::Type* type = ComponentType(entry, where)) {
                // An override changes the fields it names on a component that is already there and
                // leaves the others alone. A component that the object lacks is an error, not
                // added.
                if (Component* c = type->find(go)) {
                    Fields(*c, *type, entry, where);
                } else {
                    Error(where, "the object has no " + type->name + " to override");
                }
            }
        });
        ForEach(node, "children", path, [&](const json& child, const std::string& where) {
            if (!child.is_object()) {
                Error(where, "a child is an object");
                // Leaves the callback, not the loop: the next sibling is still built, so its
                // errors are reported in the same pass.
                return;
            }
            std::string name = "GameObject";
            if (auto it = child.find("name"); it != child.end()) {
                Read(*it, where + ".name", name);
            }
            GameObject* made = nullptr;
            if (auto it = child.find("prefab"); it != child.end()) {
                std::string key;
                Read(*it, where + ".prefab", key);
                std::string error;
                // An empty key is not sent to the services. error then stays empty, and the
                // message below falls back to its own text.
                const Prefab* prefab = key.empty() ? nullptr : _services.ResolvePrefab(key, error);
                if (prefab == nullptr) {
                    Error(where, error.empty() ? "\"prefab\" needs a key" : error);
                    return;
                }
                made = &_context.Nest(*prefab, &go.GetTransform());
                // The default "GameObject" is for plain children. An instance is renamed only when
                // the node names it and otherwise keeps the name that Nest gave it.
                if (child.contains("name")) {
                    made->SetName(name);
                }
            } else {
                made = &_context.Create(name, &go.GetTransform());
            }
            // From here on paths use names where the list used positions: a child found at
            // "Level.children[0]" and called Walls is reported as "Level/Walls". It must be made
            // before this call, as the path needs its final name.
            BuildNode(child, *made, path + "/" + made->Name());
        });
    }

    // Calls f with each entry and its position, for example "Level.components[2]". An absent list
    // is nothing to do; any other kind than a list, null included, is an error.
    template <class F>
    void ForEach(const json& node, const char* member, const std::string& path, F&& f) {
        auto it = node.find(member);
        if (it == node.end()) {
            return;
        }
        if (!it->is_array()) {
            Error(path, std::string("\"") + member + "\" must be a list");
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            f((*it)[i], path + "." + member + "[" + std::to_string(i) + "]");
        }
    }

    // Finds the registered type that an entry names. Null always comes with an error already
    // recorded, so the callers simply skip the entry.
    const ComponentRegistry::Type* ComponentType(const json& entry, const std::string& where) {
        auto it = entry.is_object() ? entry.find("$type") : entry.end();
        if (!entry.is_object() || it == entry.end() || !it->is_string()) {
            Error(where, "a component is an object with \"$type\"");
            return nullptr;
        }
        const ComponentRegistry::Type* type = ComponentRegistry::Find(it->get<std::string>());
        if (type == nullptr) {
            Error(where, "unknown component type '" + it->get<std::string>() + "'");
        }
        return type;
    }

    void Fields(Component& component, const ComponentRegistry::Type& type, const json& entry,
                const std::string& where) {
        JsonFieldReader reader(entry, _document.displayName + ": " + where + " (" + type.name + ")",
                               _root.Name(), _services, _errors);
        // Links start from the layout's root and not from the object that holds the component, so
        // the same path means the same object anywhere in the layout.
        reader.LinkInto(_context, _root);
        // ReadObject runs even for a type without a visit function, because its end check still
        // has to report stray members: such a component with {"speed": 1} yields an unknown field.
        reader.ReadObject([&](FieldVisitor& v) {
            if (type.visit != nullptr) {
                type.visit(component, v);
            }
        });
    }

    const JsonDocument& _document;
    BuildContext& _context;
    GameObject& _root;
    ReadServices& _services;
    std::vector<std::string> _errors;
};

}  // namespace

void BuildLayout(const JsonDocument& document, BuildContext& context, GameObject& root,
                 ReadServices& services) {
    LayoutBuilder(document, context, root, services).Build();
}

namespace {

// Writes the fields a FieldVisitor walks as a JSON tree. Only what a saved record holds has a
// written form; references into the catalogue or a prefab are never saved and write null.
class JsonFieldWriter final : public FieldVisitor {
public:
    // The root node belongs to the caller and must outlive the writer. The stack mirrors the
    // reader's frames: its last entry is the node being written.
    explicit JsonFieldWriter(json& root) { _nodes.push_back(&root); }

protected:
    bool Reading() const override { return false; }
    bool EnterField(const char* name) override {
        json& object = Node();
        if (!object.is_object()) {
            object = json::object();
        }
        // The member is created here if needed. The library's objects are ordered maps, whose
        // entries stay in place when others are added, so the pointer holds until LeaveField.
        _nodes.push_back(&object[name]);
        return true;
    }
    void LeaveField() override { _nodes.pop_back(); }
    bool BeginObject() override {
        // Turns a fresh null node into an object even if no field follows, so an empty struct is
        // written as {} and not as null, which the reader would refuse. A node that is already an
        // object keeps its members.
        if (!Node().is_object()) {
            Node() = json::object();
        }
        return true;
    }
    void EndObject() override {}
    size_t BeginArray(size_t currentSize) override {
        // Set at once, so that an empty list is written as [] and not as null. Returning the
        // current size makes the walk cover each element that exists.
        Node() = json::array();
        return currentSize;
    }
    void EnterElement(size_t) override {
        // The list's other elements are complete, so growing it moves nothing still being written.
        Node().push_back(nullptr);
        _nodes.push_back(&Node().back());
    }
    bool LeaveElement() override {
        _nodes.pop_back();
        return true;
    }
    void EndArray() override {}
    // Answers whether the value is null, as the reader does. When it is not, the node is left for
    // the calls that follow to fill.
    bool NullValue(bool isNull) override {
        if (isNull) {
            Node() = nullptr;
        }
        return isNull;
    }
    size_t Refusals() const override { return 0; }

    void Visit(bool& v) override { Node() = v; }
    // The double holds the float exactly, so 0.1f is written with more digits, as
    // 0.10000000149011612, and narrows back to the same float. The library writes infinities and
    // NaN as null, which the reader refuses for a number.
    void Visit(float& v) override { Node() = static_cast<double>(v); }
    void Visit(double& v) override { Node() = v; }
    void Visit(std::string& v) override { Node() = v; }
    void Visit(Vector2& v) override { Node() = {v.x, v.y}; }
    void Visit(Vector3& v) override { Node() = {v.x, v.y, v.z}; }
    void Visit(Vector4& v) override { Node() = {v.x, v.y, v.z, v.w}; }
    // Written as four raw components, so the reader takes its four-number branch and no conversion
    // through Euler angles is involved.
    void Visit(Quaternion& v) override { Node() = {v.x, v.y, v.z, v.w}; }
    // Alpha is always written, so reading it back does not depend on the alpha that the target
    // happens to hold.
    void Visit(Color& v) override { Node() = {v.r, v.g, v.b, v.a}; }
    void Visit(AnimationCurve&) override { Node() = nullptr; }
    void Visit(Gradient&) override { Node() = nullptr; }
    void Visit(AssetReference& v) override {
        // The key itself is saved, unlike the asset pointers below. An empty one becomes null,
        // which reads back as an empty reference.
        Node() = v.RuntimeKey().empty() ? json(nullptr) : json(v.RuntimeKey());
    }
    void Visit(std::chrono::system_clock::time_point& v) override { Node() = FormatUtcDate(v); }
    bool Integer(int64_t& value, int64_t, int64_t) override {
        Node() = value;
        return true;
    }
    // Prefers the name, so a record still reads correctly if the numbers behind the names change.
    // Where two names share a value the first listed is written. A value without a name is written
    // as its number.
    bool Enum(int64_t& value, const EnumNames& names) override {
        for (const auto& [name, v] : names.values) {
            if (v == value) {
                Node() = name;
                return true;
            }
        }
        Node() = value;
        return true;
    }
    void AssetPointer(SettingsAsset*&, const std::type_info&, AssetCheck) override { Node() = nullptr; }
    void OwnedAsset(std::unique_ptr<SettingsAsset>&, const std::type_info&, AssetCheck) override {
        Node() = nullptr;
    }
    void ObjectReference(void*, RefAssign, const std::type_info&) override { Node() = nullptr; }

private:
    json& Node() { return *_nodes.back(); }
    std::vector<json*> _nodes;
};

// A saved record refers to nothing in the catalogue.
class NoReadServices final : public detail::ReadServices {
public:
    SettingsAsset* ResolveAsset(const std::string&, std::string& error) override {
        // AssetPointer passes this text on to Error, so a key in a record ends up as a refusal
        // with this reason and the field keeps its value.
        error = "a saved record refers to no asset";
        return nullptr;
    }
    const Prefab* ResolvePrefab(const std::string&, std::string& error) override {
        error = "a saved record refers to no prefab";
        return nullptr;
    }
    void AdoptInline(std::unique_ptr<SettingsAsset>) override {}
};

}  // namespace

std::string WriteRecordJson(const std::function<void(FieldVisitor&)>& visit) {
    // Starting from an object makes a visit that names no field give "{}", which ReadRecordJson
    // accepts as a record.
    json root = json::object();
    JsonFieldWriter writer(root);
    visit(writer);
    // Compact, on one line. Without the replace handler, text that is not valid UTF-8 would make
    // dump throw and the record could not be written at all.
    return root.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Reads what WriteRecordJson wrote. visit may run against defaults: fields that are missing or
// refused keep what they hold, and reading.refused lists the refused ones with paths that start at
// rootName.
RecordReading ReadRecordJson(std::string_view text, const std::string& rootName,
                             const std::function<void(FieldVisitor&)>& visit) {
    RecordReading reading;
    // The last argument turns exceptions off; broken text gives a discarded value instead, which
    // the next line tests.
    json root = json::parse(text, nullptr, false);
    // The early return leaves refused empty, just like a flawless record, so a caller has to test
    // isObject to tell the two apart.
    if (root.is_discarded() || !root.is_object()) {
        return reading;
    }
    reading.isObject = true;
    NoReadServices services;
    // The reader's constructor needs an error list, but with refusals given Error() does not write
    // to it, so it stays empty.
    std::vector<std::string> unused;
    JsonFieldReader reader(root, rootName, rootName, services, unused, &reading.refused);
    // The skip list is empty because "$type" has no special meaning in a record; unknown members
    // are ignored in this mode anyway.
    reader.ReadObject([&](FieldVisitor& v) { visit(v); }, {});
    return reading;
}

}  // namespace detail
}  // namespace engine
