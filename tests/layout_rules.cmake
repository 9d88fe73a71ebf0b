# The folders' include rules, checked over the sources as text:
# nothing under src/ includes "app/" but src/main.cpp (the shell reaches every
# subsystem, so a subsystem that climbed back to it would tie the two together),
# and the electronic clocks never include "racecalc/" (racecalc uses them, not the
# other way round).
file(GLOB_RECURSE sources "${SRC}/*.h" "${SRC}/*.cpp")
set(broken "")
foreach(file IN LISTS sources)
  file(RELATIVE_PATH rel "${SRC}" "${file}")
  file(STRINGS "${file}" includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    if(line MATCHES "^#include \"app/" AND NOT rel STREQUAL "main.cpp")
      list(APPEND broken "src/${rel}: ${line}")
    endif()
    if(rel MATCHES "^clocks/" AND line MATCHES "^#include \"racecalc/")
      list(APPEND broken "src/${rel}: ${line}")
    endif()
  endforeach()
endforeach()
if(broken)
  list(JOIN broken "\n" text)
  message(FATAL_ERROR "Includes against the folder rules:\n${text}")
endif()
