// Start-up, the command line and shutdown.
#pragma once

// The program: start-up, the message loop, shutdown. Returns the exit code (0) or ends
// the process through the fatal path (255).
int OrxMain(int argc, char **argv);
