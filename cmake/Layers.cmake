# One library target per layer folder. Every .cpp below the folder belongs to the target; the
# glob is re-checked at each build, so new files are picked up without editing build files.
set(GRUBDELVE_WARNINGS -Wall -Wextra)

# Precompiled headers: engine/core/Precompiled.h (the heavy standard headers and GLM, which
# every engine header shows), parsed once per target instead of once per file; the tests add
# GoogleTest's header. CI's second build turns them off, so a file that forgets an include of
# its own still fails to build there.
option(GRUBDELVE_PCH "Precompile the heavy standard and GLM headers" ON)
function(grubdelve_precompile target)
  if(GRUBDELVE_PCH AND NOT EMSCRIPTEN)
    target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/engine/core/Precompiled.h" ${ARGN})
    # Through a precompiled header GCC 12 reports its own false alarms about the bounds of
    # std::string's inlined copies, which it keeps quiet otherwise; the build without them
    # keeps these warnings.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
    endif()
  endif()
endfunction()

#
# DEPS are other layers and pass on to whoever links this one. SYSTEM_DEPS (SDL, OpenGL,
# Bullet) are private: only this layer's own files see their headers, and users get just the
# link line, so a file in game/ that includes SDL or Bullet does not compile.
# PUBLIC_SYSTEM_DEPS is for a library the layer's headers show (GLM, the maths types).
function(grubdelve_layer target dir)
  cmake_parse_arguments(L "" "" "DEPS;SYSTEM_DEPS;PUBLIC_SYSTEM_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${GRUBDELVE_WARNINGS})
    grubdelve_precompile(${target})
    target_link_libraries(${target} PUBLIC ${L_DEPS} ${L_PUBLIC_SYSTEM_DEPS} PRIVATE ${L_SYSTEM_DEPS})
  else()
    if(L_SYSTEM_DEPS)
      message(FATAL_ERROR "${target}: a layer without sources cannot keep system libraries private")
    endif()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${L_DEPS} ${L_PUBLIC_SYSTEM_DEPS})
  endif()
endfunction()

# A test executable made of every .cpp below dir; each test is registered with CTest.
function(grubdelve_tests target dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_compile_options(${target} PRIVATE ${GRUBDELVE_WARNINGS})
  grubdelve_precompile(${target} <gtest/gtest.h>)
  target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    GRUBDELVE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GRUBDELVE_FIXTURE_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    GRUBDELVE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
