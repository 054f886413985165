// What a tool does with a dialog's items, read back from the controls the
// recorder keeps: texts and numbers written and read (one shared buffer,
// cut on a character boundary), points and angles against an origin or the
// window's working origin, buttons, enabling and framing, scroll bars, user
// items, showing and titles, geometry; and a null dialog or a missing item
// through every operation.
#include <functional>
#include <sstream>
#include <string>

#include "dialogs/ndlg_priv.h"
#include "dlg_fixture.h"
#include "geomkern/gk_units.h"

namespace {

// Adds the unit settings to the view fixture, because writing and reading lengths and angles
// depends on the bound units.
class Items : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // The unit code is given pointers, not values, so a test changes the unit in force by
    // assigning to length_, as the test on points does.
    unitBindState(&length_, &second_, &angle_);
  }
  void TearDown() override {
    // Unbound before the fixture goes away, or the unit code would be left pointing into a
    // destroyed object.
    unitBindState(nullptr, nullptr, nullptr);
    ViewTest::TearDown();
  }
  // Centimetres make a conversion visible: a stored 125 must show as 12.5, which a plain copy of
  // the number would not.
  int16_t length_ = UNIT_CM, second_ = UNIT_WORLD, angle_ = UNIT_DEGREE;
};

// Keeps a null answer apart from an empty one, and avoids building a std::string from a null
// pointer, which is undefined.
std::string text(const char* t) { return t ? t : "(null)"; }

// Everything the recorder shows of a dialog, as one text.
std::string stateOf(NdlgDialog* d) {
  // The text is meant for comparison with another one from the same dialog, so its layout is free
  // to change. The dialog must have its window, since the recorder is looked up through hwnd.
  std::ostringstream s;
  const RecordedDialog* w = dlgRecorderDialog(d->hwnd);
  s << w->shown << w->text << w->defaultId << "|";
  // The count of invalidations is included, so even a needless redraw shows up as a change.
  for (const RecordedItem& i : w->items) {
    s << i.id << ":" << i.value << "," << i.checked << i.enabled << i.defaultButton << ","
      << i.rect.left << " " << i.rect.top << " " << i.rect.right << " " << i.rect.bottom << ","
      << i.lines.size() << "," << i.choice << "," << i.scrollMin << " " << i.scrollMax << " "
      << i.scrollPos << "," << i.invalidated << ";";
  }
  // Pointers are reduced to set or not set. Replacing one picture by another would therefore go
  // unnoticed here.
  for (const NdlgItem* i = d->items; i; i = i->next)
    s << int(i->disabled) << i->textKind << (i->bitmap != nullptr) << (i->drawMethod != nullptr)
      << (i->popupList != nullptr);
  s << d->mode << d->title;
  return s.str();
}

void drawNothing(NdlgDialog*, int32_t, void*) {}
char** noLines(NdlgDialog*, int32_t, void*) { return nullptr; }
// An invented address that serves for comparing pointers. Nothing may read through it, so tests
// must not have a user item drawn while it is attached.
Bmap* aPicture() { return reinterpret_cast<Bmap*>(intptr_t(0x4242)); }

// ---- Null dialogs and missing items ---------------------------------------------------

