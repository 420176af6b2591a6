// Natural sort keys: comparing keys as byte strings orders the texts.
#include "corvane/core/control/sort_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "corvane/core/control/key_sort.h"
#include "corvane/core/control/node_cells.h"
#include "corvane/renderer/plain_text.h"

namespace corvane {
namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

int CompareKeys(std::string_view a, std::string_view b) {
    return Sign(NaturalSortKey(a).compare(NaturalSortKey(b)));
}

struct OrderCase {
    std::string a;
    std::string b;
    int order;  // -1: a first, 0: a tie, 1: b first
};

void ExpectOrders(const std::vector<OrderCase>& cases) {
    for (const OrderCase& c : cases) {
        EXPECT_EQ(CompareKeys(c.a, c.b), c.order) << '"' << c.a << "\" vs \"" << c.b << '"';
        EXPECT_EQ(CompareKeys(c.b, c.a), -c.order) << '"' << c.b << "\" vs \"" << c.a << '"';
    }
}

TEST(NaturalSortKey, NumbersCompareByValue) {
    ExpectOrders({
        {"Car 9", "Car 10", -1},
        {"2", "10", -1},
        {"Car 10", "Car 10", 0},
        {"9b", "10a", -1},
        {"Car", "Car 1", -1},  // the text that runs out first comes first
        {"", "0", -1},
        {"0", "1", -1},
        {"99", "100", -1},
        {"x 2 y 9", "x 2 y 10", -1},  // the second number decides
        {"x 3 y 1", "x 20 y 1", -1},
    });
}

TEST(NaturalSortKey, LeadingZerosBreakTiesBetweenEqualNumbers) {
    ExpectOrders({
        {"7", "07", -1},
        {"07", "007", -1},
        {"007", "8", -1},
        {"7 b", "07 a", -1},  // decided at the number, not at the end
        {"0", "00", -1},
        {"00", "1", -1},
        {"000", "01", -1},
        {"Car 010", "Car 9", 1},
        {"Car 010", "Car 10", 1},
    });
}

TEST(NaturalSortKey, DigitRunsLongerThanAnyInteger) {
    const std::string nines255(255, '9');
    const std::string nines256(256, '9');
    const std::string oneAnd299Zeros = "1" + std::string(299, '0');
    ExpectOrders({
        {"123456789012345678901234567890", "123456789012345678901234567891", -1},
        {"99999999999999999999", "100000000000000000000", -1},
        {"18446744073709551616", "18446744073709551615", 1},  // past 64 bits
        {nines255, nines256, -1},                             // a count of one byte against one of two
        {nines256, oneAnd299Zeros, -1},
        {"x" + nines256 + "a", "x" + nines256 + "b", -1},
        {std::string(300, '0') + "1", "2", -1},  // the value first, then the zeros
        {std::string(300, '0') + "1", "1", 1},
    });
}

TEST(NaturalSortKey, LettersCompareWithoutCase) {
    ExpectOrders({
        {"golf", "GOLF", 0},
        {"Golf", "polo", -1},
        {"a", "B", -1},
        {"b", "A", 1},
        {"_", "a", 1},  // "_" comes after "Z", the upper case of "z"
        {"z", "[", -1},
        {"@", "a", -1},
        {"golf GTI", "Golf gti", 0},
    });
}

TEST(NaturalSortKey, NumbersCompareWithOtherCharactersAsZero) {
    ExpectOrders({
        {"a1", "a!", 1},   // "!" comes before "0"
        {"a1", "a:", -1},  // ":" after "9"
        {"a1", "aa", -1},
        {"a9", "a/", 1},
        {" ", "1", -1},
        {"A2B", "A10B", -1},
        {"A1B", "A1C", -1},
        {"x1", "x1a", -1},
        {"x1a", "x1", 1},
        {"a1b2", "a1b10", -1},
        {"1a", "a", -1},
    });
}

TEST(NaturalSortKey, OtherCharactersCompareByCodePoint) {
    ExpectOrders({
        {"Zebra", "\xC3\x84pfel", -1},             // U+00C4 after "Z"
        {"\xC3\xA9", "\xC5\x99", -1},              // U+00E9 < U+0159
        {"\xC3\x89", "\xC3\xA9", -1},              // no case outside a to z: U+00C9 < U+00E9
        {"\xC3\xBF", "\xC4\x80", -1},              // U+00FF < U+0100
        {"\xE2\x82\xAC", "\xF0\x9F\x98\x80", -1},  // U+20AC < U+1F600
        {"\xEF\xBF\xBD", "\xF0\x90\x80\x80", -1},  // U+FFFD < U+10000
        {"~", "\xC2\x80", -1},
        {"\xC3\xA9"
         "9",
         "\xC3\xA9"
         "10",
         -1},
    });
}

TEST(NaturalSortKey, EmptyText) {
    EXPECT_EQ(NaturalSortKey(""), "");
    ExpectOrders({{"", "", 0}, {"", " ", -1}, {"", "\x01", -1}});
}

TEST(CellSortKey, IsTheKeyOfTheCellAsItReads) {
    const struct {
        const char* text;
        const char* separator;
        int column;
        std::string reads;
    } cases[] = {
        {"Golf;1400;55", ";", 1, "1400"},
        {"Golf;1400;55", ";", 2, "55"},
        {"Golf;1400;55", ";", 3, ""},  // past the last cell
        {"Golf;1400;55", ";", -1, "Golf;1400;55"},
        {"Golf|1400;55", "|", 1, "1400;55"},
        {"Golf;;1400", ";;", 1, "1400"},
        {"Golf;1400", "", 0, "Golf;1400"},                 // an empty separator divides nothing
        {"<B>Golf</B> <I>GTI</I>;x", ";", 0, "Golf GTI"},  // tags left out
        {"x;R&amp;D 7", ";", 1, "R&D 7"},                  // entities decoded
        {"R&amp;D;1", ";", 1, "1"},                        // the ";" of an entity divides no cells
        {"a &lt; b;", ";", 0, "a < b"},
        {"&AMP;lt;", "|", 0, "&lt;"},  // decoded once
        {"AT&T", ";", 0, "AT&T"},
        {"one<br>two", ";", 0, "one\r\ntwo"},
        {"\x92s", ";", 0, "\xE2\x80\x99s"},  // Windows-1252, read as the renderer reads it
        {"\xC3\xA9t\xC3\xA9", ";", 0, "\xC3\xA9t\xC3\xA9"},
        {"Car 12345;<B>x</B>;17", ";", 0, "Car 12345"},
        {"Car 12345;<B>x</B>;17", ";", 1, "x"},
        {"a\tb\x01", ";", 0, "a\tb\x01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellSortKey(c.text, c.separator, c.column), NaturalSortKey(c.reads)) << c.text;
    }
}

TEST(CellSortKey, OrdersCellsNaturally) {
    EXPECT_LT(CellSortKey("<B>Car 9</B>;x", ";", 0), CellSortKey("Car 10;a", ";", 0));
    EXPECT_LT(CellSortKey("a;&lt;", ";", 1), CellSortKey("b;=", ";", 1));  // "<" before "="
    EXPECT_EQ(CellSortKey("x;<I>golf</I>", ";", 1), CellSortKey("y;GOLF", ";", 1));
}

// The order spelled out directly on two texts, element by element, to check
// the keys against.
class DirectOrder {
public:
    static int Compare(std::string_view a, std::string_view b) {
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < a.size() && j < b.size()) {
            const Element x = Next(a, i);
            const Element y = Next(b, j);
            const int order = CompareElements(x, y);
            if (order != 0) return order;
        }
        return Sign(static_cast<int>(i < a.size()) - static_cast<int>(j < b.size()));
    }

private:
    struct Element {
        bool number;
        char32_t character;     // when not a number
        std::string digits;     // its digits without leading zeros
        std::size_t zeros = 0;  // its leading zeros
    };

    static Element Next(std::string_view text, std::size_t& at) {
        Element element{false, 0, {}, 0};
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead >= '0' && lead <= '9') {
            element.number = true;
            std::string run;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') run += text[at++];
            element.zeros = std::min(run.find_first_not_of('0'), run.size());
            element.digits = run.substr(element.zeros);
            return element;
        }
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
        at += static_cast<std::size_t>(length);
        element.character = code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
        return element;
    }

