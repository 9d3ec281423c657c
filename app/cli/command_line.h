#pragma once

namespace tallyloom {

// Whether `tallyloom <argument>` is a command of the command line rather than a launch of the
// desktop app. Decided before any QApplication exists: the commands need no display.
bool isCommandLineVerb(const char* argument);

// Runs `tallyloom status|start|stop|toggle|show|help` and returns the exit code: 0 done, 1 the
// app is not running or refused the call, 2 the database cannot be read (status) or the
// command line is wrong.
int runCommandLine(int argc, char* argv[]);

} // namespace tallyloom
