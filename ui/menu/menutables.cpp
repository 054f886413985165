// menutables.cpp -- the menus of the bar as data.
#include "ui/menu/menutables.h"

namespace {

// Spells out the program's menu bar and pop-ups as constant tables, so changing a menu means
// editing rows instead of logic. The small constexpr builders turn each row into a MenuItemDef,
// and each item array is then wrapped, with its index and state count, into one row of menuPopups.
// Code that builds menus walks that table in order or asks menuPopupDef for a single pop-up;
// menuBarEntries and menuStatePopups refer to the same pop-ups by index. Positions are part of the
// command numbers, so moving an item changes its command as well as its place.
constexpr MenuCheck kNo = MENU_CHECK_NONE;

// An item with a command, and an entry opening a pop-up.
constexpr MenuItemDef item(int position, int caption, char ctrl, const char* picture,
                           MenuRule rule, MenuCheck check = kNo) {
  // The 0 marks a plain command: index 0 is the bar itself, which no entry can open. The casts are
  // needed because brace initialisation refuses to narrow an int parameter. Positions must stay
  // below 100, or the command would run into the next pop-up's group.
  return {int8_t(position), 0, int16_t(caption), ctrl, picture, rule, check};
}
// An entry takes neither a Ctrl character nor a check mark, so neither is a parameter.
constexpr MenuItemDef popup(int position, int popup, int caption, const char* picture,
                            MenuRule rule) {
  return {int8_t(position), int8_t(popup), int16_t(caption), 0, picture, rule, kNo};
}

// Positions 6, 8, 11 and 14 are left out and become separators. Save at position 4 is thus command
// 1 * 100 + 4 = 104. With no window open only positions 0, 1 and 15 are enabled, since the other
// rules all require one.
const MenuItemDef kFile[] = {
    item(0, 2, 'N', nullptr, MENU_RULE_NEW),
    item(1, 3, 'O', nullptr, MENU_RULE_NEW),
    item(2, 4, 'M', nullptr, MENU_RULE_I),
    item(3, 5, 'W', nullptr, MENU_RULE_W),
    item(4, 6, 'S', nullptr, MENU_RULE_SAVE),
    item(5, 7, 'E', nullptr, MENU_RULE_S),
    item(7, 8, 'K', nullptr, MENU_RULE_CATALOG),
    popup(9, MENU_POP_IMPORT, 9, "import.icn", MENU_RULE_W),
    popup(10, MENU_POP_EXPORT, 10, "export.icn", MENU_RULE_S),
    item(12, 11, 0, nullptr, MENU_RULE_I_P),
    item(13, 12, 'P', nullptr, MENU_RULE_I_S_P),
    item(15, 13, 'Q', nullptr, MENU_RULE_ALWAYS),
};

// The mark on position 18 and the enabling of position 19 follow the same condition, a window with
// the digitizer connected.
const MenuItemDef kEdit[] = {
    item(0, 15, 'Z', nullptr, MENU_RULE_W),
    item(1, 16, 'R', nullptr, MENU_RULE_W),
    item(3, 17, 'X', nullptr, MENU_RULE_I_C),
    item(4, 18, 'C', nullptr, MENU_RULE_I_C),
    item(5, 19, 'V', nullptr, MENU_RULE_I_CLIP),
    item(6, 20, 0, nullptr, MENU_RULE_I_C),
    item(8, 21, 'A', nullptr, MENU_RULE_I_MANY),
    popup(9, MENU_POP_PREFERENCES, 22, nullptr, MENU_RULE_W),
    popup(11, MENU_POP_WINDOWS, 23, nullptr, MENU_RULE_W),
    item(13, 24, 0, nullptr, MENU_RULE_W, MENU_CHECK_ABSOLUTE),
    item(14, 25, 'B', nullptr, MENU_RULE_W, MENU_CHECK_NURBS),
    item(16, 26, 'T', nullptr, MENU_RULE_W),
    item(18, 143, 0, nullptr, MENU_RULE_W, MENU_CHECK_DIGI),
    item(19, 144, 0, nullptr, MENU_RULE_W_DIGI),
};

// The pop-up entries need only a window, so a pop-up can open while its own items are disabled.
// Those items take their commands from the pop-up they sit in: Construction's run from 900, not
// from 300.
const MenuItemDef kTools[] = {
    popup(0, MENU_POP_CONSTRUCTION, 87, nullptr, MENU_RULE_W),
    popup(1, MENU_POP_MODELING, 88, nullptr, MENU_RULE_W),
    popup(2, MENU_POP_ASSEMBLY, 89, nullptr, MENU_RULE_W),
    popup(4, MENU_POP_UTILITIES, 90, nullptr, MENU_RULE_W),
    popup(5, MENU_POP_SHAPES, 91, nullptr, MENU_RULE_W),
    item(7, 92, 0, nullptr, MENU_RULE_I),
    popup(8, MENU_POP_MORETOOLS, 93, nullptr, MENU_RULE_W),
};

// Caption numbers need not follow positions: 100 and 101 sit between 28 and 29.
const MenuItemDef kConstruction[] = {
    popup(0, MENU_POP_DRAW, 27, "feuille.icn", MENU_RULE_I),
    item(1, 28, 0, "sphere.icn", MENU_RULE_I),
    item(2, 100, 0, "cube.icn", MENU_RULE_I),
    item(3, 101, 0, "grille.icn", MENU_RULE_I),
    item(4, 29, 0, "elever.icn", MENU_RULE_I),
    item(5, 30, 0, "profiler.icn", MENU_RULE_I),
    item(6, 31, 0, "geode.icn", MENU_RULE_I),
    item(7, 32, 0, "contour.icn", MENU_RULE_I),
    item(8, 33, 0, "ligne3D.icn", MENU_RULE_I),
    item(9, 34, 0, "facetter.icn", MENU_RULE_I),
    item(10, 35, 0, "epaisseu.icn", MENU_RULE_I),
};

// Position 7 is never enabled but still takes its place, so the state count is 8.
const MenuItemDef kDraw[] = {
    item(0, 36, 0, "cercle.icn", MENU_RULE_I),
    item(1, 37, 0, "ligne.icn", MENU_RULE_I),
    item(2, 38, 0, "courbe.icn", MENU_RULE_I),
    item(3, 39, 0, "arc.icn", MENU_RULE_I),
    item(4, 40, 0, "rect.icn", MENU_RULE_I),
    item(5, 41, 0, "nurbs1.icn", MENU_RULE_I),
    item(6, 42, 0, "nurbs2.icn", MENU_RULE_I),
    item(7, 43, 0, "sym2D.icn", MENU_RULE_NEVER),
};

const MenuItemDef kModeling[] = {
    item(0, 44, 0, "tirer.icn", MENU_RULE_I_S),
    item(1, 45, 0, "modeler.icn", MENU_RULE_I_S),
    item(2, 46, 0, "tordre.icn", MENU_RULE_I_S),
    item(3, 47, 0, "supp_fac.icn", MENU_RULE_I_S),
    item(4, 48, 0, "couper.icn", MENU_RULE_I_S),
    item(5, 49, 0, "decouper.icn", MENU_RULE_I_S),
    item(6, 50, 0, "homoteti.icn", MENU_RULE_I_S),
    item(7, 51, 0, "dilater.icn", MENU_RULE_I_S),
    item(8, 52, 0, "lisser.icn", MENU_RULE_I_S),
    item(9, 53, 0, "filet.icn", MENU_RULE_I_S),
};

const MenuItemDef kAssembly[] = {
    item(0, 54, 0, "placer.icn", MENU_RULE_I_S),
    item(1, 55, 0, "tourner.icn", MENU_RULE_I_S),
    item(2, 56, 0, "deplacer.icn", MENU_RULE_I_S),
    item(3, 57, 0, "coller.icn", MENU_RULE_I_S),
    item(4, 58, 0, "souder.icn", MENU_RULE_I_S),
    item(5, 59, 0, "duplique.icn", MENU_RULE_I_S),
    item(6, 60, 0, "symetrie.icn", MENU_RULE_I_S),
    item(7, 61, 0, "deplier.icn", MENU_RULE_I_S),
};

// Thirteen items spread over positions 0 to 18, which is why the state count is 19 and not 13.
const MenuItemDef kUtilities[] = {
    item(0, 62, 'G', "grouper.icn", MENU_RULE_GROUP),
    item(1, 63, 'U', "degroupe.icn", MENU_RULE_UNGROUP),
    item(3, 64, '4', "fantome.icn", MENU_RULE_SHOW),
    item(4, 65, '5', "invisibl.icn", MENU_RULE_S),
    item(6, 66, '+', "zoom.icn", MENU_RULE_S),
    item(7, 67, '=', "recul.icn", MENU_RULE_W),
    item(8, 68, 0, nullptr, MENU_RULE_W),
    item(10, 69, '"', nullptr, MENU_RULE_W, MENU_CHECK_PERSPECTIVE),
    item(11, 70, 0, nullptr, MENU_RULE_S),
    item(13, 72, 0, nullptr, MENU_RULE_S, MENU_CHECK_WORKPLANE),
    item(15, 73, 0, "mesures.icn", MENU_RULE_S),
    item(16, 74, 'I', "info.icn", MENU_RULE_S),
    item(18, 75, 0, nullptr, MENU_RULE_I_S),
};

// The rule asks for a current shape but not for the base tool, so these stay enabled while another
// tool runs.
const MenuItemDef kShapes[] = {
    item(0, 76, 0, nullptr, MENU_RULE_C),
    item(1, 77, 0, nullptr, MENU_RULE_C),
    item(3, 78, '-', nullptr, MENU_RULE_C),
    item(4, 79, '*', nullptr, MENU_RULE_C),
};

// The rule of position 7 counts hidden lights and cameras too; otherwise hiding the last one would
// disable the command that carries the mark.
const MenuItemDef kRender[] = {
    item(0, 111, 'J', nullptr, MENU_RULE_I),
    item(2, 112, 'L', nullptr, MENU_RULE_I_S),
    item(3, 142, 0, nullptr, MENU_RULE_I_S),
    popup(5, MENU_POP_NEWLIGHT, 81, nullptr, MENU_RULE_I),
    item(6, 114, 0, nullptr, MENU_RULE_I),
    item(7, 126, 0, nullptr, MENU_RULE_LIGHTS, MENU_CHECK_LIGHTS_HIDDEN),
    popup(9, MENU_POP_VIEWER, 118, nullptr, MENU_RULE_W),
    item(11, 108, 'Y', nullptr, MENU_RULE_I_S),
    item(12, 71, 0, nullptr, MENU_RULE_I_S),
    item(14, 109, 0, nullptr, MENU_RULE_I_S),
};

// No MenuState: its items are enabled whenever its entry is.
const MenuItemDef kNewLight[] = {
    item(0, 82, 0, nullptr, MENU_RULE_ALWAYS),
    item(1, 83, 0, nullptr, MENU_RULE_ALWAYS),
    item(2, 84, 0, nullptr, MENU_RULE_ALWAYS),
};

// 'K' is also used in kFile, so the order of the two pop-ups in menuPopups matters for that
// character.
const MenuItemDef kAnimation[] = {
    item(0, 135, 0, nullptr, MENU_RULE_I),
    item(2, 136, 0, nullptr, MENU_RULE_I_S),
    item(3, 138, 0, nullptr, MENU_RULE_I_S),
    item(5, 139, 'K', nullptr, MENU_RULE_I_S),
    item(6, 140, 0, nullptr, MENU_RULE_I_S),
    item(8, 141, 0, nullptr, MENU_RULE_I),
};

// Positions 0 and 1 stay enabled during a recording, while position 3 and the macro list are
// blocked until it ends.
const MenuItemDef kMacros[] = {
    item(0, 106, 'D', nullptr, MENU_RULE_W),
    item(1, 107, 0, nullptr, MENU_RULE_W),
    item(3, 97, 0, nullptr, MENU_RULE_W_NOREC),
    popup(5, MENU_POP_MACROLIST, 94, nullptr, MENU_RULE_I_NOREC),
};

const MenuItemDef kHelp[] = {
    popup(0, MENU_POP_HELPLEVEL, 99, nullptr, MENU_RULE_W),
    popup(1, MENU_POP_TUTORIAL, 103, nullptr, MENU_RULE_W),
    item(3, 0, 0, nullptr, MENU_RULE_W),
};

// The two marks exclude each other, as each tests a different value of the help mode.
const MenuItemDef kHelpLevel[] = {
    item(0, 119, 0, nullptr, MENU_RULE_W, MENU_CHECK_HELP_NONE),
    item(1, 120, 0, nullptr, MENU_RULE_W, MENU_CHECK_HELP_LINE),
};

// Positions 0 and 1 have opposite render kit conditions, so at most one is enabled, and neither
// while a tool other than the base one runs.
const MenuItemDef kToolbars[] = {
    item(0, 110, 0, nullptr, MENU_RULE_RENDERKIT),
    item(1, 88, 0, nullptr, MENU_RULE_NOT_RENDERKIT),
    item(3, 90, 0, nullptr, MENU_RULE_NOT_DASHBOARD),
    item(4, 125, 0, nullptr, MENU_RULE_W, MENU_CHECK_VIEW_CLASS),
};

// The item count is deduced from the array and follows any edit, but states is kept by hand. It
// has to reach the last position plus one, separators included, or the later positions are left
// unmanaged.
template <int N>
constexpr MenuPopupDef def(int index, const MenuItemDef (&items)[N], int states) {
  return {int8_t(index), items, int8_t(N), int8_t(states)};
}
// The null items go with a count of 0, so a loop over itemCount does nothing.
constexpr MenuPopupDef list(int index) { return {int8_t(index), nullptr, 0, 0}; }

}  // namespace