    static int CompareElements(const Element& x, const Element& y) {
        if (x.number && y.number) {
            if (x.digits.size() != y.digits.size()) return x.digits.size() < y.digits.size() ? -1 : 1;
            if (x.digits != y.digits) return Sign(x.digits.compare(y.digits));
            return Sign(static_cast<int>(x.zeros) - static_cast<int>(y.zeros));
        }
        const char32_t p = x.number ? U'0' : x.character;
        const char32_t q = y.number ? U'0' : y.character;
        return p < q ? -1 : p > q ? 1 : 0;
    }
};

std::vector<std::string> RandomTexts(std::mt19937& random, int count) {
    static const char* const pieces[] = {
        "0",
        "00",
        "1",
        "7",
        "9",
        "10",
        "0099",
        "a",
        "A",
        "z",
        "Z",
        "_",
        " ",
        "!",
        ":",
        "/",
        "\xC3\xA9",
        "\xC3\x89",
        "\xE2\x82\xAC",
        "\xF0\x9F\x98\x80",
        "\xC4\x80",
        "\x7F",
    };
    std::uniform_int_distribution<int> length(0, 6);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::vector<std::string> texts;
    for (int n = 0; n < count; ++n) {
        std::string text;
        for (int k = length(random); k > 0; --k) text += pieces[piece(random)];
        texts.push_back(text);
    }
    return texts;
}

