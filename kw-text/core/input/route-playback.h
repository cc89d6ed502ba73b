// Replaying an input script: a journal playback hook hands the script's records to
// the queue at their times, decoded by the headless input device, and a runner drives
// the message loop until the script is over, for tests that then read the screen.
#pragma once

#include "kw-text/device/headless/headless-input.h"
#include "kw-text/support/kw-types.h"

// Installs the playback hook for the script, decoded by dev (which must be the input
// device in use). FALSE when the script has an error or another playback hook is
// installed. The hook releases itself after the last record.
BOOL InpPlayScript(HeadlessInput &dev, const InputScript &script);
// TRUE while a script is being replayed.
BOOL InpScriptPlaying();
// Ends a replay early (nothing happens when none runs).
void InpStopScript();

// Replays the script and runs the message loop (retrieve, dispatch; WM_IDLE and the
// device's sleep when nothing is due) until the script is over and nothing more waits;
// the screen is then up to date. FALSE when the script could not be played, or
// WM_QUIT was retrieved (the replay then stops).
BOOL InpRunScript(HeadlessInput &dev, const InputScript &script);
