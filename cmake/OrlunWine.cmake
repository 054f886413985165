# The Win32 half: every .cpp of a win32/ folder is compiled by wineg++ (Wine's
# headers and flags), the resources by wrc, and the program is linked by
# wineg++ from those objects and the portable static libraries.
#
# The program and its complete data folder are laid out in ${ORLUN_DATA_DIR},
# so the program built in the tree runs as installed.
set(ORLUN_DATA_DIR ${CMAKE_BINARY_DIR}/orlun)
find_program(WINEGXX wineg++)
find_program(WRC wrc)

if(NOT ORLUN_WINE OR NOT WINEGXX OR NOT WRC)
  message(STATUS "wineg++ or wrc not found: the Win32 program is not built")
  set(ORLUN_HAVE_PROGRAM OFF)
  return()
endif()
set(ORLUN_HAVE_PROGRAM ON)

set(ORLUN_WINE_FLAGS -std=c++17 -fPIC -O2 -g -Wall -Wno-unused-parameter)
if(ORLUN_ASAN)
  list(APPEND ORLUN_WINE_FLAGS -fsanitize=address)
endif()
set(wine_includes)
foreach(d ${ORLUN_INCLUDE_DIRS})
  list(APPEND wine_includes -I${d})
endforeach()

# orlun_wine_objects(OUTVAR SOURCES...): one object per source, with its
# header dependencies tracked through a depfile.
function(orlun_wine_objects outvar)
  set(objs)
  foreach(src ${ARGN})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    string(REPLACE "/" "_" flat ${rel})
    set(obj ${CMAKE_BINARY_DIR}/wineobj/${flat}.o)
    add_custom_command(OUTPUT ${obj}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/wineobj
      COMMAND ${WINEGXX} ${ORLUN_WINE_FLAGS} ${wine_includes} -MD -MF ${obj}.d -c ${src} -o ${obj}
      DEPENDS ${src}
      DEPFILE ${obj}.d
      COMMENT "wineg++ ${rel}"
      VERBATIM)
    list(APPEND objs ${obj})
  endforeach()
  set(${outvar} ${objs} PARENT_SCOPE)
endfunction()