// Rows are in building order, not index order, and each pop-up comes after the one whose entry
// opens it. Keep both properties when adding a row.
const MenuPopupDef menuPopups[] = {
    def(MENU_POP_FILE, kFile, 16),
    list(MENU_POP_IMPORT),
    list(MENU_POP_EXPORT),
    def(MENU_POP_EDIT, kEdit, 20),
    list(MENU_POP_PREFERENCES),
    list(MENU_POP_WINDOWS),
    def(MENU_POP_TOOLS, kTools, 9),
    def(MENU_POP_CONSTRUCTION, kConstruction, 11),
    def(MENU_POP_DRAW, kDraw, 8),
    def(MENU_POP_MODELING, kModeling, 10),
    def(MENU_POP_ASSEMBLY, kAssembly, 8),
    def(MENU_POP_UTILITIES, kUtilities, 19),
    def(MENU_POP_SHAPES, kShapes, 5),
    list(MENU_POP_MORETOOLS),
    def(MENU_POP_RENDER, kRender, 15),
    def(MENU_POP_NEWLIGHT, kNewLight, 0),
    list(MENU_POP_VIEWER),
    def(MENU_POP_ANIMATION, kAnimation, 9),
    def(MENU_POP_MACROS, kMacros, 6),
    list(MENU_POP_MACROLIST),
    def(MENU_POP_HELP, kHelp, 4),
    def(MENU_POP_HELPLEVEL, kHelpLevel, 4),
    list(MENU_POP_TUTORIAL),
    def(MENU_POP_TOOLBARS, kToolbars, 5),
};
// Computed here because the header declares the array without a bound, so sizeof cannot be applied
// to it elsewhere. It comes to 24.
const int menuPopupCount = int(sizeof menuPopups / sizeof menuPopups[0]);

