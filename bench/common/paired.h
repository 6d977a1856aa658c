// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two ways of doing the same work timed in turn, within each iteration of a benchmark: on a
// shared machine a slow spell then falls on both alike, and the median of the iterations'
// ratios is the figure. Figures of two benchmarks run one after the other can differ by half
// on this kind of machine, for nothing but the neighbours.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

class Paired {
public:
    // Runs `first` and then `second` once, and takes their times as the iteration's.
    template <class First, class Second>
    void Time(benchmark::State& state, First&& first, Second&& second) {
        const double a = Seconds(first), b = Seconds(second);
        firsts_.push_back(a);
        seconds_.push_back(b);
        ratios_.push_back(b / a);
        state.SetIterationTime(a + b);
    }

    // Medians in seconds, and of the second's time over the first's.
    double First() const { return Median(firsts_); }
    double Second() const { return Median(seconds_); }
    double Ratio() const { return Median(ratios_); }

private:
    template <class Work>
    static double Seconds(Work& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    static double Median(std::vector<double> v) {
        if (v.empty()) return 0;
        const auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
        std::nth_element(v.begin(), middle, v.end());
        return *middle;
    }

    std::vector<double> firsts_, seconds_, ratios_;
};
