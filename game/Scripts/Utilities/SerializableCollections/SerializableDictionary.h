#pragma once
// SerializableDictionary: the keyed table settings assets are authored with. The stored form is an
// ordered list of {Key, Value} pairs; after loading, the list is rebuilt into a lookup (the first
// pair of a repeated key wins, the repeat stays in the list and raises KeyCollision). Every later
// edit keeps the list and the lookup in step, so that what is written back is always the list.
//
// Enumeration follows the authored order, skipping repeats: several owners read "the last key" or
// count entries by position, which only a stable order answers.
#include "engine/assets/FieldVisitor.h"

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fendrel {

template <class TKey, class TValue>
class SerializableDictionary {
public:
    struct KeyValuePair {
        TKey Key{};
        TValue Value{};

        KeyValuePair() = default;
        KeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}

        void VisitFields(engine::FieldVisitor& visitor) {
            visitor.Field("Key", Key);
            visitor.Field("Value", Value);
        }
    };

    // Walks the pairs of the lookup in authored order.
    class Iterator {
    public:
        Iterator(const SerializableDictionary* owner, size_t index) : _owner(owner), _index(index) { Skip(); }
        const KeyValuePair& operator*() const { return _owner->list[_index]; }
        const KeyValuePair* operator->() const { return &_owner->list[_index]; }
        Iterator& operator++() {
            ++_index;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return _index == other._index; }
        bool operator!=(const Iterator& other) const { return _index != other._index; }

    private:
        void Skip() {
            while (_index < _owner->list.size() && !_owner->IsLive(_index)) {
                ++_index;
            }
        }
        const SerializableDictionary* _owner;
        size_t _index;
    };

    SerializableDictionary() = default;
    SerializableDictionary(std::initializer_list<KeyValuePair> pairs) : list(pairs) { OnAfterDeserialize(); }

    // Reads. An absent key throws std::out_of_range, as a standard dictionary fails.
    const TValue& operator[](const TKey& key) const { return list[indexByKey.at(key)].Value; }
    bool ContainsKey(const TKey& key) const { return indexByKey.find(key) != indexByKey.end(); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const auto it = indexByKey.find(key);
        if (it == indexByKey.end()) {
            return false;
        }
        value = list[it->second].Value;
        return true;
    }
    // The value, or null when the key is absent.
    const TValue* Find(const TKey& key) const {
        const auto it = indexByKey.find(key);
        return it == indexByKey.end() ? nullptr : &list[it->second].Value;
    }
    size_t Count() const { return indexByKey.size(); }
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(Count());
        for (const KeyValuePair& pair : *this) {
            keys.push_back(pair.Key);
        }
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(Count());
        for (const KeyValuePair& pair : *this) {
            values.push_back(pair.Value);
        }
        return values;
    }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, list.size()); }

    bool IsReadOnly() const { return _isReadOnly; }
    void SetIsReadOnly(bool readOnly) { _isReadOnly = readOnly; }
    bool KeyCollision() const { return keyCollision; }
    // The stored form, repeats included.
    const std::vector<KeyValuePair>& List() const { return list; }

    // The indexer's set: replaces the key's pair in place, or appends a new pair.
    void Set(const TKey& key, TValue value) {
        const auto it = indexByKey.find(key);
        if (it != indexByKey.end()) {
            list[it->second] = KeyValuePair(key, std::move(value));
            return;
        }
        indexByKey.emplace(key, list.size());
        list.emplace_back(key, std::move(value));
    }

    // False, with nothing changed, when the key is already present.
    bool Add(const TKey& key, TValue value) {
        if (ContainsKey(key)) {
            return false;
        }
        indexByKey.emplace(key, list.size());
        list.emplace_back(key, std::move(value));
        return true;
    }
    bool Add(const KeyValuePair& pair) { return Add(pair.Key, pair.Value); }

    bool Remove(const TKey& key) {
        const auto it = indexByKey.find(key);
        if (it == indexByKey.end()) {
            return false;
        }
        const size_t position = it->second;
        indexByKey.erase(it);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
        // Only positions behind the removed pair move. Repeats left by a collided load sit in the
        // list without a recorded position, so walking the list here would lower a surviving key
        // twice and send it outside the list.
        for (auto& [k, index] : indexByKey) {
            if (index > position) {
                --index;
            }
        }
        return true;
    }

    // The key is present and holds an equal value.
    bool Contains(const KeyValuePair& pair) const {
        const TValue* value = Find(pair.Key);
        return value != nullptr && *value == pair.Value;
    }
    bool Remove(const KeyValuePair& pair) { return Contains(pair) ? Remove(pair.Key) : false; }

    void Clear() {
        list.clear();
        indexByKey.clear();
    }

    // Copies the lookup's pairs, in enumeration order, into `array` from `arrayIndex` on.
    void CopyTo(KeyValuePair* array, size_t arrayLength, std::ptrdiff_t arrayIndex) const {
        if (array == nullptr) {
            throw std::invalid_argument("The array cannot be null.");
        }
        if (arrayIndex < 0) {
            throw std::out_of_range("The starting array index cannot be negative.");
        }
        if (static_cast<size_t>(arrayIndex) > arrayLength ||
            arrayLength - static_cast<size_t>(arrayIndex) < Count()) {
            throw std::invalid_argument("The destination array has fewer elements than the collection.");
        }
        size_t i = static_cast<size_t>(arrayIndex);
        for (const KeyValuePair& pair : *this) {
            array[i++] = pair;
        }
    }

    // The list is always current; nothing to do before writing.
    void OnBeforeSerialize() {}
    // Rebuilds the lookup from the list: the first pair of a key wins.
    void OnAfterDeserialize() {
        indexByKey.clear();
        keyCollision = false;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!indexByKey.emplace(list[i].Key, i).second) {
                keyCollision = true;
            }
        }
    }

    // Authored as a list of {"Key": .., "Value": ..} pairs.
    friend void VisitFieldValue(engine::FieldVisitor& visitor, SerializableDictionary& dictionary) {
        dictionary.OnBeforeSerialize();
        visitor.Value(dictionary.list);
        dictionary.OnAfterDeserialize();
    }

private:
    bool IsLive(size_t index) const {
        const auto it = indexByKey.find(list[index].Key);
        return it != indexByKey.end() && it->second == index;
    }

    std::vector<KeyValuePair> list;
    // Where each key's pair sits in `list`; reads go through it, so the lookup's values are the
    // list's own.
    std::unordered_map<TKey, size_t> indexByKey;
    bool keyCollision = false;
    bool _isReadOnly = false;
};

}  // namespace fendrel