file(GLOB ORLUN_WIN32_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/ui/win32/*.cpp
  ${CMAKE_SOURCE_DIR}/dialogs/win32/*.cpp
  ${CMAKE_SOURCE_DIR}/io/win32/*.cpp
  ${CMAKE_SOURCE_DIR}/platform/geomkern/win32/*.cpp)
orlun_wine_objects(ORLUN_WIN32_OBJECTS ${ORLUN_WIN32_SOURCES})

# The Windows resources: the manifest (UTF-8 code page) and, later, dialogs
# and pictures.
set(ORLUN_RES ${CMAKE_BINARY_DIR}/orlun.res)
file(GLOB ORLUN_RC_DEPS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/win32/*)
add_custom_command(OUTPUT ${ORLUN_RES}
  COMMAND ${WRC} -I${CMAKE_SOURCE_DIR}/resources/win32 -I${ORLUN_PICTURE_DIR} -o ${ORLUN_RES} ${CMAKE_SOURCE_DIR}/resources/win32/orlun.rc
  DEPENDS ${ORLUN_RC_DEPS} ${ORLUN_PICTURES} orlun_pictures
  COMMENT "wrc orlun.rc")

get_property(portable_libs GLOBAL PROPERTY ORLUN_PORTABLE_LIBS)
set(lib_files)
foreach(l ${portable_libs} orlun_resources)
  list(APPEND lib_files $<TARGET_FILE:${l}>)
endforeach()

set(ORLUN_EXE ${ORLUN_DATA_DIR}/orlun.exe)
add_custom_command(OUTPUT ${ORLUN_EXE} ${ORLUN_EXE}.so
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORLUN_DATA_DIR}
  COMMAND ${WINEGXX} -mwindows $<$<BOOL:${ORLUN_ASAN}>:-fsanitize=address>
          ${ORLUN_WIN32_OBJECTS} ${ORLUN_RES}
          -Wl,--start-group ${lib_files} -Wl,--end-group
          ${TCL_LIBRARY} ${ZLIB_LIBRARIES} ${CURL_LIBRARIES}
          -lcomctl32 -lcomdlg32 -lshell32 -lgdi32 -luser32 -lwinmm
          -o ${ORLUN_EXE}
  DEPENDS ${ORLUN_WIN32_OBJECTS} ${ORLUN_RES} ${portable_libs} orlun_resources
  COMMENT "wineg++ -o orlun.exe"
  VERBATIM)

# The data folder beside the program: its settings file (the program's name
# with ".ini") names the data folder and the language; the folders the
# program reads and writes at run time exist from the start.
set(ORLUN_DATA_FOLDERS macros help plugins samples cache)
file(GLOB ORLUN_LIBRARY_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/macros/*.tcl)
set(data_stamp ${CMAKE_BINARY_DIR}/orlun_data.stamp)
add_custom_command(OUTPUT ${data_stamp}
  COMMAND ${CMAKE_COMMAND} -DDATA_DIR=${ORLUN_DATA_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          "-DFOLDERS=${ORLUN_DATA_FOLDERS}" -DHELP_PICTURES=${ORLUN_HELP_PICTURE_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/LayDataFolder.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${data_stamp}
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/LayDataFolder.cmake ${ORLUN_LIBRARY_SCRIPTS} ${ORLUN_HELP_PICTURES}
          orlun_help_pictures
  COMMENT "Laying out the data folder"
  VERBATIM)
add_custom_target(orlun ALL DEPENDS ${ORLUN_EXE} ${data_stamp})

# A small Win32 helper for end-to-end tests: it speaks to the running program
# as the desktop would (close its frame, later drop files and hand over files).
set(TESTHOOK_EXE ${CMAKE_BINARY_DIR}/tests/e2e/orlun-testhook.exe)
orlun_wine_objects(TESTHOOK_OBJECTS ${CMAKE_SOURCE_DIR}/tests/e2e/win32/testhook.cpp)
add_custom_command(OUTPUT ${TESTHOOK_EXE} ${TESTHOOK_EXE}.so
  COMMAND ${WINEGXX} ${TESTHOOK_OBJECTS} -luser32 -lshell32 -o ${TESTHOOK_EXE}
  DEPENDS ${TESTHOOK_OBJECTS}
  COMMENT "wineg++ -o orlun-testhook.exe"
  VERBATIM)
add_custom_target(orlun_testhook ALL DEPENDS ${TESTHOOK_EXE})

# orlun_wine_check(NAME SOURCE [FAKES headers...] OBJECTS objects...): a winelib
# check program tests/e2e/orlun-NAME.exe (target orlun_NAME) from SOURCE and
# those shell objects, linked like the program with the test support
# libraries; the fakes named (tests/support/fakes) stand in front of the real
# modules. Nothing when SOURCE does not exist yet.
function(orlun_wine_check name source)
  if(NOT EXISTS ${source})
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "FAKES;OBJECTS" ${ARGN})
  set(fakes)
  set(fake_targets)
  foreach(h ${ARG_FAKES})
    list(APPEND fakes $<TARGET_FILE:orlun_fake_${h}>)
    list(APPEND fake_targets orlun_fake_${h})
  endforeach()
  set(exe ${CMAKE_BINARY_DIR}/tests/e2e/orlun-${name}.exe)
  orlun_wine_objects(check_objects ${source})
  add_custom_command(OUTPUT ${exe} ${exe}.so
    COMMAND ${WINEGXX} ${check_objects} ${ARG_OBJECTS} ${fakes}
            -Wl,--start-group $<TARGET_FILE:orlun_testsupport_ui>
            $<TARGET_FILE:orlun_testsupport_dialogs> $<TARGET_FILE:orlun_testsupport>
            ${lib_files} -Wl,--end-group
            ${TCL_LIBRARY} ${ZLIB_LIBRARIES} ${CURL_LIBRARIES}
            -lcomctl32 -lcomdlg32 -lshell32 -lgdi32 -luser32 -lwinmm
            -o ${exe}
    DEPENDS ${check_objects} ${ARG_OBJECTS} ${fake_targets} orlun_testsupport
            orlun_testsupport_ui orlun_testsupport_dialogs ${portable_libs} orlun_resources
    COMMENT "wineg++ -o orlun-${name}.exe"
    VERBATIM)
  add_custom_target(orlun_${name} ALL DEPENDS ${exe})
endfunction()

# The GDI device draws exactly the pixels the raster test device draws, so
# headless drawing tests speak for the real program.
set(GDIDEV_OBJECTS ${ORLUN_WIN32_OBJECTS})
list(FILTER GDIDEV_OBJECTS INCLUDE REGEX "gdidev")
orlun_wine_check(gdicheck ${CMAKE_SOURCE_DIR}/tests/e2e/win32/gdicheck.cpp
                 OBJECTS ${GDIDEV_OBJECTS})

# The shell's own windows (the title strip, widget highlight and tooltips):
# every shell object but the program's entry, with the program's resources.
set(SHELL_OBJECTS ${ORLUN_WIN32_OBJECTS})
list(FILTER SHELL_OBJECTS EXCLUDE REGEX "winmain")
# The check draws its widgets itself, through the widgets' fake.
orlun_wine_check(shellcheck ${CMAKE_SOURCE_DIR}/tests/e2e/win32/shellcheck.cpp FAKES widgets
                 OBJECTS ${SHELL_OBJECTS} ${ORLUN_RES})

# The widget manager on real windows: the same shell objects, with the
# manager itself rather than its fake.
orlun_wine_check(widgetcheck ${CMAKE_SOURCE_DIR}/tests/e2e/win32/widgetcheck.cpp
                 OBJECTS ${SHELL_OBJECTS} ${ORLUN_RES})

# The dialogs of DIALOGS.SPC made by Windows through the dialog backend: the
# same shell objects, for the title strip that owns the value bars.
orlun_wine_check(dlgcheck ${CMAKE_SOURCE_DIR}/tests/e2e/win32/dlgcheck.cpp
                 OBJECTS ${SHELL_OBJECTS} ${ORLUN_RES})

# The dialogs' window procedures and the pump's dialog filter under real
# keys and clicks.
orlun_wine_check(dlgkeys ${CMAKE_SOURCE_DIR}/tests/e2e/win32/dlgkeys.cpp
                 OBJECTS ${SHELL_OBJECTS} ${ORLUN_RES})
