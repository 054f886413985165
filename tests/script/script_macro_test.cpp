// The macro journal's lines and the event filter of a waiting .passevent,
// through the input hook as the event source reaches it.
#include "script/script_args.h"
#include "script/script_fixture.h"

namespace {

constexpr FourCC kMesg = gkFourCC("MESG");

struct Macro : ScriptTest {
  // Opens a journal in memory with the recording bits.
  void record(int mode) {
    macroFile = std::tmpfile();
    ASSERT_NE(macroFile, nullptr);
    macroMode = mode;
  }
  // What the journal holds so far.
  std::string journal() const {
    std::fflush(macroFile);
    std::rewind(macroFile);
    std::string text;
    for (int c; (c = std::fgetc(macroFile)) != EOF;) text += char(c);
    return text;
  }
  // A user event through the input hook; a 'MESG' word as a heap copy, the
  // hook frees it.
  static void user(FourCC code, const char* word = nullptr) {
    intptr_t argument = 0;
    if (word) {
      auto* copy = static_cast<char*>(AllocSafe(std::strlen(word) + 1, 1));
      std::strcpy(copy, word);
      argument = reinterpret_cast<intptr_t>(copy);
    }
    evtSendInput(code, argument);
    drain();
  }
};

TEST_F(Macro, JournalLinesPerEventAndMode) {
  const int kSystem = MACRO_EVENTS, kDemo = MACRO_EVENTS | MACRO_CLICK_POSITIONS;
  const struct {
    int mode;
    FourCC code;
    EvtInputState input;
    const char* lines;
  } cases[] = {
      {kSystem, EVT_KEYD, {0, 0, 0, 'a', 0}, ".event key <> 0x61\n"},
      {kSystem, EVT_KEYD, {0, 0, 3, 144, 0}, ".event key <sc> 0x90\n"},
      {kSystem, EVT_KEYD, {0, 0, 7, 233, 0}, ".event key <sca> 0xe9\n"},
      {kSystem, EVT_KEYD, {0, 0, 0, 283, 0}, ".event key <> 0x11b\n"},
      {kSystem, EVT_LBTN, {5, 6, 4, 0, 0}, ".event leftbtn <a>\n"},
      {kDemo, EVT_LBTN, {5, 6, 0, 0, 0}, ".event mousepos {5 6}\n.event leftbtn <>\n"},
      {kSystem, EVT_RBTN, {5, 6, 1, 0, 0}, ".event rightbtn\n"},
      {kDemo, EVT_RBTN, {-1, 7, 0, 0, 0}, ".event mousepos {-1 7}\n.event rightbtn\n"},
      {kSystem, EVT_MMOV, {10, 20, 0, 0, 0}, ".event mousepos {10 20}\n"},
      {kDemo, EVT_MMOV, {10, 20, 0, 0, 0}, ""},
      {kSystem, EVT_MSHI, {0, 0, 0, 0, 1}, ".event shift right\n"},
      {kSystem, EVT_MSHI, {0, 0, 0, 0, 2}, ".event shift bottom\n"},
      {kSystem, EVT_MSHI, {0, 0, 0, 0, 3}, ".event shift left\n"},
      {kSystem, EVT_MSHI, {0, 0, 0, 0, 4}, ".event shift up\n"},
      {kSystem, EVT_MSHI, {0, 0, 0, 0, 0}, ""},
      {kSystem, EVT_LREA, {5, 6, 0, 0, 0}, ""},
      {kSystem, EVT_LDBL, {5, 6, 0, 0, 0}, ""},
      {MACRO_COMMANDS, EVT_LBTN, {5, 6, 0, 0, 0}, ""},
  };
  for (const auto& c : cases) {
    record(c.mode);
    evtSetInputState(&c.input);
    user(c.code);
    EXPECT_EQ(journal(), c.lines) << "mode " << c.mode << " event " << fourcc(c.code);
    std::fclose(macroFile);
    macroFile = nullptr;
  }
}

// A key bound by its character's name runs when that character is typed:
// the event source gives a character its code, 0 to 255, as the name reads.
TEST_F(Macro, BindingsOnCharactersMatchWhatIsTyped) {
  const struct {
    const char* name;
    int32_t typed;  // the key code the event source sends for the character
  } cases[] = {{"a", 97}, {"é", 233}, {"²", 178}, {"ÿ", 255}, {"\xc2\x80", 128}};
  for (const auto& c : cases) {
    int16_t key = 0;
    ASSERT_TRUE(scriptGetKey(interp, c.name, &key)) << c.name;
    const std::string script = std::string("lappend typed ") + std::to_string(c.typed);
    ASSERT_TRUE(ctxtBindGlobal(key, 0, script.c_str())) << c.name;
  }
  std::string want;
  for (const auto& c : cases) {
    EvtInputState input{};
    input.keyCode = c.typed;
    evtSetInputState(&input);
    user(EVT_KEYD);
    idle();
    want += (want.empty() ? "" : " ") + std::to_string(c.typed);
    EXPECT_EQ(var("typed"), want) << c.name;
  }
  for (const auto& c : cases) {
    int16_t key = 0;
    scriptGetKey(interp, c.name, &key);
    ctxtUnbindGlobal(key, 0);
  }
}

TEST_F(Macro, RecordingAndQueuedCommands) {
  EXPECT_FALSE(scriptIsRecording());
  scriptRecordEvent(EVT_LBTN, 0);  // no journal: nothing, and no crash
  record(MACRO_COMMANDS);
  EXPECT_FALSE(scriptIsRecording()) << "tool mode records no user events";
  scriptQueueCommand("sphere -radius 2");
  EXPECT_EQ(journal(), "sphere -radius 2\n");
  std::fclose(macroFile);
  record(MACRO_EVENTS);
  EXPECT_TRUE(scriptIsRecording());
  scriptQueueCommand("bye");
  EXPECT_EQ(journal(), "") << "system mode records no commands";
}

// One event offered to the filter: whether the top tool saw it, and the
// answer it left.
struct Offer {
  FourCC code;
  const char* word;
  bool passes;
  FourCC answer;  // 0: none (or a failed hook)
  bool resumed;
};

TEST_F(Macro, FilterTablesDecideWithoutAHook) {
  addTool(0, "target", EXT_KIND_RAW_KEYS);
  send("target");
  auto entry = [](FourCC code, const char* word = "") {
    ScriptFilterEntry e{};
    e.code = code;
    std::snprintf(e.word, sizeof e.word, "%s", word);
    return e;
  };
  const Offer offers[] = {
      {EVT_KEYD, nullptr, true, EVT_KEYD, true},        // rtrn
      {kMesg, "validate", true, kMesg, true},           // rtrn, same word
      {kMesg, "cancel", false, kMesg, true},            // passover
      {EVT_MSHI, nullptr, false, EVT_MSHI, true},       // passover
      {EVT_RBTN, nullptr, true, 0, false},              // accept
      {EVT_LBTN, nullptr, false, 0, false},             // in no table: taken
      {kMesg, "plus", false, 0, false},                 // a known word in no table
      {kMesg, "change_current", true, 0, false},        // not a command word: passes
      {EVT_LDBL, nullptr, true, 0, false},              // never filtered
  };
  for (const Offer& o : offers) {
    scriptFilterClear();
    scriptFilter.rtrn[0] = entry(EVT_KEYD);
    scriptFilter.rtrn[1] = entry(kMesg, "validate");
    scriptFilter.passover[0] = entry(kMesg, "cancel");
    scriptFilter.passover[1] = entry(EVT_MSHI);
    scriptFilter.accept[0] = entry(EVT_RBTN);
    gToolLog.clear();
    user(o.code, o.word);
    const std::string seen = o.word ? "target:MESG[" + std::string(o.word) + "]" : "target:" + fourcc(o.code);
    EXPECT_EQ(log(), o.passes ? seen : "") << fourcc(o.code) << " " << (o.word ? o.word : "");
    EXPECT_EQ(scriptFilter.answer.code, o.answer) << fourcc(o.code);
    if (o.answer == kMesg) {
      EXPECT_STREQ(scriptFilter.answer.word, o.word);
    }
    EXPECT_EQ(scriptQueueHasItems(), o.resumed) << fourcc(o.code);
    if (o.resumed) {
      evtState = EVT_STOP;
      EXPECT_EQ(scriptRunQueue(), 5);
      evtState = EVT_DONE;
    }
  }
  // An empty filter is not active: everything passes.
  scriptFilterClear();
  gToolLog.clear();
  user(EVT_LBTN);
  EXPECT_EQ(log(), "target:LBTN");
  // The accept table alone does not make the filter active either.
  scriptFilter.accept[0] = entry(EVT_RBTN);
  gToolLog.clear();
  user(EVT_LBTN);
  EXPECT_EQ(log(), "target:LBTN");
}

TEST_F(Macro, AHookScriptDecidesFromTheEventsWord) {
  addTool(0, "target", EXT_KIND_RAW_KEYS);
  send("target");
  ASSERT_EQ(Tcl_Eval(interp, "proc judge {word} {lappend ::asked $word; "
                             "switch $word {key {return rtrn} leftbtn {return passover} "
                             "rightbtn {return accept} validate {error oops} default {return no}}}"),
            TCL_OK);
  const Offer offers[] = {
      {EVT_KEYD, nullptr, true, EVT_KEYD, true},
      {EVT_LBTN, nullptr, false, EVT_LBTN, true},
      {EVT_RBTN, nullptr, true, 0, false},
      {EVT_MSHI, nullptr, false, 0, false},  // "no": taken
      {kMesg, "validate", true, 0, true},    // the hook failed: the wait ends
  };
  for (const Offer& o : offers) {
    scriptFilterClear();
    const char* hook = "judge";
    scriptFilter.hook = static_cast<char*>(AllocSafe(std::strlen(hook) + 1, 1));
    std::strcpy(scriptFilter.hook, hook);
    gToolLog.clear();
    user(o.code, o.word);
    EXPECT_EQ(log().empty(), !o.passes) << fourcc(o.code);
    EXPECT_EQ(scriptFilter.answer.code, o.answer) << fourcc(o.code);
    EXPECT_EQ(scriptQueueHasItems(), o.resumed) << fourcc(o.code);
    scriptQueueFlush();
  }
  EXPECT_EQ(var("asked"), "key leftbtn rightbtn shift validate");
}

}  // namespace