TEST_F(Items, ANullDialogOrAMissingItemChangesNothingAndGivesTheEmptyResult) {
  NdlgDialog* d = everyKind();
  ASSERT_NE(d, nullptr);
  // A cursor away from the origin makes the "0,0" expected from ndlgGetItemMouse the empty result
  // and not a cursor that happens to be there.
  dlgRecorder().cursor = {7, 9};
  const char* lines[] = {"a", nullptr};
  const float angles[3] = {1, 2, 3};
  // Each operation, and what it gives as text ("" for those that give
  // nothing).
  const struct {
    // The two expected answers are kept apart because they can differ: reading a text gives null
    // for a null dialog but an empty string for an item the dialog has not.
    const char* name;
    std::function<std::string(NdlgDialog*, int32_t)> run;
    const char* forNull;     // with a null dialog
    const char* forMissing;  // with an item the dialog has not
  } ops[] = {
      {"GetTextItem", [](NdlgDialog* d, int32_t i) { return text(ndlgGetTextItem(d, i)); },
       "(null)", ""},
      {"SetTextItem", [](NdlgDialog* d, int32_t i) { ndlgSetTextItem(d, i, "x"); return ""; }, "", ""},
      {"SetTextInteger", [](NdlgDialog* d, int32_t i) { ndlgSetTextInteger(d, i, 3); return ""; }, "", ""},
      {"SetTextFloat", [](NdlgDialog* d, int32_t i) { ndlgSetTextFloat(d, i, 3); return ""; }, "", ""},
      {"SetTextWorld", [](NdlgDialog* d, int32_t i) { ndlgSetTextWorld(d, i, 3); return ""; }, "", ""},
      {"SetTextAngle", [](NdlgDialog* d, int32_t i) { ndlgSetTextAngle(d, i, 3); return ""; }, "", ""},
      {"SetTextPOINT3D",
       [](NdlgDialog* d, int32_t i) { ndlgSetTextPOINT3D(d, i, {0, 0, 0}, {1, 2, 3}); return ""; }, "", ""},
      {"SetTextROT3D", [&](NdlgDialog* d, int32_t i) { ndlgSetTextROT3D(d, i, angles); return ""; }, "", ""},
      {"VerifyCoordXYZ",
       [](NdlgDialog* d, int32_t i) {
         // Starts at 5 so that an untouched output can be told from a zeroed one. The expected
         // "05.000000" is a 0 for false followed directly by 5.000000.
         POINT3D p{5, 5, 5};
         return std::to_string(ndlgVerifyCoordXYZ(d, i, {0, 0, 0}, &p)) + std::to_string(p.x);
       },
       "05.000000", "05.000000"},
      {"VerifyRotXYZ",
       [](NdlgDialog* d, int32_t i) {
         // Seeded with 5 for the same reason as the point above: a failed read must not write to
         // the caller's angles.
         float r[3] = {5, 5, 5};
         return std::to_string(ndlgVerifyRotXYZ(d, i, r)) + std::to_string(r[0]);
       },
       "05.000000", "05.000000"},
      {"MakeEditTextEdited", [](NdlgDialog* d, int32_t i) { ndlgMakeEditTextEdited(d, i); return ""; }, "", ""},
      {"IsActivateItem", [](NdlgDialog* d, int32_t i) { return std::to_string(ndlgIsActivateItem(d, i)); },
       "0", "0"},
      {"ActivateItem", [](NdlgDialog* d, int32_t i) { ndlgActivateItem(d, i); return ""; }, "", ""},
      {"DeactivateItem", [](NdlgDialog* d, int32_t i) { ndlgDeactivateItem(d, i); return ""; }, "", ""},
      {"ToggleItem", [](NdlgDialog* d, int32_t i) { ndlgToggleItem(d, i); return ""; }, "", ""},
      {"EnableItem", [](NdlgDialog* d, int32_t i) { ndlgEnableItem(d, i); return ""; }, "", ""},
      {"DisableItem", [](NdlgDialog* d, int32_t i) { ndlgDisableItem(d, i); return ""; }, "", ""},
      {"SetOkButton", [](NdlgDialog* d, int32_t i) { ndlgSetOkButton(d, i); return ""; }, "", ""},
      {"SpecialItem", [](NdlgDialog* d, int32_t i) { ndlgSpecialItem(d, i, true); return ""; }, "", ""},
      {"InvalItem", [](NdlgDialog* d, int32_t i) { ndlgInvalItem(d, i); return ""; }, "", ""},
      {"SetPopupList",
       [&](NdlgDialog* d, int32_t i) { ndlgSetPopupList(d, i, const_cast<char**>(lines)); return ""; }, "", ""},
      {"GetPopupChoice", [](NdlgDialog* d, int32_t i) { return std::to_string(ndlgGetPopupChoice(d, i)); },
       "0", "0"},
      {"SetPopupChoice", [](NdlgDialog* d, int32_t i) { ndlgSetPopupChoice(d, i, 0); return ""; }, "", ""},
      {"SetScrollLimits", [](NdlgDialog* d, int32_t i) { ndlgSetScrollLimits(d, i, 1, 9); return ""; }, "", ""},
      {"SetScrollValue", [](NdlgDialog* d, int32_t i) { ndlgSetScrollValue(d, i, 4); return ""; }, "", ""},
      {"GetScrollValue", [](NdlgDialog* d, int32_t i) { return std::to_string(ndlgGetScrollValue(d, i)); },
       "0", "0"},
      {"AttachBitmapUserItem",
       [](NdlgDialog* d, int32_t i) { ndlgAttachBitmapUserItem(d, i, aPicture()); return ""; }, "", ""},
      {"AttachMethodUserItem",
       [](NdlgDialog* d, int32_t i) { ndlgAttachMethodUserItem(d, i, drawNothing, nullptr); return ""; }, "", ""},
      {"AttachPopupUserItem",
       [](NdlgDialog* d, int32_t i) { ndlgAttachPopupUserItem(d, i, noLines, nullptr); return ""; }, "", ""},
      {"GetItemRect",
       [](NdlgDialog* d, int32_t i) {
         const BOITE_2D r = ndlgGetItemRect(d, i);
         // Joining the four sides with a bitwise or gives 0 only when each of them is 0, so one
         // number checks the whole rectangle.
         return std::to_string(r.left | r.top | r.right | r.bottom);
       },
       "0", "0"},
      {"GetItemScreenRect",
       [](NdlgDialog* d, int32_t i) {
         const BOITE_2D r = ndlgGetItemScreenRect(d, i);
         return std::to_string(r.left | r.top | r.right | r.bottom);
       },
       "0", "0"},
      {"GetItemMouse",
       [](NdlgDialog* d, int32_t i) {
         const NdlgPoint p = ndlgGetItemMouse(d, i);
         return std::to_string(p.x) + "," + std::to_string(p.y);
       },
       "0,0", "0,0"},
      {"GetItemWindow",
       [](NdlgDialog* d, int32_t i) { return std::to_string(ndlgGetItemWindow(d, i) != nullptr); }, "0", "0"},
  };
  // Taken once, before the loop, so a change by an early operation cannot become the new normal
  // for the later ones.
  const std::string before = stateOf(d);
  for (const auto& op : ops) {
    SCOPED_TRACE(op.name);
    // kEdit is a real item of d, so the null dialog is what has to stop the operation. The next
    // line turns this round, with a real dialog and an id beyond its nine items.
    EXPECT_EQ(op.run(nullptr, kEdit), op.forNull);
    EXPECT_EQ(op.run(d, 99), op.forMissing);
    EXPECT_EQ(stateOf(d), before);
  }
  // The dialog-wide operations with a null dialog.
  ndlgHideDialog(nullptr);
  ndlgShowDialog(nullptr);
  ndlgSetDialogTitle(nullptr, "t");
  // Must come back at once: with no dialog there is nothing whose end a modal wait could see.
  ndlgModalDialog(nullptr);
  ndlgShowSharedDialog(nullptr);
  ndlgEndModalDialog(nullptr, -4);
  ndlgDisposeDialog(nullptr);
  // 0 is also the passive mode, so a caller cannot tell a null dialog from a passive one by this
  // answer.
  EXPECT_EQ(ndlgGetDialogMode(nullptr), 0);
  EXPECT_EQ(ndlgGetDialogRect(nullptr), (BOITE_2D{0, 0, 0, 0}));
  // Item 0 names the dialog's own window, and the null dialog has to be caught before that special
  // case.
  EXPECT_EQ(ndlgGetItemWindow(nullptr, 0), nullptr);
  EXPECT_EQ(ndlgGetItemWindow(d, 0), d->hwnd) << "item 0 is the dialog itself";
  EXPECT_EQ(stateOf(d), before);
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

// ---- Texts -------------------------------------------------------------------------------

TEST_F(Items, TextsAndNumbersGoIntoTheControlAndComeBackInOneSharedBuffer) {
  NdlgDialog* d = everyKind();
  ASSERT_NE(d, nullptr);
  // Points at the recorder's own entry, so the later checks see each new value without looking it
  // up again.
  RecordedItem* edit = control(d, kEdit);
  ndlgSetTextItem(d, kEdit, "Ça va");
  EXPECT_EQ(edit->value, "Ça va");
  EXPECT_STREQ(ndlgGetTextItem(d, kEdit), "Ça va");
  // A null text empties the control, and reading it back gives an empty string, not null.
  ndlgSetTextItem(d, kEdit, nullptr);
  EXPECT_STREQ(ndlgGetTextItem(d, kEdit), "") << "an empty control";

  // Each entry pairs one writer with the exact text it should leave. Plain numbers are given
  // literally, with six decimals for floats, while lengths and angles are compared with the unit
  // code's own text.
  const struct {
    std::function<void()> write;
    std::string shown;
  } numbers[] = {
      {[&] { ndlgSetTextInteger(d, kEdit, -42); }, "-42"},
      {[&] { ndlgSetTextFloat(d, kEdit, 1.5); }, "1.500000"},
      {[&] { ndlgSetTextFloat(d, kEdit, -0.25); }, "-0.250000"},
      {[&] { ndlgSetTextWorld(d, kEdit, 125); }, unitWorldToUnitString(125)},
      {[&] { ndlgSetTextAngle(d, kEdit, 3.14159265358979 / 2); }, unitAngleToUnitString(3.14159265358979 / 2)},
  };
  for (const auto& n : numbers) {
    n.write();
    EXPECT_EQ(edit->value, n.shown);
  }
  // A length is written in the current unit: 125 mm as centimetres.
  float back = 0;
  // Written again because the loop above left an angle in the field.
  ndlgSetTextWorld(d, kEdit, 125);
  EXPECT_TRUE(ndlgVerifyWorld(ndlgGetTextItem(d, kEdit), &back, 0, 0, false, false));
  EXPECT_NEAR(back, 125, 1e-3);
  // The round trip alone would also pass if both directions ignored the unit, so the digits are
  // checked too: 125 divided by 10 is 12.5.
  EXPECT_NE(edit->value.find("12.5"), std::string::npos) << edit->value;

  // Two reads share the buffer: the second overwrites the first.
  ndlgSetTextItem(d, kEdit, "first");
  const char* a = ndlgGetTextItem(d, kEdit);
  const char* b = ndlgGetTextItem(d, kLabel);
  // The same address comes back for two different items, so a now reads "Label". A caller that
  // needs both texts has to copy the first before asking for the second.
  EXPECT_EQ(a, b);
  EXPECT_STREQ(a, "Label");

  // A text longer than the buffer is cut before the character that would
  // not fit whole: 200 two-byte characters leave 127 of them.
  std::string long2;
  for (int i = 0; i < 200; ++i) long2 += "é";
  ndlgSetTextItem(d, kEdit, long2.c_str());
  // 127 characters of two bytes make 254. One byte more would be the first half of the next
  // character and leave broken UTF-8.
  EXPECT_EQ(std::string(ndlgGetTextItem(d, kEdit)), long2.substr(0, 254));
  // The title is cut the same way.
  ndlgSetDialogTitle(d, long2.c_str());
  // The stored title and the window's text are cut at the same place, so the two stay equal.
  EXPECT_EQ(std::string(d->title), long2.substr(0, 254));
  EXPECT_EQ(dlgRecorderDialog(d->hwnd)->text, long2.substr(0, 254));
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

// Points go out as lengths from the given origin, or from the window's
// working origin while its relative coordinates are on, whatever origin the
// caller passes; and come back the same way.
TEST_F(Items, PointsAreWrittenAndReadAgainstTheOriginInForce) {
  // Works through the pointer bound in SetUp. In millimetres the fields show the stored lengths
  // unconverted, which keeps the table below readable.
  length_ = UNIT_MM;
  NdlgDialog* bar = ndlgGetNewDialog(317, 1);
  ASSERT_NE(bar, nullptr);
  const POINT3D given = {1, 2, 3}, point = {11, 22, 33};
  // Without relative coordinates the given origin is subtracted: 11 - 1 = 10, 22 - 2 = 20, 33 - 3
  // = 30. With them the window's origin takes its place: 11 - 100 = -89, 22 - 100 = -78, 33 - 100
  // = -67.
  const struct {
    bool relative;
    POINT3D shown;  // what the three fields say
  } cases[] = {
      {false, {10, 20, 30}},
      {true, {-89, -78, -67}},  // the working origin (100, 100, 100)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relative ? "relative" : "absolute");
    window_.relCoords = c.relative;
    // Set in both rounds, so the first one also proves that the working origin is ignored while
    // relCoords is off.
    window_.origin = {100, 100, 100};
    ndlgSetTextPOINT3D(bar, 1, given, point);
    const float shown[3] = {c.shown.x, c.shown.y, c.shown.z};
    // The three coordinates occupy consecutive items starting with the id passed, here 1, 2 and 3.
    for (int32_t k = 0; k < 3; ++k) {
      EXPECT_EQ(control(bar, k + 1)->value, unitWorldToUnitString(shown[k])) << k;
      EXPECT_EQ(ndlgFindItem(bar, k + 1)->textKind, k + 1) << "framed red, green, blue";
    }
    POINT3D back{0, 0, 0};
    // Reading adds back the origin that writing took off, so -89 + 100 gives 11 again. The origin
    // in force must be the same at both moments, or the point comes back shifted.
    EXPECT_TRUE(ndlgVerifyCoordXYZ(bar, 1, given, &back));
    EXPECT_NEAR(back.x, point.x, 1e-4);
    EXPECT_NEAR(back.y, point.y, 1e-4);
    EXPECT_NEAR(back.z, point.z, 1e-4);
  }
  // One field that does not read: false, the point left as it was.
  window_.relCoords = 0;
  // The bad text goes into the middle field, so the first one still reads well. A reader that
  // stored each coordinate as it went would already have changed back.x.
  ndlgSetTextItem(bar, 2, "2x");
  POINT3D back{7, 7, 7};
  EXPECT_FALSE(ndlgVerifyCoordXYZ(bar, 1, given, &back));
  EXPECT_EQ(back.x, 7);
  EXPECT_EQ(back.y, 7);

  // Angles, in degrees, framed the same way.
  const float angles[3] = {0.5f, -1, 3};
  // The angles passed are radians and the fields show degrees. The tolerance below allows for what
  // is lost in the text between the two.
  ndlgSetTextROT3D(bar, 1, angles);
  float rot[3] = {9, 9, 9};
  EXPECT_TRUE(ndlgVerifyRotXYZ(bar, 1, rot));
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(rot[k], angles[k], 1e-4) << k;
  EXPECT_EQ(control(bar, 1)->value, unitAngleToUnitString(0.5));
  // Here the last field is spoiled, after two that read well, and an empty field counts as
  // unreadable.
  ndlgSetTextItem(bar, 3, "");
  // The successful read above overwrote the 9, so it is put back to show that the failed read
  // leaves it alone.
  rot[0] = 9;
  EXPECT_FALSE(ndlgVerifyRotXYZ(bar, 1, rot));
  EXPECT_EQ(rot[0], 9);
  ndlgDisposeDialog(bar);
  EXPECT_EQ(leftover(), 0);
}

// ---- Buttons, enabling, framing ----------------------------------------------------------

TEST_F(Items, ButtonsAreCheckedToggledEnabledAndFramed) {
  NdlgDialog* d = everyKind();
  ASSERT_NE(d, nullptr);
  for (int32_t id : {kCheck, kRadio}) {
    SCOPED_TRACE(id);
    // Both start unchecked, so the activation that follows really changes something.
    EXPECT_FALSE(ndlgIsActivateItem(d, id));
    ndlgActivateItem(d, id);
    EXPECT_TRUE(control(d, id)->checked);
    EXPECT_TRUE(ndlgIsActivateItem(d, id));
    // Toggling is a plain flip of this one button. It follows no radio group rule, so keeping a
    // single button of a group checked is left to the caller.
    ndlgToggleItem(d, id);  // a checked radio button too is unchecked
    EXPECT_FALSE(control(d, id)->checked);
    ndlgToggleItem(d, id);
    EXPECT_TRUE(control(d, id)->checked);
    ndlgDeactivateItem(d, id);
    EXPECT_FALSE(ndlgIsActivateItem(d, id));
  }

  ndlgDisableItem(d, kEdit);
  EXPECT_FALSE(control(d, kEdit)->enabled);
  // The state is kept twice, in the control and in the item's own flag, and each enabling or
  // disabling must change both.
  EXPECT_EQ(ndlgFindItem(d, kEdit)->disabled, 1);
  // Edited: enabled again and given the keyboard.
  ndlgMakeEditTextEdited(d, kEdit);
  EXPECT_TRUE(control(d, kEdit)->enabled);
  EXPECT_EQ(ndlgFindItem(d, kEdit)->disabled, 0);
  // The focus goes to the control's window, not to the dialog's.
  EXPECT_EQ(dlgRecorder().focus, ndlgGetItemWindow(d, kEdit));
  // Tried on a button as well, to show that disabling and enabling are not tied to edit fields.
  ndlgDisableItem(d, kButton);
  ndlgEnableItem(d, kButton);
  EXPECT_TRUE(control(d, kButton)->enabled);

  ndlgSetOkButton(d, kButton);
  // The dialog records the id of its default button and the button itself is marked as the
  // default, and both have to agree.
  EXPECT_EQ(dlgRecorderDialog(d->hwnd)->defaultId, kButton);
  EXPECT_TRUE(control(d, kButton)->defaultButton);

  const int before = control(d, kLabel)->invalidated;
  ndlgSpecialItem(d, kLabel, true);
  // The kind 4 is distinct from the 1, 2 and 3 that writing a point gives its fields. Switching it
  // off returns to 0, the unframed state.
  EXPECT_EQ(ndlgFindItem(d, kLabel)->textKind, 4);
  ndlgSpecialItem(d, kLabel, false);
  EXPECT_EQ(ndlgFindItem(d, kLabel)->textKind, 0);
  ndlgInvalItem(d, kLabel);
  // Three calls, three redraws: framing on, framing off and the plain request. The count is
  // relative because opening the dialog may already have caused some.
  EXPECT_EQ(control(d, kLabel)->invalidated, before + 3) << "each is redrawn";
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

// ---- Scroll bars and user items ----------------------------------------------------------

TEST_F(Items, ScrollBarsAndUserItemsTakeOnlyWhatIsTheirs) {
  NdlgDialog* d = everyKind();
  ASSERT_NE(d, nullptr);
  // A fresh bar runs from 0 to 100, so the limits are widened first for -4 to lie inside the
  // range.
  ndlgSetScrollLimits(d, kHScroll, -10, 10);
  ndlgSetScrollValue(d, kHScroll, -4);
  RecordedItem* bar = control(d, kHScroll);
  EXPECT_EQ(bar->scrollMin, -10);
  EXPECT_EQ(bar->scrollMax, 10);
  EXPECT_EQ(ndlgGetScrollValue(d, kHScroll), -4);
  // The vertical bar keeps its opening range, in which 30 is valid.
  ndlgSetScrollValue(d, kVScroll, 30);
  EXPECT_EQ(ndlgGetScrollValue(d, kVScroll), 30);
  EXPECT_EQ(ndlgGetScrollValue(d, kHScroll), -4) << "each bar its own";
  // Not a scroll bar: nothing set, nothing read.
  ndlgSetScrollLimits(d, kEdit, 1, 2);
  // The edit field's record still has its initial maximum of 0, so the limits were dropped and not
  // stored on the wrong kind of item.
  EXPECT_EQ(control(d, kEdit)->scrollMax, 0);
  EXPECT_EQ(ndlgGetScrollValue(d, kEdit), 0);

  // A user item holds a picture or a drawing callback, never both.
  NdlgItem* user = ndlgFindItem(d, kUser);
  int arg = 0;
  // The attachments go method, picture, method, so each replacement is seen once: the picture
  // clears the method, then the method clears the picture.
  ndlgAttachMethodUserItem(d, kUser, drawNothing, &arg);
  EXPECT_EQ(user->drawMethod, drawNothing);
  // The argument is kept as the caller's pointer, so what it points to has to live as long as the
  // callback may be used.
  EXPECT_EQ(user->drawArg, &arg);
  ndlgAttachBitmapUserItem(d, kUser, aPicture());
  EXPECT_EQ(user->bitmap, aPicture());
  EXPECT_EQ(user->drawMethod, nullptr);
  ndlgAttachMethodUserItem(d, kUser, drawNothing, &arg);
  EXPECT_EQ(user->bitmap, nullptr);
  // The popup callback and its argument have their own place in the item, so this attachment does
  // not take part in the exclusion between picture and drawing.
  ndlgAttachPopupUserItem(d, kUser, noLines, &arg);
  EXPECT_EQ(user->popupList, noLines);
  EXPECT_EQ(user->popupArg, &arg);
  EXPECT_EQ(user->drawMethod, drawNothing) << "a popup leaves the drawing";
  // A lower bound, since the three changes to what is drawn each need a repaint and further ones
  // do no harm.
  EXPECT_GE(control(d, kUser)->invalidated, 3);
  // Other items take none of it.
  ndlgAttachBitmapUserItem(d, kButton, aPicture());
  ndlgAttachMethodUserItem(d, kButton, drawNothing, nullptr);
  ndlgAttachPopupUserItem(d, kButton, noLines, nullptr);
  // A button would have no use for these pointers, so they must stay null even though the item
  // record has room for them.
  const NdlgItem* button = ndlgFindItem(d, kButton);
  EXPECT_EQ(button->bitmap, nullptr);
  EXPECT_EQ(button->drawMethod, nullptr);
  EXPECT_EQ(button->popupList, nullptr);
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

// ---- Showing, titles, geometry --------------------------------------------------------------

TEST_F(Items, ShowingHidingAndTitlesRepaintAValueBarsStrip) {
  NdlgDialog* bar = ndlgGetNewDialog(318, 1);
  NdlgDialog* d = everyKind();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(d, nullptr);
  // The same steps run on a bar and on an ordinary dialog. The ordinary one shows that strip
  // repaints belong to value bars and are not a side effect of hiding or titling.
  for (NdlgDialog* x : {bar, d}) {
    SCOPED_TRACE(x == bar ? "value bar" : "dialog");
    // Opening the bar has already repainted the strip, so the checks count from here instead of
    // from zero.
    const size_t strips = dlgRecorderLog("strip").size();
    // Repaints expected for each effective operation: one for a bar, none for a dialog.
    const size_t expected = x == bar ? 1 : 0;
    ndlgHideDialog(x);
    EXPECT_FALSE(dlgRecorderDialog(x->hwnd)->shown);
    EXPECT_EQ(dlgRecorderLog("strip").size(), strips + expected);
    // Hiding a hidden dialog must not reach the window again. It does not repaint the strip
    // either, since the count after the next show is two and not three.
    const size_t hides = dlgRecorderLog("hide").size();
    ndlgHideDialog(x);
    EXPECT_EQ(dlgRecorderLog("hide").size(), hides) << "already hidden";
    ndlgShowDialog(x);
    EXPECT_TRUE(dlgRecorderDialog(x->hwnd)->shown);
    EXPECT_EQ(dlgRecorderLog("strip").size(), strips + 2 * expected);
    ndlgSetDialogTitle(x, "Rayon");
    EXPECT_EQ(dlgRecorderDialog(x->hwnd)->text, "Rayon");
    EXPECT_STREQ(x->title, "Rayon");
    // Hide, show and title make three repaints for the bar. The title counts because the strip
    // displays it, so a new one would otherwise stay unseen.
    EXPECT_EQ(dlgRecorderLog("strip").size(), strips + 3 * expected);
  }
  ndlgDisposeDialog(bar);
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

TEST_F(Items, AnItemsRectanglesAreItsClientAreaAndItsPlaceOnTheScreen) {
  NdlgDialog* d = everyKind();
  ASSERT_NE(d, nullptr);
  const RecordedDialog* w = dlgRecorderDialog(d->hwnd);
  const RecordedItem* button = control(d, kButton);
  // The recorder keeps item rectangles relative to the dialog's client area, so the size has to be
  // taken as a difference of sides.
  const int32_t width = button->rect.right - button->rect.left;
  const int32_t height = button->rect.bottom - button->rect.top;
  // The item's own rectangle starts at 0, 0 wherever the item stands in the dialog, so it suits
  // drawing inside the control but not locating it.
  EXPECT_EQ(ndlgGetItemRect(d, kButton), (BOITE_2D{0, 0, int16_t(width), int16_t(height)}));
  // The dialog's client origin: its window's corner inside its frame.
  const int32_t x = w->window.left + DLG_RECORDER_BORDER + button->rect.left;
  // The caption adds to the vertical offset alone. The frame's border counts in both directions.
  const int32_t y = w->window.top + DLG_RECORDER_BORDER + DLG_RECORDER_CAPTION + button->rect.top;
  // The sides are narrowed to 16 bits because BOITE_2D stores them so, and brace initialisation
  // refuses an implicit narrowing.
  EXPECT_EQ(ndlgGetItemScreenRect(d, kButton),
            (BOITE_2D{int16_t(x), int16_t(y), int16_t(x + width), int16_t(y + height)}));
  dlgRecorder().cursor = {321, 123};
  // The position comes back exactly as the cursor has it, with nothing subtracted for the item's
  // place. To compare it with an item, use the screen rectangle above.
  const NdlgPoint mouse = ndlgGetItemMouse(d, kButton);
  EXPECT_EQ(mouse.x, 321);
  EXPECT_EQ(mouse.y, 123);
  EXPECT_FALSE(ndlgPointInDialog(d, mouse));
  // A dialog with a window of its own is not drawn in the view, and the point test answers no for
  // it as well.
  EXPECT_FALSE(ndlgIsDrawnInView(d));
  ndlgDisposeDialog(d);
  EXPECT_EQ(leftover(), 0);
}

}  // namespace
