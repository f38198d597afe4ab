#pragma once
// Small helpers over sequences. An absent sequence is a null pointer to it; a present one is any
// range (a container, a view, a lazy generator).
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"

#include <cassert>
#include <cstddef>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>
#include <vector>

namespace fendrel {

class EnumerableExtensions {
public:
    // True when the sequence is absent or yields nothing. A counted collection answers by its
    // count; any other sequence is asked for its first element only.
    template <class TSequence>
    static bool IsNullOrEmpty(const TSequence* sequence) {
        return sequence == nullptr || IsNullOrEmpty(*sequence);
    }
    template <class TSequence>
    requires std::ranges::range<const TSequence>
    static bool IsNullOrEmpty(const TSequence& sequence) {
        if constexpr (std::ranges::sized_range<const TSequence>) {
            return std::ranges::size(sequence) == 0;
        } else {
            return std::ranges::begin(sequence) == std::ranges::end(sequence);
        }
    }
    template <class TSequence>
    requires(std::ranges::range<TSequence> &&
             !std::ranges::range<const TSequence>) static bool IsNullOrEmpty(TSequence& sequence) {
        // Sequences that can only be walked while mutable (lazy generators).
        return std::ranges::begin(sequence) == std::ranges::end(sequence);
    }

    // The element at `index` when it is below the length, else the first. The array must not be
    // empty; indices below zero are not expected.
    template <class T>
    static const T& ElementAtOrFirst(const std::vector<T>& array, size_t index) {
        return index < array.size() ? array[index] : array.front();
    }

    // The distinct elements that differ from `item`, in the order they first occur.
    template <class TSequence, class T>
    static auto Except(const TSequence& sequence, const T& item) {
        using Element = std::ranges::range_value_t<const TSequence>;
        std::vector<Element> result;
        for (const auto& element : sequence) {
            if (element == item) {
                continue;
            }
            bool seen = false;
            for (const Element& kept : result) {
                if (kept == element) {
                    seen = true;
                    break;
                }
            }
            if (!seen) {
                result.push_back(element);
            }
        }
        return result;
    }

    // The elements that are present, lazily and in order: null pointers, empty smart pointers and
    // Refs to destroyed objects are left out; values of other types are all kept.
    template <class TSequence>
    static auto NoNulls(TSequence& sequence) {
        return sequence | std::views::filter([](const auto& element) { return IsPresent(element); });
    }

    // The sequence itself, or an empty one when it is absent.
    template <class TSequence>
    static const TSequence& OrEmpty(const TSequence* sequence) {
        static const TSequence empty{};
        return sequence != nullptr ? *sequence : empty;
    }

    // One element chosen uniformly. An empty collection has nothing to choose: null, and an error
    // in the log (drawing an index from [0, 0) would read outside it).
    template <class TCollection>
    static auto PickRandom(TCollection& collection, engine::IRandom& random = engine::DefaultRandom())
        -> decltype(&*std::ranges::begin(collection)) {
        const auto count = static_cast<int>(std::ranges::distance(collection));
        if (count == 0) {
            assert(!"PickRandom of an empty collection");
            engine::Log::Error("Error. PickRandom of an empty collection");
            return nullptr;
        }
        auto it = std::ranges::begin(collection);
        std::ranges::advance(it, random.Range(0, count));
        return &*it;
    }

private:
    template <class T>
    static bool IsPresent(const T& element) {
        if constexpr (std::is_pointer_v<T>) {
            return element != nullptr;
        } else if constexpr (requires {
                                 element.Get();
                                 static_cast<bool>(element);
                             }) {
            return static_cast<bool>(element);
        } else {
            return true;
        }
    }
};

}  // namespace fendrel
