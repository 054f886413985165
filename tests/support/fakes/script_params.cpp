// script_params.cpp -- the fake of the tools' parameter descriptions: each
// function forwards to its member.
#include "support/fakes/script_params.h"

#include "script/script_params.h"
#include "support/fakes/fakes.h"

namespace {

FakeScriptParams gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeScriptParams{}; });

}  // namespace

FakeScriptParams& fakeScriptParams() {
  (void)kRegistered;
  return gFake;
}

ToolParamDesc* scriptGetParamDesc(const char* toolName) {
  return gFake.scriptGetParamDesc(toolName);
}
char* scriptMakeToolLine(const char* commandText, const ToolParamDesc* desc) {
  return gFake.scriptMakeToolLine(commandText, desc);
}
