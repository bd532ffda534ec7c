// The key sequences a terminal sends, as the bytes of one read.
#include "platform/key_sequences.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// What a terminal description for xterm would know, in short.
bool knownToTheDescription(const std::string& sequence) {
    // A sequence outside this set counts as unknown however well formed it is, so the results do
    // not depend on the terminal the tests run in.
    static const std::set<std::string> known = {"\033OP", "\033OH", "\033[A", "\033[1;2H", "\033[[A", "\033[15~"};
    return known.count(sequence) > 0;
}

struct Case {
    const char* what;
    std::string bytes;
    std::string passed;
};

}  // namespace

TEST(KeySequences, AWholeSequenceTheDescriptionDoesNotKnowIsTakenOut) {
    // A removed sequence goes whole and its neighbours close up: in 9 ESC[1~ 7 the four bytes from
    // ESC to ~ are dropped and 97 is left.
    for (const Case& c : {
             Case{"Home from another terminal", "\033[1~", ""},
             Case{"a modifier no description has", "\033[1;9H", ""},
             Case{"an SS3 key", "\033Ox", ""},
             Case{"a console form no key has", "\033[[F", ""},
             Case{"amid typing", "9\033[1~7", "97"},
             Case{"between two known keys", "\033[A\033[1;9H\033OP", "\033[A\033OP"},
             Case{"known keys stay", "\033OH\033[15~\033[[A\033[1;2H", "\033OH\033[15~\033[[A\033[1;2H"},
         }) {
        EXPECT_EQ(withoutUnknownKeySequences(c.bytes, knownToTheDescription), c.passed) << c.what;
    }
}

TEST(KeySequences, WhatIsNoWholeSequenceStaysForTheKeyReader) {
    // An unfinished sequence has to stay, since its remaining bytes may come with a later read,
    // and a lone ESC may be a key press in itself.
    for (const Case& c : {
             Case{"a lone ESC", "\033", "\033"},
             Case{"ESC then a letter (Alt and the letter)", "\033x", "\033x"},
             Case{"two ESCs", "\033\033", "\033\033"},
             Case{"ESC before a known key", "\033\033[A", "\033\033[A"},
             Case{"a sequence cut short", "\033[1;9", "\033[1;9"},
             Case{"ESC [ and a control code", "\033[\r", "\033[\r"},
             Case{"a lone ESC after an unknown key", "\033[1~\033", "\033"},
             Case{"plain text", "12:30 pm", "12:30 pm"},
         }) {
        EXPECT_EQ(withoutUnknownKeySequences(c.bytes, knownToTheDescription), c.passed) << c.what;
    }
}

TEST(KeySequences, AReadThatEndsInsideASequenceIsToldSoTheRestIsWaitedFor) {
    // The form alone decides, with no description consulted, and it is the tail that counts: ESC[A
    // ESC[1 is unfinished despite its whole first key. ESC O is unfinished too, as one more byte
    // makes it an SS3 key.
    for (const char* inside : {"\033", "a\033", "\033[", "\033O", "\033[[", "\033[1;", "\033[A\033[1"})
        EXPECT_TRUE(endsInsideKeySequence(inside)) << inside;
    // ESC x is complete at its second character, while ESC[[ needs one more, so ESC[[A is whole.
    for (const char* whole : {"", "a", "\033[A", "\033OP", "\033[1;9H", "\033x", "\033[[A"})
        EXPECT_FALSE(endsInsideKeySequence(whole)) << whole;
}
