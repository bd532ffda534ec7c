/*
 * Formats and prints result rows, and reduces lists of samples to the single figures shown in
 * them.
 */
#include "tools/benchmark/bench_report.h"

#include <algorithm>
#include <cstdio>

void printRow(const BenchRow& row) {
    std::printf("%s\t%s\t%s\t%s\n", row.measure.c_str(), row.value.c_str(), row.target.c_str(),
                row.pass ? "PASS" : "FAIL");
    // Shows each row at once even when standard output is a pipe or file, which would otherwise be
    // buffered.
    std::fflush(stdout);
}

double median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    size_t middle = samples.size() / 2;
    // For 1, 2, 3, 10 middle is 2, so the result is (2 + 3) / 2 = 2.5.
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

double maximum(const std::vector<double>& samples) {
    return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
