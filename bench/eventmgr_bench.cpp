// The event manager: posting and dispatching events through the program's
// four handler classes, and what the loop costs while the program is idle
// (passes a second and processor time, with a shell that really sleeps in
// waitInput).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "core/eventmgr.h"
#include "core/shell.h"
#include "geomkern/gk_clock.h"
#include "support/fakeshell.h"

namespace {

constexpr FourCC kStop = gkFourCC("ESTP");

template <FourCC Class>
int ownClass(EventRec* e) {
  if (e->classCode != Class) return EVT_NOT_MINE;
  return e->message == kStop ? EVT_STOP : EVT_DONE;
}

// The program's classes and a shell without input.
void setUp(const ShellOps& ops) {
  shellInstall(&ops);
  evtState = 0;
  evtShutdown();
  evtSetIdleHook(nullptr);
  evtRegisterClass(EVT_APPL, ownClass<EVT_APPL>, 1);
  evtRegisterClass(EVT_WIND, ownClass<EVT_WIND>, 1);
  evtRegisterClass(EVT_CTXT, ownClass<EVT_CTXT>, 1);
  evtRegisterClass(EVT_SYST, evtAcceptAll, 2);
}

void tearDown() {
  evtState = 0;
  evtShutdown();
  evtSetIdleHook(nullptr);
  fakeShellInstall();
}

// A million events queued, then dispatched: the 'SYST' ones pass through
// all four classes.
void BM_PostThenDispatchMillion(benchmark::State& state) {
  fakeShellInstall();
  setUp(*fakeShellOps());
  const int n = 1000000;
  const FourCC classes[] = {EVT_APPL, EVT_CTXT, EVT_SYST};
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) evtPost(classes[i % 3 == 2 ? 2 : 0], gkFourCC("UPDT"), i, 0);
    for (int i = 0; i < n; ++i) evtDispatch();
  }
  state.SetItemsProcessed(state.iterations() * n);
  tearDown();
}

// Short bursts of mixed priorities and ahead posts, run by evtStep the way
// the program runs them (one clock read per pass, hooks checked).
void BM_StepMixedBursts(benchmark::State& state) {
  fakeShellInstall();
  setUp(*fakeShellOps());
  const int bursts = 1000000 / 8;
  for (auto _ : state) {
    for (int b = 0; b < bursts; ++b) {
      evtPost(EVT_SYST, gkFourCC("UPDT"), 0, 0);
      evtPost(EVT_APPL, gkFourCC("IPRF"), 0, 0);
      evtPostAhead(EVT_CTXT, gkFourCC("CTXT"), 0, 0, EVT_SYST);
      evtPost(EVT_WIND, gkFourCC("IVIE"), 0, 0);
      evtPost(EVT_SYST, gkFourCC("LOOP"), 0, 0);
      evtPostAhead(EVT_CTXT, gkFourCC("PCCT"), 0, 0, EVT_SYST);
      evtPost(EVT_CTXT, gkFourCC("PCXT"), 0, 0);
      // The marker goes behind everything; answered, it ends the step.
      evtPostSync(EVT_SYST, gkFourCC("temp"), 0, 0);
      evtStep();
    }
  }
  state.SetItemsProcessed(state.iterations() * bursts * 8);
  tearDown();
}

// ---- The idle loop ------------------------------------------------------------

long gIdlePasses = 0;
int32_t gIdleStart = 0;

void countIdle() {
  ++gIdlePasses;
  if (uint32_t(evtNow - gIdleStart) >= 60 && !evtIsPending(EVT_APPL, kStop))
    evtPost(EVT_APPL, kStop, 0, 0);  // one second
}

bool noInput(void) { return false; }

// A 60 Hz clock whose tick boundaries the fake wait knows.
using Tick = std::chrono::duration<int64_t, std::ratio<1, 60>>;
const auto kClockStart = std::chrono::steady_clock::now();
int32_t benchClock(void) {
  return int32_t(std::chrono::duration_cast<Tick>(std::chrono::steady_clock::now() - kClockStart)
                     .count());
}

// What the Win32 shell does with MsgWaitForMultipleObjects: sleep until the
// deadline (no input ever arrives here).
void sleepUntil(int32_t deadline) {
  std::this_thread::sleep_until(kClockStart + Tick(deadline));
}

double cpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_IdleLoopOneSecond(benchmark::State& state) {
  fakeShellInstall();
  ShellOps ops = *fakeShellOps();
  ops.events.pollOne = noInput;
  ops.events.waitInput = sleepUntil;
  ops.clock = benchClock;
  setUp(ops);
  evtSetIdleHook(countIdle);
  double cpu = 0, wall = 0;
  long passes = 0;
  for (auto _ : state) {
    gIdlePasses = 0;
    evtState = 0;  // as the main loop leaves it after its script turn
    gIdleStart = devClock();
    auto w0 = std::chrono::steady_clock::now();
    double c0 = cpuSeconds();
    evtStep();
    cpu += cpuSeconds() - c0;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    passes += gIdlePasses;
    evtFlushQueue();  // the stop the last idle pass posted again
  }
  state.counters["passes_per_s"] = double(passes) / wall;
  state.counters["cpu_percent"] = 100.0 * cpu / wall;
  tearDown();
}

}  // namespace

BENCHMARK(BM_PostThenDispatchMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepMixedBursts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleLoopOneSecond)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
