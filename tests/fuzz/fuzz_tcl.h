// fuzz_tcl.h -- a real Tcl interpreter with every command taken away, to see
// how a built command line parses: each command it runs reaches the unknown
// handler with its words, and nothing else can run.
#ifndef TESTS_FUZZ_FUZZ_TCL_H
#define TESTS_FUZZ_FUZZ_TCL_H

#include <string>
#include <vector>

// The commands the script runs, each as its words, in order. False when the
// script does not evaluate (a syntax error).
bool fuzzTclCommands(const std::string& script, std::vector<std::vector<std::string>>* commands);

#endif
