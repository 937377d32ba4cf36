/*
 * Records the program's build stamp, then hands control to runPiecework.
 */
#include "app/startup.h"
#include "core/build_stamp.h"

int main(int argc, char** argv)
{
    setBuildStamp(programBuildStamp());
    return runPiecework(argc, argv);
}
