# Lays out the data folder beside the built program (run by the build).
# DATA_DIR: the folder; FOLDERS: the sub-folders the program uses.
file(MAKE_DIRECTORY ${DATA_DIR})
foreach(f ${FOLDERS})
  file(MAKE_DIRECTORY ${DATA_DIR}/${f})
endforeach()
# The settings file names the data folder in the program's own (Windows)
# form; Wine maps drive Z: to "/".
string(REPLACE "/" "\\" dos_dir "Z:${DATA_DIR}/")
file(WRITE ${DATA_DIR}/orlun.ini "[ORLUN]\r\nVARNPATH=${dos_dir}\r\nLANGUAGE=US\r\n")
if(NOT EXISTS ${DATA_DIR}/macros/init.tcl)
  file(WRITE ${DATA_DIR}/macros/init.tcl "# Run by Orlun at start.\n")
endif()