// Searches by the stored index because a row's place says nothing about it: Render has index 4 but
// is the fifteenth row. The result points into the static table, so it stays valid and must not be
// freed.
const MenuPopupDef* menuPopupDef(int index) {
  for (const MenuPopupDef& p : menuPopups)
    if (p.index == index) return &p;
  // Reached for the bar (0), for the unused 23 and for any index outside the table, so callers
  // must allow for null.
  return nullptr;
}

// Inserted at 0, 1, 2, 3, 5, 4, 6, 23: a position past the end appends, so
// the bar reads File, Edit, Tools, Render, Macros, Animation, Help, Toolbars.
const MenuBarEntry menuBarEntries[MENU_BAR_ENTRIES] = {
    {MENU_POP_FILE, 1, 0},       {MENU_POP_EDIT, 14, 1},     {MENU_POP_TOOLS, 86, 2},
    {MENU_POP_RENDER, 110, 3},   {MENU_POP_ANIMATION, 134, 5}, {MENU_POP_MACROS, 94, 4},
    {MENU_POP_HELP, 102, 6},     {MENU_POP_TOOLBARS, 124, 23},
};

// A slot here is not a pop-up index: Render, index 4, is in slot 9. The members are the pop-ups
// given a nonzero state count in menuPopups, so the two tables must change together with
// MENU_STATES. A missing initialiser would silently become 0, the bar. The order also differs in
// one place, as HelpLevel comes before Help here.
const int8_t menuStatePopups[MENU_STATES] = {
    MENU_POP_FILE,      MENU_POP_EDIT,      MENU_POP_TOOLS,    MENU_POP_CONSTRUCTION,
    MENU_POP_DRAW,      MENU_POP_MODELING,  MENU_POP_ASSEMBLY, MENU_POP_UTILITIES,
    MENU_POP_SHAPES,    MENU_POP_RENDER,    MENU_POP_ANIMATION, MENU_POP_MACROS,
    MENU_POP_HELPLEVEL, MENU_POP_HELP,      MENU_POP_TOOLBARS,
};
