# One library target per layer folder. Every .cpp below the folder belongs to the target; the
# glob is re-checked at each build, so new files are picked up without editing build files.
set(GRUBDELVE_WARNINGS -Wall -Wextra)

function(grubdelve_layer target dir)
  cmake_parse_arguments(L "" "" "DEPS;SYSTEM_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${GRUBDELVE_WARNINGS})
    target_link_libraries(${target} PUBLIC ${L_DEPS} ${L_SYSTEM_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${L_DEPS} ${L_SYSTEM_DEPS})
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
  target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    GRUBDELVE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GRUBDELVE_FIXTURE_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    GRUBDELVE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
