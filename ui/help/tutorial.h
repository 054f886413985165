// tutorial.h -- a tool's tutorial in the contextual help window: a picture
// of how the tool is used, with the current phase of its work picked out
// and explained.
#ifndef UI_HELP_TUTORIAL_H
#define UI_HELP_TUTORIAL_H

#include <cstdint>

// Shows phase of the running tool's tutorial number tutorial, with message
// (a catalogue message, or 0 for the phase's own text) after the key
// picture of help-line slot keySlot.
void helpShowTutorial(int tutorial, int phase, int32_t message, int keySlot);

#endif
