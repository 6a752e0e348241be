cmake_minimum_required(VERSION 3.25)
# The second net behind the build checks: headers that sit straight in the system include
# folder (<epoxy/gl.h>, <GL/gl.h>, <SDL2/SDL.h>, <bullet/...>, <png.h>) need no include path,
# so the compiler cannot keep them out. This scan reads every source file and names each
# include of a system library outside the engine parts that may use it.
#   cmake -DROOT=<source dir> -P ScanIncludes.cmake
set(sdl   "SDL[A-Za-z0-9_]*\\.h|SDL2/")
set(gl    "epoxy/|GL/|GLES[0-9]*/")
set(bullet "bt[A-Z][A-Za-z0-9_]*\\.h|bullet/|BulletCollision/|BulletDynamics/|LinearMath/")
set(png   "png\\.h|pngconf\\.h|libpng[0-9]*/")
# folder -> the libraries it may include
set(allowed_engine/render   "sdl;gl;png")
set(allowed_engine/audio    "sdl")
set(allowed_engine/input    "sdl")
set(allowed_engine/platform "sdl")
set(allowed_engine/physics  "bullet")

file(GLOB_RECURSE files RELATIVE "${ROOT}"
  "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp" "${ROOT}/game/*.h" "${ROOT}/game/*.cpp"
  "${ROOT}/content/*.h" "${ROOT}/content/*.cpp" "${ROOT}/app/*.h" "${ROOT}/app/*.cpp")
include(${CMAKE_CURRENT_LIST_DIR}/IncludeScan.cmake)
set(problems "")
foreach(f IN LISTS files)
  string(REGEX MATCH "^engine/[a-z]+" part "${f}")
  set(ok "${allowed_${part}}")
  include_lines("${ROOT}" "${f}" lines)
  foreach(line IN LISTS lines)
    foreach(lib sdl gl bullet png)
      if(line MATCHES "#[ \t]*include[ \t]*[<\"](${${lib}})" AND NOT lib IN_LIST ok)
        add_problem("${f}" "${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
list(LENGTH files n)
report_problems("${problems}" "system headers outside the engine parts that own them" "${n} files, no system header out of place")