TEST(NaturalSortKey, AgreesWithTheDirectOrderOnEveryPair) {
    std::mt19937 random(20240611);
    const std::vector<std::string> texts = RandomTexts(random, 400);
    std::vector<std::string> keys;
    for (const std::string& text : texts) keys.push_back(NaturalSortKey(text));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = 0; j < texts.size(); ++j) {
            ASSERT_EQ(Sign(keys[i].compare(keys[j])), DirectOrder::Compare(texts[i], texts[j]))
                << '"' << texts[i] << "\" vs \"" << texts[j] << '"';
        }
    }
}

// A stable sort by key keeps texts that tie (case apart) in the order they
// came, and gives what a stable sort by the direct order gives.
TEST(NaturalSortKey, SortingByKeyIsStableAndTotal) {
    std::mt19937 random(7);
    std::vector<std::string> texts = RandomTexts(random, 2000);
    for (int n = 0; n < 200; ++n) texts.push_back(n % 2 ? "golf 7" : "GOLF 7");  // many ties
    std::shuffle(texts.begin(), texts.end(), random);
    struct Item {
        std::string text;
        std::string key;
        std::size_t arrival;
    };
    std::vector<Item> byKey;
    for (std::size_t n = 0; n < texts.size(); ++n) byKey.push_back({texts[n], NaturalSortKey(texts[n]), n});
    std::vector<Item> direct = byKey;
    std::stable_sort(byKey.begin(), byKey.end(), [](const Item& x, const Item& y) { return x.key < y.key; });
    std::stable_sort(direct.begin(), direct.end(),
                     [](const Item& x, const Item& y) { return DirectOrder::Compare(x.text, y.text) < 0; });
    for (std::size_t n = 0; n < byKey.size(); ++n) {
        ASSERT_EQ(byKey[n].arrival, direct[n].arrival) << n;
        if (n > 0 && byKey[n - 1].key == byKey[n].key) {
            ASSERT_LT(byKey[n - 1].arrival, byKey[n].arrival);
        }
    }
}

