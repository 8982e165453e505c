/*
 * Passes the command line to RunApplication and returns its status as the exit code.
 */
#include "App.h"

int main(int argc, char** argv)
{
    return ledclock::RunApplication(argc, argv);
}
