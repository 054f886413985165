// Message catalogues: loading the five catalogues for one language (done at
// start and at every language switch) and looking a text up (done for every
// help line, menu caption and alert).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "geomkern/gk_msg.h"

namespace {

void BM_MsgMgrInit(benchmark::State& state) {
  msgSetLanguage(int(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(msgMgr_Init());
    msgFreeMessages();
  }
  msgSetLanguage(MSG_LANG_US);
}
BENCHMARK(BM_MsgMgrInit)->Arg(MSG_LANG_US)->Arg(MSG_LANG_FR)->Unit(benchmark::kMicrosecond);

// A mix of identifiers over every catalogue, some missing in the language.
void BM_MsgGetMessage(benchmark::State& state) {
  msgSetLanguage(MSG_LANG_FR);
  msgMgr_Init();
  std::vector<int32_t> ids;
  for (int32_t n = 0; n < 530; n += 7)
    for (int32_t cat = MSG_CAT_HELP; cat <= MSG_CAT_LOCAL; ++cat) ids.push_back(msgId(n, cat));
  for (auto _ : state)
    for (int32_t id : ids) benchmark::DoNotOptimize(msgGetMessage(id));
  state.SetItemsProcessed(state.iterations() * int64_t(ids.size()));
  msgFreeMessages();
  msgSetLanguage(MSG_LANG_US);
}
BENCHMARK(BM_MsgGetMessage);

}  // namespace
