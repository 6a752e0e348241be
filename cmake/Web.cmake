# The web build: the same game compiled by Emscripten for a browser (WebAssembly, WebGL 2).
# scripts/web-build.sh configures it with Emscripten's toolchain and
#   -DGRUBDELVE_WEB_DEPS=DIR   the libraries scripts/web-deps.sh built (DIR/lib/pkgconfig)
# It builds the game's libraries and app/web (the page's program) only: no tests, tools,
# benchmarks or desktop packaging.
if(NOT GRUBDELVE_WEB_DEPS)
  message(FATAL_ERROR "the web build needs -DGRUBDELVE_WEB_DEPS=DIR (scripts/web-deps.sh builds DIR)")
endif()
set(GRUBDELVE_TESTS OFF CACHE BOOL "" FORCE)
set(GRUBDELVE_BENCH OFF CACHE BOOL "" FORCE)
set(GRUBDELVE_FUZZ OFF CACHE BOOL "" FORCE)

# pkg-config and find_package read the web libraries' files alone; their paths count as
# inside the toolchain's search roots.
set(ENV{PKG_CONFIG_LIBDIR} "${GRUBDELVE_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${GRUBDELVE_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${GRUBDELVE_WEB_DEPS}")

# C++20 pieces the toolchain's libc++ 13 lacks (web/compat), found before its own headers.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")
# Threads: the sound clips are made on worker threads, as on the desktop.
add_compile_options(-pthread)
add_link_options(-pthread)
# The coroutine types come from <experimental/coroutine> through web/compat, which clang 14
# warns about.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Per-file settings, once the layers' targets exist.
#
# Where clang 14's optimizer turns a routine's resumption into a required tail call, that file
# needs WebAssembly's tail-call feature (in every current browser). Only there: with the
# feature on, clang 14 also turns ordinary calls in tail position into tail calls, and some of
# those pass the address of a local of the returning function, whose stack space the call
# then reuses (seen as characters falling through the floor: CharacterController::move's
# results). A file that needs the feature says so by the build error "WebAssembly 'tail-call'
# feature not enabled"; add it here.
function(grubdelve_web_sources)
  set_source_files_properties("${PROJECT_SOURCE_DIR}/game/levelctl/LevelController.cpp"
    DIRECTORY "${PROJECT_SOURCE_DIR}/game" PROPERTIES COMPILE_OPTIONS -mtail-call)
endfunction()
