# shipped_files(VARIABLE REGEX) sets VARIABLE to the files of
# packaging/sources.txt, the one list of what the distributions ship, whose
# path (from the root of the tree) matches REGEX: absolute paths, in the
# list's order.
include_guard(GLOBAL)

function(shipped_files variable regex)
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/sources.txt lines REGEX "${regex}")
  set(files)
  foreach(line IN LISTS lines)
    list(APPEND files ${PROJECT_SOURCE_DIR}/${line})
  endforeach()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()
