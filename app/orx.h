// Start-up, the command line and shutdown.
#pragma once
int OrxMain(int argc, char **argv);
