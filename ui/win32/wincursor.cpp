// wincursor.cpp -- the switch between the system cursor and the tools'
// cursor pictures drawn over the view.
#include "ui/win32/winshell.h"

// Stand-ins until the tools' cursor pictures are drawn: the system cursor
// stays shown everywhere.
void HideSouris(void) {}
void ShowSouris(void) {}
