// script_interact.cpp -- the last parameter values of the tools, kept in
// "interact.30".
#include "script/script.h"

// Stand-in for reading "interact.30": no settings are kept yet.
int scriptLoadInteract(void) { return 0; }

// Stand-in for freeing the settings read at start: none are read yet.
void scriptFreeInteract(void) {}
