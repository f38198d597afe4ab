/*
 * Answers requests for screens with null and logs each type the first time it is asked for, so
 * repeated requests do not flood the log.
 */
#include "content/scenes/StandInServices.h"

#include "engine/core/Log.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace content {

namespace {
std::string Readable(std::type_index type) {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
    // fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
} // namespace

engine::Task<fendrel::UIScreen*> StandInUIManager::ShowScreenOfType(std::type_index type) {
    if (std::find(_requested.begin(), _requested.end(), type) == _requested.end()) {
        engine::Log::Info("UI: the game has no {} yet", Readable(type));
    }
    // Recorded after the search; the other way round, no request would look new.
    _requested.push_back(type);
    co_return nullptr;
}

} // namespace content
