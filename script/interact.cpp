// interact.cpp -- the tool parameter settings: the values the user last
// chose for the described tools' parameters, kept in "interact.30".
#include "core/above/script.h"

// Stands in for loading "interact.30": there are no settings yet.
int scriptLoadInteract(void) { return 0; }

// Stands in for freeing the settings: none were loaded.
void scriptFreeInteract(void) {}
