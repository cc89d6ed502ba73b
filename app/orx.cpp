// Start-up, the command line and shutdown.
#include "app/orx.h"

int OrxMain(int, char **) { return 0; }
