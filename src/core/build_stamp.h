#pragma once

// The build stamp every client carries: compile date as yyyymmdd and compile
// time as seconds since midnight. The newest client writes it into the
// database; an older one refuses to work.
struct BuildStamp {
    int date = 0; // yyyymmdd
    int time = 0; // seconds since midnight
};

// Computes the stamp from the compiler's __DATE__ ("Mmm dd yyyy", day padded
// with a blank) and __TIME__ ("hh:mm:ss") texts.
BuildStamp buildStampFrom(const char* compileDate, const char* compileTime);

// The stamp this process runs with: the one main() set, else zero (tests and
// benchmarks, which link no generated stamp).
BuildStamp currentBuildStamp();
void setBuildStamp(const BuildStamp& stamp);

// The stamp generated in the build tree when a library of the program changed;
// defined only in the two programs (see cmake/build_stamp.cmake).
BuildStamp programBuildStamp();

// True when stamp a is older than stamp b.
bool stampOlder(const BuildStamp& a, const BuildStamp& b);
