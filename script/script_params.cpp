// script_params.cpp -- the descriptions of the tools' parameters.
#include "script/script_params.h"

// Stands in for the tools' parameter descriptions: no tool has one yet.
ToolParamDesc* scriptGetParamDesc(const char*) { return nullptr; }

// Stands in for the macro lines of the tools' settings: there are none yet.
char* scriptMakeToolLine(const char*, const ToolParamDesc*) { return nullptr; }
