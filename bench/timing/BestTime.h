// The best wall time of a piece of work over several runs, measured by Google Benchmark: each
// run is one repetition of one iteration, and nothing is printed.
#pragma once

#include <functional>
#include <string>

// Runs `work` `runs` times and gives the shortest time in seconds; `work` returns false when
// it failed, which ends the measurement and gives a negative time.
double BestSeconds(const std::string& name, int runs, const std::function<bool()>& work);
