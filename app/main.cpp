// The orx executable: everything happens in the application's start-up.
#include "app/check-command.h"
#include "app/orx.h"

int main(int argc, char **argv)
{
    if (const auto rc = RunCheckCommand(argc, argv))
        return *rc;
    return OrxMain(argc, argv);
}
