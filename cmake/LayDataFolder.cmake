# Lays out the data folder beside the built program (run by the build).
# DATA_DIR: the folder; FOLDERS: the sub-folders the program uses;
# SOURCE_DIR: the source tree, whose resources/macros scripts (the library
# scripts every new window runs) go into the macros folder; HELP_PICTURES:
# the compiled pictures of the help window and the tutorials, laid into the
# help folder.
file(MAKE_DIRECTORY ${DATA_DIR})
foreach(f ${FOLDERS})
  file(MAKE_DIRECTORY ${DATA_DIR}/${f})
endforeach()
# The settings file names the data folder in the program's own (Windows)
# form; Wine maps drive Z: to "/".
string(REPLACE "/" "\\" dos_dir "Z:${DATA_DIR}/")
file(WRITE ${DATA_DIR}/orlun.ini "[ORLUN]\r\nVARNPATH=${dos_dir}\r\nLANGUAGE=US\r\n")
file(GLOB library_scripts ${SOURCE_DIR}/resources/macros/*.tcl)
file(COPY ${library_scripts} DESTINATION ${DATA_DIR}/macros)
if(NOT EXISTS ${DATA_DIR}/macros/init.tcl)
  file(WRITE ${DATA_DIR}/macros/init.tcl "# Run by Orlun at start.\n")
endif()
file(GLOB help_pictures ${HELP_PICTURES}/*.bmp)
file(COPY ${help_pictures} DESTINATION ${DATA_DIR}/help)
