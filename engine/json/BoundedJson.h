#pragma once
// BoundedJson: the one way engine code turns outside text (save files, content files) into a JSON
// tree. Every failure comes back as a value, never as an exception, so that no kind of bad input
// (a syntax error, a number past double range, invalid UTF-8) escapes the caller's handling; and
// nesting is limited, because everything that later walks the tree (dumping, destroying, reading
// fields) recurses once per level: a file nested 100,000 deep would overflow the stack.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

// Deeper than any save record or authored asset needs (the deepest shipped content is under 10).
inline constexpr int kMaxJsonDepth = 64;

struct JsonParseFailure {
    size_t line = 1;    // 1-based
    size_t column = 1;  // 1-based, in bytes
    std::string what;   // without position
};

namespace bounded_json {

// Forwards to the library's tree builder, counting depth and keeping where a failure happened.
class BoundedSax {
public:
    using Json = nlohmann::json;
    BoundedSax(Json& out, bool uniqueKeys) : _builder(out, false), _uniqueKeys(uniqueKeys) {}

    bool null() { return _builder.null(); }
    bool boolean(bool v) { return _builder.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return _builder.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return _builder.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return _builder.number_float(v, s); }
    bool string(Json::string_t& v) { return _builder.string(v); }
    bool binary(Json::binary_t& v) { return _builder.binary(v); }
    bool start_object(std::size_t n) {
        if (_uniqueKeys && _depth < kMaxJsonDepth) {
            _keys.emplace_back();
        }
        return Deeper() && _builder.start_object(n);
    }
    bool key(Json::string_t& k) {
        // The library keeps the last of two equal keys: the first would be dropped without a word.
        if (_uniqueKeys && !_keys.back().insert(k).second) {
            _duplicateKey = k;
            return false;
        }
        return _builder.key(k);
    }
    bool end_object() {
        --_depth;
        if (_uniqueKeys) {
            _keys.pop_back();
        }
        return _builder.end_object();
    }
    bool start_array(std::size_t n) { return Deeper() && _builder.start_array(n); }
    bool end_array() {
        --_depth;
        return _builder.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        _failed = true;
        // A number past double range is reported after it; authors look for where it starts.
        constexpr int kNumberOverflow = 406;
        _errorByte =
            e.id == kNumberOverflow && token.size() < position ? position - token.size() + 1 : position;
        _what = e.what();
        return false;
    }

    bool TooDeep() const { return _tooDeep; }
    // The key met a second time in one object, when keys must be unique; else empty.
    const std::string& DuplicateKey() const { return _duplicateKey; }
    bool Failed() const { return _failed; }
    size_t ErrorByte() const { return _errorByte; }
    const std::string& What() const { return _what; }

private:
    bool Deeper() {
        if (++_depth > kMaxJsonDepth) {
            _tooDeep = true;
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> _builder;
    bool _uniqueKeys;
    std::vector<std::unordered_set<std::string>> _keys;  // one per open object
    std::string _duplicateKey;
    int _depth = 0;
    bool _tooDeep = false;
    bool _failed = false;
    size_t _errorByte = 0;
    std::string _what;
};

// The byte offset of the bracket that opens level `depth` (1-based), skipping strings. Only called
// on text that parsed cleanly up to that bracket.
inline size_t OffsetOfDepth(std::string_view text, int depth) {
    int level = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++level == depth) {
                return i;
            }
        } else if (c == '}' || c == ']') {
            --level;
        }
    }
    return text.size();
}

inline void Locate(std::string_view text, size_t byte, JsonParseFailure& failure) {
    byte = std::min(byte, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    failure.line = line;
    failure.column = byte - lineStart + 1;
}

// Where the second `"key"` of the text starts: the sax reports no position for a key it refuses.
inline size_t OffsetOfSecondKey(std::string_view text, const std::string& key) {
    const std::string quoted = nlohmann::json(key).dump();
    const size_t first = text.find(quoted);
    const size_t second = first == std::string_view::npos ? first : text.find(quoted, first + 1);
    return second == std::string_view::npos ? 0 : second;
}

// The library's message without its "[json.exception...] " prefix and its own position text.
inline std::string Plain(std::string what) {
    if (const size_t bracket = what.find("] ");
        what.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) {
        what = what.substr(bracket + 2);
    }
    if (const size_t at = what.find(", column "); at != std::string::npos) {
        if (const size_t colon = what.find(": ", at); colon != std::string::npos) {
            what = what.substr(colon + 2);
        }
    }
    return what;
}

}  // namespace bounded_json

struct JsonParseOptions {
    bool comments = false;    // allows // and /* */ comments (authored content has them; saves never do)
    bool uniqueKeys = false;  // a key twice in one object is a failure (authored content)
};

// Parses the whole of `text` into `out`; false with `failure` filled on any problem.
inline bool ParseJsonBounded(std::string_view text, nlohmann::json& out, JsonParseFailure& failure,
                             JsonParseOptions options = {}) {
    const bool comments = options.comments;
    nlohmann::json parsed;
    bounded_json::BoundedSax sax(parsed, options.uniqueKeys);
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text, &sax, nlohmann::json::input_format_t::json, true, comments);
    } catch (const std::exception& e) {
        // The library reports through parse_error; anything else (out of memory) is still bad input here.
        failure = JsonParseFailure{};
        failure.what = e.what();
        return false;
    }
    if (ok && !sax.Failed() && !sax.TooDeep()) {
        out = std::move(parsed);
        return true;
    }
    if (!sax.DuplicateKey().empty()) {
        bounded_json::Locate(text, bounded_json::OffsetOfSecondKey(text, sax.DuplicateKey()), failure);
        failure.what =
            "the key " + nlohmann::json(sax.DuplicateKey()).dump() + " appears twice in one object";
        return false;
    }
    if (sax.TooDeep()) {
        bounded_json::Locate(text, bounded_json::OffsetOfDepth(text, kMaxJsonDepth + 1), failure);
        failure.what = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    // The library counts the byte it stopped at; the column is of that byte.
    bounded_json::Locate(text, sax.ErrorByte() == 0 ? 0 : sax.ErrorByte() - 1, failure);
    failure.what = bounded_json::Plain(sax.What());
    return false;
}

}  // namespace engine
