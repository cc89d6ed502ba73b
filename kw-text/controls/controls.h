// The toolkit's control classes: one call hands every one of them to the window
// manager. Call it before WinInitialize, which registers them.
#pragma once

void WinProvideControlClasses();