// The order KeySort must give: a stable sort by the keys as byte strings,
// equal keys in the order they came both ways.
std::vector<NodeId> StableOrder(const std::vector<std::string>& keys, SortOrder order) {
    std::vector<NodeId> items(keys.size());
    for (std::size_t n = 0; n < keys.size(); ++n) items[n] = static_cast<NodeId>(n);
    std::stable_sort(items.begin(), items.end(), [&](NodeId a, NodeId b) {
        return order == SortOrder::Ascending ? keys[a] < keys[b] : keys[b] < keys[a];
    });
    return items;
}

std::vector<NodeId> KeySorted(KeySort& sort, const std::vector<std::string>& keys, SortOrder order) {
    std::vector<NodeId> items(keys.size());
    sort.clear();
    for (std::size_t n = 0; n < keys.size(); ++n) {
        items[n] = static_cast<NodeId>(n);
        sort.add(keys[n]);
    }
    sort.sort(items, order);
    return items;
}

std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (const int byte : bytes) text += static_cast<char>(byte);
    return text;
}

// Groups whose keys tie on the eight bytes compared first, after the part
// they all share, or run out within them; keys with zero bytes, which the
// first bytes of a short key are padded with, and bytes past 0x7F, which
// compare as unsigned; equal keys and empty ones. One KeySort sorts every
// group, as it does the children of one node after another.
TEST(KeySort, GivesTheStableOrderOfTheKeys) {
    const std::vector<std::vector<std::string>> groups = {
        {},
        {"only"},
        // Natural keys of "Car 12345", "Car 12344", "Car 12345" and "Car 1234".
        {"CAR 0" + Bytes({1, 5}) + "12345", "CAR 0" + Bytes({1, 5}) + "12344",
         "CAR 0" + Bytes({1, 5}) + "12345", "CAR 0" + Bytes({1, 4}) + "1234"},
        {"ABCDEFGHxyz", "ABCDEFGHxya", "ABCDEFGH", "ABCDEFGHxyz", "ABCDEFGHx", "ABCDEFGH"},
        {"same", "same", "same"},
        {"", "A", "", "a"},
        {Bytes({'A', 0}), "A", Bytes({'A', 0, 0}), Bytes({'A', 0, 1}), "A", Bytes({'A', 0})},
        {Bytes({0x80, 'x'}), "x", Bytes({0xFF}), Bytes({0x7F, 0xFF}), Bytes({0x80})},
        {"prefix shared by all keys: 1", "prefix shared by all keys: 10", "prefix shared by all keys: 1",
         "prefix shared by all keys: 0123456789ab", "prefix shared by all keys: 0123456789aa"},
        {"12345678", "1234567", "123456789", "12345678", "1234567" + Bytes({0xFF})},
    };
    KeySort sort;
    for (const std::vector<std::string>& keys : groups) {
        for (const SortOrder order : {SortOrder::Ascending, SortOrder::Descending}) {
            EXPECT_EQ(KeySorted(sort, keys, order), StableOrder(keys, order))
                << keys.size() << " keys, " << (order == SortOrder::Ascending ? "ascending" : "descending");
        }
    }
}

// Many keys that share a long beginning and tie on the bytes after it in
// runs, with duplicates: the order of std::stable_sort, both ways.
TEST(KeySort, AgreesWithAStableSortOfManyKeys) {
    std::mt19937 random(9);
    std::vector<std::string> keys;
    for (int n = 0; n < 3000; ++n) {
        std::string key = "Shared beginning ";
        for (std::size_t length = random() % 14; length > 0; --length)
            key += static_cast<char>(random() % 3 == 0 ? random() % 256 : 'a' + random() % 2);
        keys.push_back(key);
    }
    KeySort sort;
    for (const SortOrder order : {SortOrder::Ascending, SortOrder::Descending})
        EXPECT_EQ(KeySorted(sort, keys, order), StableOrder(keys, order));
}

TEST(KeySort, RefusesItemsWithoutKeys) {
    KeySort sort;
    sort.add("one key");
    std::vector<NodeId> items{1, 2};
    EXPECT_THROW(sort.sort(items, SortOrder::Ascending), std::logic_error);
    EXPECT_EQ(items, (std::vector<NodeId>{1, 2}));
}

}  // namespace
}  // namespace corvane
