// tutorial.cpp -- a tool's tutorial in the contextual help window.
#include "ui/help/tutorial.h"

// Stands in for the tutorials: the help window keeps its key list.
void helpShowTutorial(int, int, int32_t, int) {}
