// measnotes.cpp -- the measurement notes of a document window.
#include "core/above/measure.h"

// Stands in for the notes: a window has none to print or free.
void measDrawNotes(void) {}
void measFreeNotes(void) {}
