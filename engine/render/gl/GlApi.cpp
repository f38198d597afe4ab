/*
 * Expands the function list twice: once to define each pointer as null, once to look up its
 * address by name in Load.
 */
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

bool Load(ProcLoader loader, std::string& error) {
    error.clear();
    if (loader == nullptr) {
        error = "no GL proc-address loader given";
        return false;
    }
#define ENGINE_GL_LOAD(type, name)                                \
    name = reinterpret_cast<type>(loader(#name));                 \
    if (name == nullptr) {                                        \
        error += error.empty() ? "missing GL functions: " : ", "; \
        error += #name;                                           \
    }
    // Goes through the whole list even after a miss, so error names all that are absent.
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return error.empty();
}

}  // namespace engine::gl
