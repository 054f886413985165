# orlun_portable_library(NAME DIR [DEPS ...])
#
# A static library made of every .cpp directly in DIR and in the SUBDIRS
# named (never a win32/ folder), so modules grow by adding files without
# touching the build.
function(orlun_portable_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;SUBDIRS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(sub ${ARG_SUBDIRS})
    file(GLOB more CONFIGURE_DEPENDS ${dir}/${sub}/*.cpp)
    list(APPEND srcs ${more})
  endforeach()
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// ${name} has no sources yet.\n")
    endif()
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${ORLUN_INCLUDE_DIRS} ${TCL_INCLUDE_PATH})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ORLUN_FUZZ)
    target_compile_options(${name} PRIVATE ${ORLUN_FUZZ_FLAGS})
    target_link_options(${name} INTERFACE ${ORLUN_FUZZ_LINK})
  endif()
  set_property(GLOBAL APPEND PROPERTY ORLUN_PORTABLE_LIBS ${name})
endfunction()

# orlun_link_portable(TARGET LIBS...): links the portable libraries named
# into TARGET as one group. The core calls the modules above it by name and
# they call back into it, so their static libraries refer to each other; the
# group lets the linker go round them until every call resolves.
function(orlun_link_portable target)
  list(JOIN ARGN "," libs)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${libs}>")
endfunction()

# Every portable library that makes up the program, in the order they are
# linked.
set(ORLUN_PROGRAM_LIBS orlun_core orlun_ui orlun_script orlun_dialogs orlun_render orlun_io
    orlun_meas orlun_tools)
