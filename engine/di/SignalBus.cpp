/*
 * Logs for the header's templates, which return without acting on undeclared signal types.
 */
#include "engine/di/SignalBus.h"

#include "engine/core/Log.h"

namespace engine {

void SignalBus::ReportUndeclared(const char* what, const std::type_info& type) {
    Log::Error("{} undeclared signal {}", what, TypeName(type));
}

}  // namespace engine
