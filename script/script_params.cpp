// script_params.cpp -- the descriptions of the tools' parameters.
#include "script/script_params.h"

// Stands in for the tools' parameter descriptions: no tool has one yet.
ToolParamDesc* scriptGetParamDesc(const char*) { return nullptr; }
