// The orx executable: everything happens in the application's start-up.
#include "app/orx.h"

int main(int argc, char **argv) { return OrxMain(argc, argv); }
