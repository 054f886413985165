// script_params.h -- the fake of the tools' parameter descriptions
// (script/script_params.h).
#ifndef TESTS_SUPPORT_FAKES_SCRIPT_PARAMS_H
#define TESTS_SUPPORT_FAKES_SCRIPT_PARAMS_H

#include <functional>

struct ToolParamDesc;

struct FakeScriptParams {
  // A new description (a kernel block the caller frees), or null.
  std::function<ToolParamDesc*(const char*)> scriptGetParamDesc =
      [](const char*) -> ToolParamDesc* { return nullptr; };
  // A new text (a kernel block the caller frees), or null.
  std::function<char*(const char*, const ToolParamDesc*)> scriptMakeToolLine =
      [](const char*, const ToolParamDesc*) -> char* { return nullptr; };
};

// The record the fake's functions forward to.
FakeScriptParams& fakeScriptParams();

#endif
