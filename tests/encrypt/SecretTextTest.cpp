// The secret text: its bytes, its comparison, and its wiping.
#include <cstring>
#include <gtest/gtest.h>
#include <utility>

#include "dialogs/SecretText.h"

TEST(SecretTextTest, HoldsItsBytesZeroTerminated) {
    // The length is given because the text holds a zero byte: taken as a C string it would end
    // after "a".
    const TSecretText text("a\0b", 3);
    EXPECT_EQ(text.size(), 3u);
    // Reads one byte past the size of 3 to check the terminator as well.
    EXPECT_EQ(std::string(text.c_str(), 4), std::string("a\0b\0", 4));
    EXPECT_STREQ(TSecretText().c_str(), "");
    EXPECT_TRUE(TSecretText().empty());
}

TEST(SecretTextTest, ComparesByteForByte) {
    struct Case {
        const char* Left;
        const char* Right;
        bool Equal;
    };
    // The pairs differ in case, in length after a common start, and in one side being empty.
    const Case cases[] = {{"Secret", "Secret", true},
                          {"Secret", "secret", false},
                          {"Secret", "Secret ", false},
                          {"", "", true},
                          {"a", "", false}};
    for (const Case& each : cases) {
        const TSecretText left(each.Left, std::strlen(each.Left));
        const TSecretText right(each.Right, std::strlen(each.Right));
        EXPECT_EQ(left == right, each.Equal) << each.Left << " / " << each.Right;
    }
}

TEST(SecretTextTest, MovingHandsTheBytesOverAndWipingEmpties) {
    TSecretText first("key", 3);
    TSecretText second(std::move(first));
    EXPECT_TRUE(first.empty());
    EXPECT_STREQ(second.c_str(), "key");
    // Gives a new value to an object that has been moved from, then moves it over one that already
    // holds "key".
    first = TSecretText("other", 5);
    second = std::move(first);
    EXPECT_STREQ(second.c_str(), "other");
    second.Wipe();
    EXPECT_TRUE(second.empty());
    EXPECT_STREQ(second.c_str(), "");
}

TEST(SecretTextTest, WipeBytesZerosEveryByte) {
    char bytes[] = "password";
    // sizeof counts the terminator, so 9 bytes are wiped for the 8 letters.
    WipeBytes(bytes, sizeof bytes);
    EXPECT_EQ(std::string(bytes, sizeof bytes), std::string(sizeof bytes, '\0'));
}
