#include "core/build_stamp.h"

// Touched before every build so that __DATE__ and __TIME__ are fresh.
BuildStamp currentBuildStamp()
{
    static const BuildStamp stamp = buildStampFrom(__DATE__, __TIME__);
    return stamp;
}
