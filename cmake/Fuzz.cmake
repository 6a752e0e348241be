# The libFuzzer targets (fuzz/) are built with clang as a project of their own, beside this
# build in <build>/fuzz, when clang is there and can link a fuzzer (clang and
# libclang-rt-14-dev, installed by scripts/setup.sh). Each gets a short bounded run in the
# test suite; fuzz/run.sh and the README give longer ones.
option(GRUBDELVE_FUZZ "Build the fuzz targets with clang and run each briefly in the tests" ON)
set(GRUBDELVE_FUZZ_SECONDS 4 CACHE STRING "Seconds each fuzz target runs in the test suite")

function(grubdelve_fuzz_tests)
  find_program(GRUBDELVE_CLANGXX NAMES clang++ clang++-14)
  if(NOT GRUBDELVE_CLANGXX)
    message(STATUS "No clang++: the fuzz targets are not built")
    return()
  endif()
  set(probe "${PROJECT_BINARY_DIR}/fuzz-probe.cpp")
  file(WRITE "${probe}" "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n")
  execute_process(COMMAND "${GRUBDELVE_CLANGXX}" -fsanitize=fuzzer,address "${probe}" -o "${PROJECT_BINARY_DIR}/fuzz-probe"
                  RESULT_VARIABLE linked OUTPUT_QUIET ERROR_QUIET)
  if(NOT linked EQUAL 0)
    message(STATUS "clang++ cannot link a fuzzer (libclang-rt-14-dev missing?): the fuzz targets are not built")
    return()
  endif()

  include(ExternalProject)
  ExternalProject_Add(fuzzers
    SOURCE_DIR "${PROJECT_SOURCE_DIR}/fuzz"
    BINARY_DIR "${PROJECT_BINARY_DIR}/fuzz"
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${GRUBDELVE_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DGRUBDELVE_VERSION=${PROJECT_VERSION}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)

  set(src "${PROJECT_SOURCE_DIR}")
  set(seeds_save_stream "${src}/tests/fixtures/save")
  set(seeds_level_reader "${src}/assets/levels" "${src}/tests/fixtures/levels" "${src}/bench/levels")
  set(seeds_script_reader "${src}/fuzz/corpus/script" "${src}/assets/replays")
  set(seeds_recording_reader "${src}/fuzz/corpus/recording")
  set(dict_save_stream save)
  set(dict_level_reader level)
  set(dict_script_reader script)
  set(dict_recording_reader recording)
  foreach(target save_stream level_reader script_reader recording_reader)
    add_test(NAME fuzz_${target}
      COMMAND "${src}/fuzz/run.sh" "${PROJECT_BINARY_DIR}/fuzz/${target}" ${GRUBDELVE_FUZZ_SECONDS}
              "${src}/fuzz/dict/${dict_${target}}.dict" ${seeds_${target}})
    set_tests_properties(fuzz_${target} PROPERTIES TIMEOUT 120 LABELS fuzz
      ENVIRONMENT "ARTIFACTS=${PROJECT_BINARY_DIR}/fuzz-artifacts/${target}")
  endforeach()
endfunction()
