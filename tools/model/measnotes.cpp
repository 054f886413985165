// measnotes.cpp -- the measurement notes of a document window.
#include "core/above/measure.h"

// Stands in for the notes: a window keeps none, so there is none to print
// or free.
MeasureNote* measAddNote(const MeasureNote*, const void*) { return nullptr; }
void measDrawNotes(void) {}
void measFreeNotes(void) {}
