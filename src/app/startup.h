#pragma once

// Runs the program: checks for a display, sets up the Russian interface,
// creates every window and runs the message loop.
int runPiecework(int argc, char** argv);

// Loads the Russian texts of the standard buttons and dialogs and pins the
// locale to Russian (numbers with a decimal comma, dates day first).
void installRussianInterface();
