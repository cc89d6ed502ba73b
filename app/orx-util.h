// The application's small shared helpers: the error beep.
#pragma once

// WinAlarm with the error sound, when the application options allow it.
void ErrorBeep();
