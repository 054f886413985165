// balloon.h -- what the core calls of the message balloon tool (tools/).
//
// Defined in tools/system/balloon.cpp. The core only declares here what it
// calls: the input hook launches the tool with "update" after a screen
// update while a balloon is shown.
#ifndef CORE_ABOVE_BALLOON_H
#define CORE_ABOVE_BALLOON_H

// True while a message balloon is on the view.
bool balloonShown(void);

#endif
