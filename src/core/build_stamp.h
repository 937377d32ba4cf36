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

// The stamp of this build; its translation unit is recompiled on every build.
BuildStamp currentBuildStamp();

// True when stamp a is older than stamp b.
bool stampOlder(const BuildStamp& a, const BuildStamp& b);
