// gdidev.h -- the drawing device over GDI.
#ifndef UI_WIN32_GDIDEV_H
#define UI_WIN32_GDIDEV_H

// Installs the GDI drawing device (drawDevInstall); called once at start,
// before anything draws.
void winInstallDrawDevice(void);

#endif
