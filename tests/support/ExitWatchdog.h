#pragma once

// Ends a test binary that is still there a few seconds after its last test:
// it writes on stderr what the process was doing and which of its threads
// and processes below it were left, kills those processes, so that none
// keeps the test's output open, and ends with the tests' result. A passing
// run stays passing; the hang is in its output.
namespace ExitWatchdog {

// From now on the process has BRIMLET_TEST_EXIT_DEADLINE_MS (else 15 s)
// to end, with `result` as its exit code.
void arm(int result);
// What the main thread does now, for the report: a string that lives as
// long as the process.
void phase(const char* what);

}  // namespace ExitWatchdog
