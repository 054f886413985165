// gdidev.h -- the drawing device over GDI.
#ifndef UI_WIN32_GDIDEV_H
#define UI_WIN32_GDIDEV_H

struct ShellDrawDevice;

// The drawing device over GDI, every member set; the wiring installs it.
const ShellDrawDevice* winGdiDevice(void);

#endif
