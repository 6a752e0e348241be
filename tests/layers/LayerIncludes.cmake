cmake_minimum_required(VERSION 3.25)
# The layers point down: app may include anything, content may include game and engine, game
# may include only engine, and engine includes none of the layers above it. Every folder is on
# the include path of every target, so the compiler would take an include that points up; this
# scan reads every source file of engine/ and game/ and names each such include.
#   cmake -DROOT=<source dir> -P LayerIncludes.cmake
# layer -> the layers above it, which it must not include
set(above_engine "game;content;app")
set(above_game   "content;app")

include(${CMAKE_CURRENT_LIST_DIR}/IncludeScan.cmake)
set(problems "")
set(n 0)
foreach(layer engine game)
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  list(LENGTH files count)
  math(EXPR n "${n} + ${count}")
  list(JOIN above_${layer} "|" up)
  foreach(f IN LISTS files)
    include_lines("${ROOT}" "${f}" lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*[<\"](\\.\\./)*(${up})/")
        add_problem("${f}" "${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
report_problems("${problems}" "includes that point up a layer" "${n} files, every include points down")
