// uibase.cpp -- the library's globals: widget classes, handles, print job,
// menu language.
#include "uibase/uibase.h"

WidgetClass* widgetClasses = nullptr;
int32_t widgetNumClasses = 0;

void* hDllInstance = nullptr;
void* hFontOrlun = nullptr;

PrintInfos* printInfos = nullptr;
uint8_t p_landscape = 0;

int32_t menuLanguage = 0;
