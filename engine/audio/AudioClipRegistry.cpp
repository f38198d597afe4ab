/*
 * Maps each key to a maker and to the shared future of its clip, all behind one mutex. Whoever
 * asks first starts the make, and later callers share its result until Forget clears it. Waits and
 * deferred makes run on a copied future after the lock is released, so a slow maker does not hold
 * up other keys and may itself ask for another clip.
 */
#include "engine/audio/AudioClipRegistry.h"

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Entry {
    AudioClipRegistry::Maker maker;
    std::shared_future<std::shared_ptr<AudioClip>> made;
};

// Built on first use, so clips can be registered during static initialisation. The transparent
// comparison finds a string_view without building a string.
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

std::atomic<bool>& Cancelled() {
    static std::atomic<bool> cancelled{false};
    return cancelled;
}

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

Entry* Find(std::string_view key) {
    auto& entries = Entries();
    auto it = entries.find(key);
    return it != entries.end() ? &it->second : nullptr;
}

// Call with the lock held, or two threads could both start the make. The first start fixes the
// policy: a make left deferred stays so if Prepare comes later. std::async copies the maker, so
// erasing the entry does not disturb a running make.
void Start(Entry& entry, std::launch policy) {
    if (!entry.made.valid()) {
        entry.made = std::async(policy, entry.maker).share();
    }
}

}  // namespace

void AudioClipRegistry::Register(std::string key, Maker maker) {
    std::lock_guard guard(Lock());
    Entries()[std::move(key)] = Entry{std::move(maker), {}};
}

void AudioClipRegistry::Unregister(std::string_view key) {
    std::shared_future<std::shared_ptr<AudioClip>> made;
    {
        std::lock_guard guard(Lock());
        auto& entries = Entries();
        if (auto it = entries.find(key); it != entries.end()) {
            made = it->second.made;
            entries.erase(it);
        }
    }
    if (made.valid()) {
        made.wait();
    }
}

bool AudioClipRegistry::Has(std::string_view key) {
    std::lock_guard guard(Lock());
    return Find(key) != nullptr;
}

std::shared_ptr<const AudioClip> AudioClipRegistry::Get(std::string_view key) {
    std::shared_future<std::shared_ptr<AudioClip>> made;
    {
        std::lock_guard guard(Lock());
        Entry* entry = Find(key);
        if (entry == nullptr) {
            return nullptr;
        }
        // Deferred, so that the maker runs in get() below and not under the lock.
        Start(*entry, std::launch::deferred);
        made = entry->made;
    }
    // A null result is kept like a clip, and an exception from the maker is rethrown to each
    // caller that shares this future.
    return made.get();
}

std::shared_ptr<const AudioClip> AudioClipRegistry::TryGet(std::string_view key) {
    std::shared_future<std::shared_ptr<AudioClip>> made;
    {
        std::lock_guard guard(Lock());
        Entry* entry = Find(key);
        if (entry == nullptr) {
            return nullptr;
        }
        Start(*entry, std::launch::async);
        made = entry->made;
    }
    if (made.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return nullptr;  // a deferred make never reports ready: it is made by Get
    }
    return made.get();
}

void AudioClipRegistry::Prepare(std::string_view key) {
    std::lock_guard guard(Lock());
    if (Entry* entry = Find(key)) {
        Start(*entry, std::launch::async);
    }
}

void AudioClipRegistry::Forget() {
    std::vector<std::shared_future<std::shared_ptr<AudioClip>>> pending;
    {
        std::lock_guard guard(Lock());
        for (auto& [key, entry] : Entries()) {
            if (entry.made.valid()) {
                // This copy outlives the reset below; dropping the last reference to a running
                // async future would block with the lock held.
                pending.push_back(entry.made);
            }
            entry.made = {};
        }
    }
    for (auto& made : pending) {
        made.wait();
    }
}

void AudioClipRegistry::WaitForBackgroundMakes() {
    std::vector<std::shared_future<std::shared_ptr<AudioClip>>> pending;
    {
        std::lock_guard guard(Lock());
        for (auto& [key, entry] : Entries()) {
            // Waiting on a deferred make would run it here.
            if (entry.made.valid() &&
                entry.made.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) {
                pending.push_back(entry.made);
            }
        }
    }
    for (auto& made : pending) {
        made.wait();
    }
}

// The flag stays up until Forget has finished waiting, so running makers can see it, and drops
// afterwards so that later makes run in full.
void AudioClipRegistry::CancelBackgroundMakes() {
    Cancelled() = true;
    Forget();
    Cancelled() = false;
}

bool AudioClipRegistry::MakingCancelled() {
    // Relaxed order is enough, as the flag publishes no other data.
    return Cancelled().load(std::memory_order_relaxed);
}

}  // namespace engine
