# The modules, each built the same way for every host.
#
# mex_modules(VARIABLE) sets VARIABLE to the names of the modules: every
# gateway mex_gateway/NAME.cpp that packaging/sources.txt ships, in its
# order. The release script and the release test read the same list; the
# Octave package's Makefile and the build script build every gateway of the
# folder they are shipped in, which holds those of the list.
#
# add_mex_module(NAME HOST host OUTPUT_DIR dir [SANITIZER thread])
# adds the target NAME_HOST (NAME_tsan with SANITIZER thread), the module
# NAME built from mex_gateway/NAME.cpp and the core for the host:
#   octave    NAME.mex, Octave's own mex.h; no link libraries (Octave
#             resolves the host operations when it loads the file)
#   stand_in  NAME.mexa64, importing the host operations from the stand-in
#             host's libmx and libmex (tests/stand_in_host/), or from their
#             ThreadSanitizer builds mx_tsan and mex_tsan with SANITIZER
#             thread (the core is then compiled into the module with it)
#   windows   NAME.mexw64, importing the host operations through the import
#             libraries of packaging/windows/ (the target
#             host_import_libraries), with the allocation functions of
#             packaging/windows/array_new_without_exceptions.cpp (no
#             exception machinery or winpthreads where a module does not
#             use them); stripped, with no link time stamp, so the same
#             sources give the same bytes in any build folder
# Every module exports mexFunction alone (mex_gateway/exports.map, or
# packaging/windows/mex_function.def) and links the C++ thread library. A
# module goes to OUTPUT_DIR with its help file mex_gateway/NAME.m beside it;
# a gateway NAME_kernel.cpp is the compiled part of the function NAME.m: it
# goes to OUTPUT_DIR/private, and NAME.m to OUTPUT_DIR, where only NAME.m
# sees it, with the shipped .m files of mex_gateway/private/ (what the
# functions with a compiled part share). Sets MEX_MODULE_TARGET to the
# target's name and MEX_MODULE_FILE to the module's path.
include_guard(GLOBAL)
include(ShippedFiles)

function(mex_modules variable)
  shipped_files(gateways "^mex_gateway/[A-Za-z0-9_]+\\.cpp$")
  set(names)
  foreach(gateway IN LISTS gateways)
    get_filename_component(name ${gateway} NAME_WE)
    list(APPEND names ${name})
  endforeach()
  set(${variable} ${names} PARENT_SCOPE)
endfunction()

function(add_mex_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "HOST;OUTPUT_DIR;SANITIZER" "")
  find_package(Threads REQUIRED)  # its target is seen in the calling folder only
  set(gateway ${PROJECT_SOURCE_DIR}/mex_gateway/${name}.cpp)
  set(help ${name})
  set(dir ${arg_OUTPUT_DIR})
  if(name MATCHES "^(.+)_kernel$")
    set(help ${CMAKE_MATCH_1})
    set(dir ${arg_OUTPUT_DIR}/private)
  endif()
  set(target ${name}_${arg_HOST})
  if(arg_SANITIZER)
    set(target ${name}_tsan)
  endif()

  if(arg_HOST STREQUAL "octave")
    add_library(${target} MODULE ${gateway})
    target_include_directories(${target} PRIVATE ${OCTAVE_INCLUDE_DIR})
    target_link_libraries(${target} PRIVATE quadrature)
    set(suffix .mex)
  elseif(arg_HOST STREQUAL "stand_in" AND arg_SANITIZER STREQUAL "thread")
    shipped_files(core "^quadrature/[^/]+\\.cpp$")
    add_library(${target} MODULE ${gateway} ${core})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/mex_api)
    target_compile_options(${target} PRIVATE -fsanitize=thread -g)
    target_link_options(${target} PRIVATE -fsanitize=thread -g -Wl,--no-undefined)
    target_link_libraries(${target} PRIVATE mx_tsan mex_tsan)
    set(suffix .mexa64)
  elseif(arg_HOST STREQUAL "stand_in")
    add_library(${target} MODULE ${gateway})
    target_link_libraries(${target} PRIVATE quadrature mx mex)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
    set(suffix .mexa64)
  elseif(arg_HOST STREQUAL "windows")
    add_library(${target} MODULE ${gateway} ${PROJECT_SOURCE_DIR}/packaging/windows/mex_function.def
                ${PROJECT_SOURCE_DIR}/packaging/windows/array_new_without_exceptions.cpp)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/mex_api)
    target_link_libraries(${target} PRIVATE quadrature ${HOST_IMPORT_LIBRARIES})
    add_dependencies(${target} host_import_libraries)
    target_link_options(${target} PRIVATE -s -Wl,--no-insert-timestamp)
    set_target_properties(${target} PROPERTIES LINK_DEPENDS "${HOST_IMPORT_LIBRARIES}")
    set(suffix .mexw64)
  else()
    message(FATAL_ERROR "add_mex_module: no host ${arg_HOST}${arg_SANITIZER}")
  endif()
  if(NOT arg_HOST STREQUAL "windows")
    target_link_options(${target} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/mex_gateway/exports.map)
  endif()
  target_link_libraries(${target} PRIVATE Threads::Threads)
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${name} SUFFIX ${suffix} LIBRARY_OUTPUT_DIRECTORY ${dir})
  # Copied at configure time and whenever it changes, not only when the
  # module is linked again (an edit of the .m alone must reach the tests).
  configure_file(${PROJECT_SOURCE_DIR}/mex_gateway/${help}.m ${arg_OUTPUT_DIR}/${help}.m COPYONLY)
  if(NOT help STREQUAL name)
    shipped_files(shared "^mex_gateway/private/[A-Za-z0-9_]+\\.m$")
    foreach(file IN LISTS shared)
      get_filename_component(file_name ${file} NAME)
      configure_file(${file} ${dir}/${file_name} COPYONLY)
    endforeach()
  endif()
  set(MEX_MODULE_TARGET ${target} PARENT_SCOPE)
  set(MEX_MODULE_FILE ${dir}/${name}${suffix} PARENT_SCOPE)
endfunction()
