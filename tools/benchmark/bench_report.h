#pragma once
// A benchmark's result: rows of the table that scripts/benchmark.sh prints,
// one per figure, written as tab-separated fields on standard output.
#include <string>
#include <vector>

struct BenchRow {
    std::string measure;
    std::string value;
    std::string target;
    bool pass = false;
};

/// Writes the row as "measure<TAB>value<TAB>target<TAB>PASS|FAIL".
void printRow(const BenchRow& row);

/// The median of the samples (the mean of the middle two for an even count); 0 when empty.
double median(std::vector<double> samples);
double maximum(const std::vector<double>& samples);

/// A number with the given decimals.
std::string fixed(double value, int decimals);
