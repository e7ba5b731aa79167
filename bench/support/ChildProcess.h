#pragma once
// Runs another program to its end, for the benchmarks that start the game
// (or a script, or a bare SDL program) as a fresh process.
#include <string>
#include <vector>

namespace bench {

struct ProgramEnd {
    int exitStatus = -1;      // -1 when it could not start or did not exit by itself
    long peakResidentKib = 0; // the child's peak resident set
};

enum class Quiet {
    Output,   // standard output thrown away; errors still show
    Everything // no input, output and errors thrown away
};

ProgramEnd runProgram(std::vector<std::string> args, Quiet quiet = Quiet::Everything);

} // namespace bench
