# Every third-party library, found once. Imported or interface targets named dep::<name>.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(OpenAL REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED CONFIG)
# Debian's Bullet CONFIG file is broken; CMake's own FindBullet module works.
find_package(Bullet REQUIRED MODULE)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)

add_library(dep_bullet INTERFACE)
target_include_directories(dep_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(dep_bullet INTERFACE ${BULLET_LIBRARIES})

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(dep_recast INTERFACE)
target_include_directories(dep_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(dep_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

set(IMGUI_BACKEND_SRC /usr/share/doc/libimgui-dev/examples/backends)
if(NOT EXISTS ${IMGUI_BACKEND_SRC}/imgui_impl_opengl3.cpp)
  message(FATAL_ERROR "Dear ImGui's OpenGL3 backend source is missing from ${IMGUI_BACKEND_SRC} "
                      "(libimgui-dev installed with /usr/share/doc excluded?)")
endif()
