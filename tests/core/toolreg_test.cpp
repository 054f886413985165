// The tool registry: lookups, refused registrations, record kinds, and the
// settings files of import/export tools and print drivers, in a private
// application record and data folder.
#include "core/toolreg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "support/fakes/pictures.h"
#include "support/tempfolder.h"
#include "uibase/uibase.h"

namespace fs = std::filesystem;

namespace {

// The different results keep the two bodies distinct, so a linker that merges identical functions
// cannot give them one address. The tests compare callback pointers to tell which registration
// won.
int toolA(FourCC, void**, intptr_t) { return 0; }
int toolB(FourCC, void**, intptr_t) { return 1; }

int gFreedPictures = 0;
// Counts and nothing more: the picture it is handed is not released here.
void countFreedPicture(Bmap*) { ++gFreedPictures; }

// Gives each test its own application record, registry tables and data folder, and checks at the
// end that the number of live blocks is back where it began. A test that makes blocks meant to
// outlive it has to add them to liveBlocks itself.
struct Registry : ::testing::Test, TempDataFolder {
  ApplRecord appl{};
  ApplRecord* savedOrlun = nullptr;
  size_t liveBlocks = 0;

  // The refusals' texts are the LOCAL catalogue's.
  static void SetUpTestSuite() {
    // Runs once, before the first SetUp, so whatever the catalogue allocates is already part of
    // the baseline that each test takes.
    msgSetLanguage(MSG_LANG_US);
    msgMgr_Init();
  }
  void SetUp() override {
    // Taken before extInitTables, so the tables' own blocks count too and must be gone again after
    // extFreeTables.
    liveBlocks = garbyLiveBlocks();
    savedOrlun = gOrlun;
    // The private record has to be in place before the tables are made, because they hang from it:
    // TearDown looks for them in appl.tools.
    gOrlun = &appl;
    extInitTables();
    ASSERT_TRUE(openDataFolder("toolreg"));
    // Starts with no error text, so a search in eventerror cannot match a message left by an
    // earlier test.
    errSetStrError(nullptr);
  }
  void TearDown() override {
    // The tables go while gOrlun still points to the private record; restoring the saved pointer
    // first would aim this call at another record.
    extFreeTables();
    EXPECT_EQ(appl.tools, nullptr);
    EXPECT_EQ(garbyLiveBlocks(), liveBlocks) << "the registry leaked or freed too much";
    gOrlun = savedOrlun;
    closeDataFolder();
  }
};

int32_t countOf(const std::vector<unsigned char>& file) {
  // The -1 stays when the file is too short to hold a count, which keeps that case apart from a
  // real count of 0.
  int32_t count = -1;
  if (file.size() >= 4) std::memcpy(&count, file.data(), 4);
  return count;
}

// A settings file image: the count, then the records as they lie in memory.
template <class Record>
std::vector<unsigned char> image(int32_t count, const std::vector<Record>& records) {
  // The count is written as given and is not derived from the records, so a test can build a file
  // whose count and length disagree. With matching values, two 56-byte records give 4 + 112 = 116
  // bytes.
  std::vector<unsigned char> b(4 + records.size() * sizeof(Record));
  std::memcpy(b.data(), &count, 4);
  std::memcpy(b.data() + 4, records.data(), records.size() * sizeof(Record));
  return b;
}

// A record that loading accepts, with axes that differ from the X, Y, Z defaults, so applying it
// by mistake shows in the descriptor. The zeroed record ends both strings; the name has to fit in
// 19 characters and its NUL.
IOToolFileRecord ioRecord(const char* name, float scale) {
  IOToolFileRecord r{};
  std::strcpy(r.name, name);
  std::strcpy(r.ext, ".obj");
  r.ioScale = scale;
  r.axisX = EXT_AXIS_NOT_X;
  r.axisY = EXT_AXIS_Z;
  r.axisZ = EXT_AXIS_Y;
  r.smoothAngle = 1.0f;
  return r;
}

// Valid values that mostly differ from a new driver's: 3 copies instead of 1, pages 2 to 4 instead
// of 1 to 1, scale 50 instead of 100, colour on instead of off.
DriverFileRecord driverRecord(const char* name, float dpi) {
  DriverFileRecord r{};
  std::strcpy(r.name, name);
  r.pageRight = 500;
  r.dpi = dpi;
  r.scalePercent = 50.0f;
  r.printCopies = 3;
  r.firstPage = 2;
  r.lastPage = 4;
  r.printColor = 1;
  return r;
}

// ---- Registry -------------------------------------------------------------

TEST_F(Registry, LookupsByNameIdAndCaption) {
  // Measures how many blocks the caption takes, so they can be added to the baseline; otherwise
  // TearDown would report them as a leak.
  size_t before = garbyLiveBlocks();
  int32_t caption = msgAddExtMessage("Sphere");
  liveBlocks += garbyLiveBlocks() - before;  // run-time messages are permanent
  ASSERT_TRUE(extAddTool(gToolNames[UI_SLOT_ROOT], toolA, 0x4081, nullptr, 0));
  ASSERT_TRUE(extAddTool("sphere", toolB, EXT_KIND_PALETTE, nullptr, caption));

  ToolDescriptor* root = extFindToolByName(gToolNames[UI_SLOT_ROOT]);
  ASSERT_NE(root, nullptr);
  // On two char pointers EXPECT_EQ compares addresses, not text, so this proves that the
  // descriptor points at the built-in string itself.
  EXPECT_EQ(root->name, gToolNames[UI_SLOT_ROOT]) << "built-in names are kept, not copied";
  EXPECT_EQ(root->owned, 0u);
  int32_t sphere = extFindToolId("sphere");
  EXPECT_EQ(sphere, root->id + 1) << "ids follow the registration order";
  EXPECT_EQ(extFindToolId("sphere -radius 3"), sphere) << "options after a blank";
  EXPECT_EQ(extFindToolById(sphere)->callback, toolB);
  EXPECT_EQ(extFindToolById(root->id), root);

  // The part before the first blank has to match a whole name exactly: a prefix and another case
  // both miss, and a leading blank leaves an empty name.
  for (const char* missing : {"", "spher", "Sphere", " sphere"})
    EXPECT_EQ(extFindToolId(missing), -1) << missing;
  EXPECT_EQ(extFindToolId(nullptr), -1);
  EXPECT_EQ(extFindToolById(-1), nullptr);
  EXPECT_EQ(extFindToolById(sphere + 100), nullptr);

  EXPECT_STREQ(extFindRealNameById(sphere), "Sphere");
  // A tool registered with caption 0 yields an empty string, while an unknown id yields null, so a
  // caller can tell the two apart.
  EXPECT_STREQ(extFindRealNameById(root->id), "");
  EXPECT_EQ(extFindRealNameById(sphere + 100), nullptr);

  // The cut name is a block of its own that the caller must release with FreeSafe, or the block
  // count in TearDown is off by one.
  char* cut = extCutName("sphere -radius 3");
  EXPECT_STREQ(cut, "sphere");
  FreeSafe(cut);
}

// The refused call differs in callback, kind and caption, so any overwriting of the first entry
// would show. That "rotate" then gets first + 1 proves the refusal used up no id.
TEST_F(Registry, ASecondRegistrationIsRefusedAndTakesNoId) {
  ASSERT_TRUE(extAddTool("move", toolA, 0, nullptr, 0));
  int32_t first = extFindToolId("move");
  EXPECT_FALSE(extAddTool("move", toolB, 0x200, nullptr, 7));
  EXPECT_EQ(extFindToolByName("move")->callback, toolA);
  EXPECT_EQ(extFindToolByName("move")->kind, 0u);
  ASSERT_TRUE(extAddTool("rotate", toolA, 0, nullptr, 0));
  EXPECT_EQ(extFindToolId("rotate"), first + 1);

  // One name in two tables: the tool table answers by name, both by id.
  ASSERT_TRUE(extAddIOTool("move", toolB, EXT_KIND_IMPORT, nullptr, 0, ".mv", 0, 0, nullptr));
  EXPECT_EQ(extFindToolByName("move")->callback, toolA);
  IOToolDescriptor* io = extFindIOToolByName("move");
  ASSERT_NE(io, nullptr);
  // An import/export descriptor embeds a ToolDescriptor, and the lookup by id returns the address
  // of that part. By name, "move" reaches the other table's entry, so the id is what leads a plain
  // tool lookup to this one.
  EXPECT_EQ(extFindToolById(io->tool.id), &io->tool);
  EXPECT_FALSE(extAddIOTool("move", toolA, EXT_KIND_EXPORT, nullptr, 0, ".x", 0, 0, nullptr));
}

TEST_F(Registry, ScriptToolNamesAreLowerCasedLettersOnlyAndNeverCut) {
  // The brackets and the underscore come shortly after Z in ASCII, so a range check that runs too
  // far would alter them. The last two bytes are one UTF-8 letter and have to pass through
  // unchanged.
  ASSERT_TRUE(extAddScriptTool("My_Tool[2]\xC3\x89", toolA, 0, nullptr, 0, "/p/my.tcl"));
  ToolDescriptor* d = extFindToolByName("my_tool[2]\xC3\x89");
  ASSERT_NE(d, nullptr) << "only A to Z change";
  // Only the name is flagged as the descriptor's own, since it was lower-cased into a new string;
  // the file path carries no ownership flag.
  EXPECT_EQ(d->owned, unsigned(EXT_OWN_NAME));
  EXPECT_STREQ(d->file, "/p/my.tcl");
  EXPECT_EQ(extFindToolId("My_Tool[2]\xC3\x89"), -1) << "lookups stay exact";

  // The limit is tested from both sides: a name of exactly EXT_NAME_MAX characters is accepted,
  // and one character more is refused. The message checked below pins the limit to 19.
  std::string longest(EXT_NAME_MAX, 'Q');
  EXPECT_TRUE(extAddScriptTool(longest.c_str(), toolA, 0, nullptr, 0, nullptr));
  EXPECT_NE(extFindToolByName(std::string(EXT_NAME_MAX, 'q').c_str()), nullptr);

  std::string tooLong(EXT_NAME_MAX + 1, 'r');
  EXPECT_FALSE(extAddScriptTool(tooLong.c_str(), toolA, 0, nullptr, 0, nullptr));
  EXPECT_NE(std::strstr(eventerror, "longer than 19"), nullptr) << eventerror;
  EXPECT_EQ(extFindToolByName(tooLong.c_str()), nullptr);
  // Also looks for the first 19 characters, to show that the refusal left no shortened entry
  // behind.
  EXPECT_EQ(extFindToolByName(tooLong.substr(0, EXT_NAME_MAX).c_str()), nullptr);

  // Lookups stop at the first blank, so a name that contains one could be registered but not found
  // again.
  for (const char* bad : {"", "two words"}) {
    EXPECT_FALSE(extAddScriptTool(bad, toolA, 0, nullptr, 0, nullptr)) << bad;
    EXPECT_FALSE(extAddTool(bad, toolA, 0, nullptr, 0)) << bad;
  }
  EXPECT_FALSE(extAddTool(nullptr, toolA, 0, nullptr, 0));
}

TEST_F(Registry, ImportExportToolsGetTheirDefaults) {
  ASSERT_TRUE(extAddIOTool(gIOToolNames[0], toolA, 24, nullptr, 0, ".x", gkFourCC("ORLN"),
                           gkFourCC("ORLS"), nullptr));
  ASSERT_TRUE(extAddIOTool("dxf", toolB, EXT_KIND_EXPORT, nullptr, 0, ".abcdefghijk", 1, 2, "dxf.dll"));
  IOToolDescriptor* native = extFindIOToolByName(gIOToolNames[0]);
  IOToolDescriptor* dxf = extFindIOToolByName("dxf");
  // Stops here if either lookup failed, because the lines below dereference both pointers.
  ASSERT_TRUE(native && dxf);
  EXPECT_EQ(native->notNative, 0);
  EXPECT_EQ(dxf->notNative, 1);
  EXPECT_STREQ(native->ext, ".x");
  EXPECT_STREQ(dxf->ext, ".abcdefgh") << "the first 9 characters";
  EXPECT_EQ(native->creator, gkFourCC("ORLN"));
  EXPECT_EQ(native->type, gkFourCC("ORLS"));
  EXPECT_EQ(dxf->tool.kind, unsigned(EXT_KIND_EXPORT));
  EXPECT_FLOAT_EQ(dxf->ioScale, 1.0f);
  EXPECT_EQ(dxf->axisX, EXT_AXIS_X);
  EXPECT_EQ(dxf->axisY, EXT_AXIS_Y);
  EXPECT_EQ(dxf->axisZ, EXT_AXIS_Z);
  // The default angle is 30 degrees in radians: pi / 6 = 0.5235988.
  EXPECT_FLOAT_EQ(dxf->smoothAngle, 0.5235988f);
  EXPECT_EQ(dxf->smoothOn, 1);
  EXPECT_EQ(dxf->cleanOn, 1);

  // After the name come the scale, the three axis codes, smoothOn and cleanOn. The option after
  // the blank is ignored by the lookup, and the call returns the descriptor it changed.
  EXPECT_EQ(extSetIOToolConfig("dxf -opt", 2.5f, 1, 3, 5, 0, 0), dxf);
  EXPECT_EQ(dxf->axisZ, EXT_AXIS_NOT_Z);
  EXPECT_EQ(dxf->smoothOn, 0);
  // Everything but the axis code is acceptable here, and the scale would become 1.0. That it is
  // still 2.5 further down shows that the arguments are checked before the first one is stored.
  EXPECT_EQ(extSetIOToolConfig("dxf", 1.0f, 0, 2, 6, 1, 1), nullptr) << "axis code 6";
  EXPECT_EQ(extSetIOToolConfig("dxf", NAN, 0, 2, 4, 1, 1), nullptr);
  EXPECT_FLOAT_EQ(dxf->ioScale, 2.5f) << "a refused call sets nothing";
  EXPECT_EQ(extSetIOToolConfig("nope", 1.0f, 0, 2, 4, 1, 1), nullptr);
}

TEST_F(Registry, DriversAreA4InPrintUnitsAndOnlyDriversCarryTheDriverBit) {
  ASSERT_TRUE(extAddDriver("postscript", toolA, 0, "ps.dll", ".ps"));
  ToolDescriptor* d = extFindToolByName("postscript");
  DriverDescriptor* ps = extAsDriver(d);
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(extAsIOTool(d), nullptr);
  EXPECT_EQ(d->kind, unsigned(EXT_KIND_DRIVER));
  EXPECT_EQ(d->icon, nullptr);
  EXPECT_STREQ(ps->ext, ".ps");
  // 21 x 29.7 cm in points, margins of 1.2 cm, truncated.
  EXPECT_EQ(ps->pageLeft, 0);
  EXPECT_EQ(ps->pageTop, 0);
  // 21 / 2.54 * 72 = 595.28 and 29.7 / 2.54 * 72 = 841.89, cut to 595 and 841; rounding would give
  // 842. The margin is 1.2 / 2.54 * 72 = 34.02, so the printable area ends at 561 and 807.
  EXPECT_EQ(ps->pageRight, 595);
  EXPECT_EQ(ps->pageBottom, 841);
  EXPECT_EQ(ps->printLeft, 34);
  EXPECT_EQ(ps->printTop, 34);
  EXPECT_EQ(ps->printRight, 561);
  EXPECT_EQ(ps->printBottom, 807);
  EXPECT_FLOAT_EQ(ps->dpi, 72.0f);
  EXPECT_FLOAT_EQ(ps->scalePercent, 100.0f);
  // One product stands for three checks: a 0, or a single value above 1, would make it differ from
  // 1.
  EXPECT_EQ(ps->printCopies * ps->firstPage * ps->lastPage, 1);
  EXPECT_EQ(ps->printColor, 0);
  EXPECT_EQ(ps->colorScale, 1);

  // Both mismatches are refused: the driver kind on a plain tool, and a driver record whose kind
  // lacks the driver bit. So the bit and the record's real type agree, on which a cast to
  // DriverDescriptor depends.
  EXPECT_FALSE(extAddTool("fake", toolA, EXT_KIND_DRIVER, nullptr, 0));
  EXPECT_EQ(extNewDescriptor(appl.tools, "fake", toolA, 0, nullptr, 0, nullptr, EXT_RECORD_DRIVER), nullptr);
  EXPECT_EQ(extFindToolByName("fake"), nullptr);
  EXPECT_EQ(extAsDriver(extFindToolByName("postscript")), ps);
}

// Names are unique per table, so "camera" can be a grab tool and a plain tool at once. The general
// lookups by name and id do not search the grab table; a grab tool's id has to go to
// extFindGrabToolById.
TEST_F(Registry, GrabToolsLiveInTheirOwnTable) {
  ToolDescriptor* grab = extAddGrabTool("camera", toolA, 0, "grab.dll");
  ASSERT_NE(grab, nullptr);
  EXPECT_EQ(grab->kind, unsigned(EXT_KIND_GRAB));
  EXPECT_EQ(extFindToolByName("camera"), nullptr);
  EXPECT_EQ(extFindToolById(grab->id), nullptr);
  EXPECT_EQ(extFindGrabToolById(grab->id), grab);
  EXPECT_EQ(extFindGrabToolById(-1), nullptr);
  EXPECT_EQ(extAddGrabTool("camera", toolB, 0, nullptr), nullptr);
  EXPECT_TRUE(extAddTool("camera", toolB, 0, nullptr, 0)) << "another table";
}

TEST_F(Registry, WalksStopAtTheFirstMatchAndRefuseRegistrations) {
  for (const char* n : {"a", "b", "c"}) ASSERT_TRUE(extAddTool(n, toolA, 0, nullptr, 0));
  ASSERT_TRUE(extAddIOTool("d", toolA, EXT_KIND_IMPORT, nullptr, 0, nullptr, 0, 0, nullptr));

  std::vector<std::string> seen;
  // The registered flag begins as true and stays true only while each attempt to register from
  // inside the walk fails.
  struct Walk { std::vector<std::string>* seen; const char* stop; bool registered; };
  Walk w{&seen, "d", true};
  // The lambda captures nothing, so its state travels through the data pointer. Returning true
  // ends the walk and makes extFindTool return the current descriptor; false moves on to the next
  // one.
  ExtWalkFn fn = [](ToolDescriptor* d, void* data) {
    auto* walk = static_cast<Walk*>(data);
    walk->seen->push_back(d->name);
    walk->registered = walk->registered && !extAddTool("late", toolA, 0, nullptr, 0);
    return std::strcmp(d->name, walk->stop) == 0;
  };
  EXPECT_EQ(extFindTool(fn, &w), &extFindIOToolByName("d")->tool);
  EXPECT_EQ(seen.size(), 4u) << "the tool table, then the import/export table";
  EXPECT_EQ(seen.back(), "d");
  EXPECT_TRUE(w.registered) << "every registration inside the walk was refused";
  EXPECT_EQ(extFindToolByName("late"), nullptr);
  EXPECT_TRUE(extAddTool("late", toolA, 0, nullptr, 0)) << "allowed again after the walk";

  // With a stop name that no tool has, the walk runs to the end of both tables and returns null.
  // The seen list still holds the first walk's names, so only the result is checked.
  w = Walk{&seen, "nothing", true};
  EXPECT_EQ(extFindTool(fn, &w), nullptr);
}

TEST_F(Registry, DescriptorsFreeWhatTheyOwnAndNothingElse) {
  gFreedPictures = 0;
  fakePictures().devFreeBmap = countFreedPicture;
  ASSERT_TRUE(extAddScriptTool("Owned", toolA, 0, nullptr, 0, nullptr));
  ToolDescriptor* d = extFindToolByName("owned");
  // Gives the descriptor a file name and an icon from outside. The owned flags tell
  // extFreeDescriptor what to release; without the two new bits these blocks would remain and
  // upset the count in TearDown.
  d->file = static_cast<char*>(AllocSafe(8, 1));
  d->icon = static_cast<Bmap*>(AllocSafe(1, 64));
  d->owned |= EXT_OWN_FILE | EXT_OWN_ICON;

  ToolDescriptor foreign{};
  EXPECT_FALSE(extFreeDescriptor(&foreign));  // not the registry's: untouched

  // The result is false for the foreign descriptor and for this one, so it proves nothing by
  // itself; the picture count and the failed lookup show that this one was really freed.
  EXPECT_FALSE(extFreeDescriptor(d));
  EXPECT_EQ(gFreedPictures, 1);
  EXPECT_EQ(extFindToolByName("owned"), nullptr) << "a freed descriptor leaves its table";
  // TearDown checks that every block is back.
}

// ---- Settings files ---------------------------------------------------------

TEST_F(Registry, ImportExportSettingsRoundTrip) {
  ASSERT_TRUE(extAddIOTool("obj", toolA, 24, nullptr, 0, ".obj", 0, 0, nullptr));
  ASSERT_TRUE(extAddIOTool("stl", toolA, 16, nullptr, 0, ".stl", 0, 0, nullptr));
  IOToolDescriptor* obj = extFindIOToolByName("obj");
  IOToolDescriptor* stl = extFindIOToolByName("stl");

  ASSERT_TRUE(extSaveIOToolConfig("obj"));
  // 4 bytes of count and one record of 56 bytes.
  EXPECT_EQ(read("iotool.30").size(), 60u) << "count 1 and one record";
  extSetIOToolConfig("obj", 3.0f, 1, 4, 2, 0, 1);
  // extSetIOToolConfig takes no angle, so the field is set directly.
  obj->smoothAngle = 0.25f;
  ASSERT_TRUE(extSaveIOToolConfig("obj"));
  EXPECT_EQ(countOf(read("iotool.30")), 1) << "rewritten in place";
  ASSERT_TRUE(extSaveIOToolConfig("stl -flag"));
  EXPECT_EQ(read("iotool.30").size(), 4u + 2 * 56);

  // Changes the live settings after the save, so the values checked below can come only from the
  // file.
  extSetIOToolConfig("obj", 1.0f, 0, 2, 4, 1, 1);
  obj->smoothAngle = 0.5f;
  std::strcpy(obj->ext, ".o");
  ASSERT_TRUE(extLoadIOToolConfig());
  EXPECT_FLOAT_EQ(obj->ioScale, 3.0f);
  EXPECT_EQ(obj->axisX, 1);
  EXPECT_EQ(obj->axisY, 4);
  EXPECT_EQ(obj->axisZ, 2);
  EXPECT_FLOAT_EQ(obj->smoothAngle, 0.25f);
  EXPECT_EQ(obj->smoothOn, 0);
  EXPECT_EQ(obj->cleanOn, 1);
  EXPECT_STREQ(obj->ext, ".obj") << "the extension is stored";
  EXPECT_FLOAT_EQ(stl->ioScale, 1.0f);

  // An unknown name and a null name are refused alike.
  EXPECT_FALSE(extSaveIOToolConfig("nope"));
  EXPECT_FALSE(extSaveIOToolConfig(nullptr));
}

TEST_F(Registry, DriverSettingsRoundTripAndSkipOtherTools) {
  ASSERT_TRUE(extAddDriver("ps", toolA, 0, nullptr, ".ps"));
  ASSERT_TRUE(extAddIOTool("obj", toolA, 8, nullptr, 0, ".obj", 0, 0, nullptr));
  DriverDescriptor* ps = extAsDriver(extFindToolByName("ps"));
  IOToolDescriptor* obj = extFindIOToolByName("obj");
  ps->pageRight = 600;
  ps->dpi = 300.0f;
  ps->printCopies = 2;
  ps->colorScale = 0;
  ASSERT_TRUE(extSaveDriverConfig("ps"));
  // 4 bytes of count and one driver record of 60 bytes.
  EXPECT_EQ(read("drivtool.30").size(), 64u);
  EXPECT_FALSE(extSaveDriverConfig("obj")) << "not a driver";

  // A record for the import tool and one for an unknown name are skipped.
  std::vector<DriverFileRecord> records;
  std::vector<unsigned char> file = read("drivtool.30");
  // Keeps the record that the save wrote and adds two made by hand, so one load meets a driver, a
  // tool of another type and an unknown name.
  records.resize(1);
  std::memcpy(records.data(), file.data() + 4, sizeof(DriverFileRecord));
  records.push_back(driverRecord("obj", 10.0f));
  records.push_back(driverRecord("unknown", 10.0f));
  write("drivtool.30", image(3, records));

  ps->pageRight = 1;
  ps->dpi = 1.0f;
  ps->printCopies = 1;
  ps->colorScale = 1;
  // A byte copy takes the padding along, which an assignment need not do, so the memcmp below
  // compares like with like. Driver settings written into this smaller-purpose record would show
  // up there.
  IOToolDescriptor before;
  std::memcpy(&before, obj, sizeof before);
  ASSERT_TRUE(extLoadDriverConfig());
  EXPECT_EQ(ps->pageRight, 600);
  EXPECT_FLOAT_EQ(ps->dpi, 300.0f);
  EXPECT_EQ(ps->printCopies, 2);
  EXPECT_EQ(ps->colorScale, 0);
  EXPECT_STREQ(ps->ext, ".ps") << "the driver's extension is not stored";
  EXPECT_EQ(std::memcmp(&before, obj, sizeof before), 0);
}

TEST_F(Registry, MissingFilesChangeNothingAndLongNamesCannotBeSaved) {
  std::string longName(EXT_NAME_MAX + 1, 'w');
  // Here extAddIOTool accepts 20 characters, unlike extAddScriptTool, but the file's name field
  // holds 19 and a NUL. The tool can be used, yet saving it is refused instead of storing a cut
  // name.
  ASSERT_TRUE(extAddIOTool(longName.c_str(), toolA, 8, nullptr, 0, ".w", 0, 0, nullptr));
  // A missing file counts as success: there is nothing to apply, and the defaults stay.
  EXPECT_TRUE(extLoadIOToolConfig());
  EXPECT_TRUE(extLoadDriverConfig());
  EXPECT_FALSE(extSaveIOToolConfig(longName.c_str()));
  EXPECT_NE(std::strstr(eventerror, "longer than 19"), nullptr) << eventerror;
  EXPECT_FALSE(fs::exists(dir / "iotool.30"));
}

TEST_F(Registry, DamagedSettingsFilesLeaveTheDefaults) {
  ASSERT_TRUE(extAddIOTool("obj", toolA, 24, nullptr, 0, ".obj", 0, 0, nullptr));
  ASSERT_TRUE(extAddDriver("ps", toolA, 0, nullptr, nullptr));
  IOToolDescriptor* obj = extFindIOToolByName("obj");
  DriverDescriptor* ps = extAsDriver(extFindToolByName("ps"));
  IOToolDescriptor ioBefore;
  DriverDescriptor driverBefore;
  std::memcpy(&ioBefore, obj, sizeof ioBefore);
  std::memcpy(&driverBefore, ps, sizeof driverBefore);

  // Every damaged file holds a good record for the tool first.
  auto io = [](std::function<void(std::vector<IOToolFileRecord>&)> spoil, int32_t count) {
    // The damage goes into the second record, while the first would set the scale to 9. A loader
    // that applied records as it read them would have changed obj before it met the damage, so the
    // whole file has to be checked first.
    std::vector<IOToolFileRecord> r{ioRecord("obj", 9.0f), ioRecord("other", 2.0f)};
    spoil(r);
    return image(count, r);
  };
  auto drv = [](std::function<void(std::vector<DriverFileRecord>&)> spoil) {
    std::vector<DriverFileRecord> r{driverRecord("ps", 600.0f), driverRecord("other", 72.0f)};
    spoil(r);
    return image(2, r);
  };
  // Spoils nothing, for the cases where only the count or the length is wrong.
  auto keep = [](auto&) {};
  // Two good records make 116 bytes; the extra byte makes 117, which no count can explain.
  std::vector<unsigned char> longer = io(keep, 2);
  longer.push_back(0);
  struct Case { const char* what; const char* file; std::vector<unsigned char> bytes; };
  const Case cases[] = {
      {"shorter than a count", "iotool.30", {1, 0, 0}},
      {"one byte too many", "iotool.30", longer},
      {"count above the records", "iotool.30", io(keep, 3)},
      {"count below the records", "iotool.30", io(keep, 1)},
      {"negative count", "iotool.30", io(keep, -1)},
      {"name not terminated", "iotool.30", io([](auto& r) { std::memset(r[1].name, 'n', 20); }, 2)},
      {"extension not terminated", "iotool.30", io([](auto& r) { std::memset(r[1].ext, 'e', 10); }, 2)},
      {"axis code 6", "iotool.30", io([](auto& r) { r[1].axisY = 6; }, 2)},
      {"scale not a number", "iotool.30", io([](auto& r) { r[1].ioScale = NAN; }, 2)},
      {"driver name not terminated", "drivtool.30", drv([](auto& r) { std::memset(r[1].name, 'n', 20); })},
      {"no copies", "drivtool.30", drv([](auto& r) { r[1].printCopies = 0; })},
      {"dpi zero", "drivtool.30", drv([](auto& r) { r[1].dpi = 0.0f; })},
  };
  for (const Case& c : cases) {
    // Both files go, so each case sees only its own, and the error text is cleared so the previous
    // case's message cannot satisfy the checks.
    fs::remove(dir / "iotool.30");
    fs::remove(dir / "drivtool.30");
    write(c.file, c.bytes);
    errSetStrError(nullptr);
    bool isIO = std::strcmp(c.file, "iotool.30") == 0;
    EXPECT_FALSE(isIO ? extLoadIOToolConfig() : extLoadDriverConfig()) << c.what;
    EXPECT_NE(std::strstr(eventerror, "is damaged"), nullptr) << c.what << ": " << eventerror;
    EXPECT_NE(std::strstr(eventerror, c.file), nullptr) << c.what;
    // Both tools are compared in each case, so a load that touched the other kind of tool would
    // show too.
    EXPECT_EQ(std::memcmp(&ioBefore, obj, sizeof ioBefore), 0) << c.what;
    EXPECT_EQ(std::memcmp(&driverBefore, ps, sizeof driverBefore), 0) << c.what;
  }

  // Saving over a damaged file replaces it with a good one.
  write("iotool.30", {1, 2, 3, 4, 5});
  ASSERT_TRUE(extSaveIOToolConfig("obj"));
  // The size of a file with one record: none of the five damaged bytes was carried over.
  EXPECT_EQ(read("iotool.30").size(), 60u);
  EXPECT_TRUE(extLoadIOToolConfig());
}

// One bad record or one bad setting must not make the file refused at every
// start: a save writes only records that loading accepts. A value loading
// would refuse becomes its default and the record's other settings stay; a
// record whose name or extension has no end cannot be mended and is left out.
TEST_F(Registry, SavingWritesOnlyWhatLoadingAccepts) {
  ASSERT_TRUE(extAddIOTool("obj", toolA, 24, nullptr, 0, ".obj", 0, 0, nullptr));
  ASSERT_TRUE(extAddIOTool("stl", toolA, 24, nullptr, 0, ".stl", 0, 0, nullptr));
  ASSERT_TRUE(extAddDriver("ps", toolA, 0, nullptr, nullptr));
  ASSERT_TRUE(extAddDriver("pdf", toolA, 0, nullptr, nullptr));
  IOToolDescriptor* obj = extFindIOToolByName("obj");
  IOToolDescriptor* stl = extFindIOToolByName("stl");
  DriverDescriptor* ps = extAsDriver(extFindToolByName("ps"));
  DriverDescriptor* pdf = extAsDriver(extFindToolByName("pdf"));

  // Three records for three outcomes: stl gets two bad values and should be mended, "gone" belongs
  // to no registered tool and should be kept, and the last loses the end of its name and should be
  // dropped.
  std::vector<IOToolFileRecord> io{ioRecord("stl", 2.0f), ioRecord("gone", 3.0f),
                                   ioRecord("x", 1.0f)};
  io[0].smoothAngle = NAN;
  io[0].axisZ = 9;
  std::memset(io[2].name, 'n', sizeof io[2].name);
  write("iotool.30", image(3, io));
  // Two live settings of obj are made unacceptable and one stays good, so mending the values one
  // by one can be told from resetting the whole tool.
  obj->smoothAngle = INFINITY;
  obj->ioScale = 0.0f;
  obj->axisY = EXT_AXIS_NOT_Y;
  ASSERT_TRUE(extSaveIOToolConfig("obj"));
  // Set after the save, so the 2.0 expected below can come only from the stored record.
  stl->ioScale = 5.0f;
  ASSERT_TRUE(extLoadIOToolConfig()) << eventerror;
  EXPECT_FLOAT_EQ(obj->smoothAngle, 0.5235988f);
  EXPECT_FLOAT_EQ(obj->ioScale, 1.0f);
  EXPECT_EQ(obj->axisY, EXT_AXIS_NOT_Y) << "a good setting of the same tool stays";
  EXPECT_FLOAT_EQ(stl->ioScale, 2.0f) << "the mended record keeps its good settings";
  EXPECT_FLOAT_EQ(stl->smoothAngle, 0.5235988f);
  EXPECT_EQ(stl->axisZ, EXT_AXIS_Z);
  EXPECT_EQ(countOf(read("iotool.30")), 3) << "stl, gone and obj; the nameless record is out";

  std::vector<DriverFileRecord> drv{driverRecord("pdf", 150.0f)};
  // The copies and the scale are bad, while the 150 dpi and first page 2 are good and must come
  // through a save made for another driver.
  drv[0].printCopies = 0;
  drv[0].scalePercent = NAN;
  write("drivtool.30", image(1, drv));
  ps->printCopies = 0;
  ps->dpi = -1.0f;
  // Three bad values beside a good page width: copies, dpi and last page should fall back to 1, 72
  // and 1, while 700 is stored as it is.
  ps->lastPage = -3;
  ps->pageRight = 700;
  ASSERT_TRUE(extSaveDriverConfig("ps"));
  ps->pageRight = 1;
  ASSERT_TRUE(extLoadDriverConfig()) << eventerror;
  EXPECT_EQ(ps->printCopies, 1);
  EXPECT_FLOAT_EQ(ps->dpi, 72.0f);
  EXPECT_EQ(ps->lastPage, 1);
  EXPECT_EQ(ps->pageRight, 700);
  EXPECT_FLOAT_EQ(pdf->dpi, 150.0f);
  EXPECT_EQ(pdf->printCopies, 1);
  EXPECT_FLOAT_EQ(pdf->scalePercent, 100.0f);
  EXPECT_EQ(pdf->firstPage, 2);
}

// Loading applies every record that reaches a tool, the last one winning;
// so a save leaves only the tool's own record, or an older one further on
// ("obj" again, or "obj -old", which reaches obj too) would bring the old
// settings back at the next start.
TEST_F(Registry, ASavedToolKeepsOneRecordSoItsSettingsComeBack) {
  ASSERT_TRUE(extAddIOTool("obj", toolA, 24, nullptr, 0, ".obj", 0, 0, nullptr));
  ASSERT_TRUE(extAddDriver("ps", toolA, 0, nullptr, nullptr));
  IOToolDescriptor* obj = extFindIOToolByName("obj");
  DriverDescriptor* ps = extAsDriver(extFindToolByName("ps"));
  // Applied in order, this file would leave obj at 4.0, since "obj -old" comes last and options
  // after the blank are ignored. Replacing only the first record with 7.0 would therefore be
  // undone by the next load.
  write("iotool.30", image(3, std::vector<IOToolFileRecord>{ioRecord("obj", 2.0f),
                                                            ioRecord("stl", 3.0f),
                                                            ioRecord("obj -old", 4.0f)}));
  write("drivtool.30", image(2, std::vector<DriverFileRecord>{driverRecord("ps", 100.0f),
                                                              driverRecord("ps", 200.0f)}));
  obj->ioScale = 7.0f;
  ps->dpi = 300.0f;
  ASSERT_TRUE(extSaveIOToolConfig("obj"));
  ASSERT_TRUE(extSaveDriverConfig("ps"));
  // Moves the live values away from the saved ones; without this the checks would pass even if
  // loading did nothing.
  obj->ioScale = 1.0f;
  ps->dpi = 72.0f;
  ASSERT_TRUE(extLoadIOToolConfig());
  ASSERT_TRUE(extLoadDriverConfig());
  EXPECT_FLOAT_EQ(obj->ioScale, 7.0f);
  EXPECT_FLOAT_EQ(ps->dpi, 300.0f);
  // Three records become two: both that reach obj give way to a single one, and stl's is kept.
  EXPECT_EQ(countOf(read("iotool.30")), 2) << "obj, then stl";
  // The two records for ps collapse into one in the same way, which leaves the 300 dpi as the only
  // value to load.
  EXPECT_EQ(countOf(read("drivtool.30")), 1);
}

}  // namespace
