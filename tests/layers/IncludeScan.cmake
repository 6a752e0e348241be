# What the include scans share: each include line of a source file, and their report.
#   include_lines(<source dir> <file> <out var>)
function(include_lines root file out)
  file(STRINGS "${root}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Notes a line of a file that breaks the scan's rule in `problems`.
macro(add_problem file line)
  string(STRIP "${line}" stripped)
  list(APPEND problems "${file}: ${stripped}")
endmacro()

# Fails naming every problem under `title`, or says `fine`.
function(report_problems problems title fine)
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "${title}:\n  ${text}")
  endif()
  message(STATUS "${fine}")
endfunction()
