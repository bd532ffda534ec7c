/*
 * Keeps a pointer to the text being looked at and falls back on testsOwn when it is null.
 */
#include "tests/support/shown_status.h"

#include <gtest/gtest.h>

namespace {

StatusText testsOwn;
StatusText* shown = nullptr;

// Every test begins with an empty text of its own.
struct FreshStatusForEachTest : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { showStatusOf(nullptr); }
};

// Registers the listener during static initialisation, before tests run; googletest's listener
// list then owns it.
const bool listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatusForEachTest);
    return true;
}();

}  // namespace

StatusText& shownStatus() { return shown ? *shown : testsOwn; }

void showStatusOf(StatusText* status) {
    shown = status;
    if (!status) testsOwn = StatusText{};
}
