// The cloud kit's utilities: block pool, JSON access, bit fields, hexadecimal and text helpers.

#include "jx_json.h"
#include "jx_util.h"

#include <QtTest>

#include <set>
#include <vector>

namespace {

// Checks the utilities by calling them directly and comparing return codes, output buffers and,
// for the pool, addresses and counters. Most tests are table-driven: Qt Test runs a slot once for
// every row its _data partner adds, and QFETCH finds columns by name, so names and types must
// agree in both. The JSON lookups share this one document, whose array has three elements, so
// changing it shifts the expected values, types and element count. The tests keep no other common
// state and can run in any order.
const QByteArray kDocument = R"({"a":[1,2,{"b":"x"}]})";

// Builds arrays nested to the given depth with nothing inside, for example "[[]]" for 2, so that
// depth is the only thing that can make the text fail.
QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

} // namespace

class CloudKitUtilTest : public QObject
{
    Q_OBJECT
private slots:
    void poolBlocks_data();
    void poolBlocks();
    void poolGivesBackZeroed();
    void jsonValidate_data();
    void jsonValidate();
    void jsonSearch_data();
    void jsonSearch();
    void jsonTextAndArraySize();
    void getBits_data();
    void getBits();
    void setBits_data();
    void setBits();
    void hex_data();
    void hex();
    void textField_data();
    void textField();
    void textHelpers();
};

// Both expected counts are multiples of 8 and leave room behind the blocks. In 1000 bytes, 62
// blocks of 16 would fit by length alone, yet 56 are expected. In 64 bytes, 8 blocks of 8 would
// fill the whole area, and creation must fail.
void CloudKitUtilTest::poolBlocks_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("spacing");
    QTest::newRow("the kit's pool") << 327680 << 1128 << 288 << 1128;
    QTest::newRow("block size rounded up to 8") << 1000 << 10 << 56 << 16;
    QTest::newRow("too small for 8 blocks") << 64 << 8 << 0 << 0;
}

void CloudKitUtilTest::poolBlocks()
{
    QFETCH(int, length);
    QFETCH(int, blockSize);
    QFETCH(int, blocks);
    QFETCH(int, spacing);
    // The pool lives inside this vector, handle included, so the vector must outlive it. Elements
    // of uint64_t give 8-byte alignment, and the extra one covers a length that is not a multiple
    // of 8.
    std::vector<uint64_t> area(size_t(length) / 8 + 1);
    St_pool_t *pool = jx_pool_create(area.data(), length, blockSize);
    if (blocks == 0) {
        QVERIFY(!pool);
        return;
    }
    QVERIFY(pool);
    QCOMPARE(pool->blockCount, blocks);
    auto *start = reinterpret_cast<uint8_t *>(area.data());
    std::set<void *> taken;
    for (int i = 0; i < blocks; ++i) {
        void *block = jx_pool_take(pool);
        QVERIFY(block);
        // With spacing 16 the third block must start at byte 32, so this checks both the rounding
        // and the order in which blocks are handed out.
        QCOMPARE(static_cast<uint8_t *>(block) - start, ptrdiff_t(i) * spacing); // the lowest free one
        taken.insert(block);
    }
    QCOMPARE(int(taken.size()), blocks);
    QVERIFY(!jx_pool_take(pool)); // one more than there are
    QVERIFY(reinterpret_cast<uint8_t *>(pool) >= start + ptrdiff_t(blocks) * spacing); // the handle follows the blocks
    // The test closes the mutex itself; the memory belongs to the vector and goes with it.
    jx_mutex_close(&pool->mutex);
}

// Empties the pool first, so that the one block given back is the only one the next take can
// return. That makes both its address and its contents predictable.
void CloudKitUtilTest::poolGivesBackZeroed()
{
    std::vector<uint64_t> area(327680 / 8);
    St_pool_t *pool = jx_pool_create(area.data(), 327680, 1128);
    QVERIFY(pool);
    std::vector<void *> blocks;
    for (int i = 0; i < 288; ++i)
        blocks.push_back(jx_pool_take(pool));
    // The vector starts out zeroed, so without this pattern the later check for zeros would pass
    // even if nothing had been cleared.
    memset(blocks[100], 0x5A, 1128);
    jx_pool_give_back(pool, blocks[100]);
    QCOMPARE(pool->used, 287);
    // The address lies inside the pool but one byte past the start of a block. The used count must
    // stay at 287, and block 5 must not become available.
    jx_pool_give_back(pool, static_cast<uint8_t *>(blocks[5]) + 1); // not a block: ignored
    QCOMPARE(pool->used, 287);
    void *again = jx_pool_take(pool);
    QCOMPARE(again, blocks[100]);
    QCOMPARE(QByteArray(static_cast<const char *>(again), 1128), QByteArray(1128, '\0'));
    QVERIFY(!jx_pool_take(pool));
    jx_mutex_close(&pool->mutex);
}

// Status 1 means valid, 2 malformed and 3 nested too deeply. Status 0 is expected where the text
// ends with an object or array still open.
void CloudKitUtilTest::jsonValidate_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("status");
    QTest::newRow("document") << kDocument << 1;
    QTest::newRow("comma after the last element") << QByteArray(R"({"a":[1,2,{"b":"x"},]})") << 2;
    QTest::newRow("32 nested arrays") << nested(32) << 1;
    // The limit is 32 open levels: the row above is accepted, and one more level gives its own
    // status, not the one for bad syntax.
    QTest::newRow("33 nested arrays") << nested(33) << 3;
    QTest::newRow("lone opening brace") << QByteArray("{") << 0;
    QTest::newRow("array holding one number, unclosed") << QByteArray("[1") << 0;
    QTest::newRow("white space around") << QByteArray(" \t\r\n{ \"k\" : null }\n") << 1;
    QTest::newRow("only white space") << QByteArray("   ") << 2;
    QTest::newRow("trailing text") << QByteArray("[1] x") << 2;
    QTest::newRow("two values") << QByteArray("1 2") << 2;
    QTest::newRow("words") << QByteArray("[true,false,null]") << 1;
    // Text cut inside a word, like the unterminated string further down, counts as malformed (2),
    // unlike the unclosed containers above (0).
    QTest::newRow("cut word") << QByteArray("tru") << 2;
    QTest::newRow("number forms") << QByteArray("[-0.5e+3,0,12,1E9]") << 1;
    QTest::newRow("leading zero") << QByteArray("01") << 2;
    QTest::newRow("dot without digits") << QByteArray("1.") << 2;
    QTest::newRow("lone minus") << QByteArray("-") << 2;
    QTest::newRow("unterminated string") << QByteArray("\"abc") << 2;
    // This is an ordinary literal, so the JSON holds a real tab byte. The raw literal in the next
    // row holds a backslash and a "t", which is a legal escape.
    QTest::newRow("control character in a string") << QByteArray("\"a\tb\"") << 2;
    QTest::newRow("escapes") << QByteArray(R"("\"\\\/\b\f\n\r\t\u00e9")") << 1;
    QTest::newRow("unknown escape") << QByteArray(R"("\x")") << 2;
    // D83D is only the first half of a UTF-16 pair. Followed by DE00 it stands for U+1F600, and
    // either half alone is refused.
    QTest::newRow("lone high surrogate") << QByteArray(R"("\uD83D")") << 2;
    QTest::newRow("surrogate pair") << QByteArray(R"("\uD83D\uDE00")") << 1;
    QTest::newRow("lone low surrogate") << QByteArray(R"("\uDE00")") << 2;
    // JSON's grammar permits this escape, but the validator is expected to refuse it.
    QTest::newRow("escaped zero") << QByteArray(R"("\u0000")") << 2;
    QTest::newRow("utf-8 two bytes") << QByteArray("\"\xC3\xA9\"") << 1;
    QTest::newRow("utf-8 four bytes") << QByteArray("\"\xF0\x9F\x98\x80\"") << 1;
    // C0 80 would spell U+0000 in two bytes where one is enough. UTF-8 forbids such longer forms,
    // as it does in the three-byte row below.
    QTest::newRow("over-long form") << QByteArray("\"\xC0\x80\"") << 2;
    QTest::newRow("over-long three bytes") << QByteArray("\"\xE0\x80\x80\"") << 2;
    // ED A0 80 would decode to D800, a surrogate, which UTF-8 may not carry. F4 90 80 80 in the
    // next row would give 110000, one past the last code point.
    QTest::newRow("encoded surrogate") << QByteArray("\"\xED\xA0\x80\"") << 2;
    QTest::newRow("beyond 10FFFF") << QByteArray("\"\xF4\x90\x80\x80\"") << 2;
    QTest::newRow("missing continuation") << QByteArray("\"\xE2\x82\"") << 2;
    QTest::newRow("member without colon") << QByteArray(R"({"a" 1})") << 2;
    QTest::newRow("member name not a string") << QByteArray("{a:1}") << 2;
}

void CloudKitUtilTest::jsonValidate()
{
    QFETCH(QByteArray, text);
    QFETCH(int, status);
    QCOMPARE(jx_json_validate(text.constData(), text.size()), status);
}

// Status 1 means found, 4 that a well-formed path leads nowhere, and 6 that the path itself is
// malformed. Indexes count from zero, and a dot before the bracket is accepted. The types seen
// here are 1 for a string, 2 for a number, 6 for an object and 7 for an array; a string's value
// comes without its quotes.
void CloudKitUtilTest::jsonSearch_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("type");
    QTest::newRow("a[2].b") << QByteArray("a[2].b") << 1 << QByteArray("x") << 1;
    QTest::newRow("a.[1]") << QByteArray("a.[1]") << 1 << QByteArray("2") << 2;
    QTest::newRow("a") << QByteArray("a") << 1 << QByteArray("[1,2,{\"b\":\"x\"}]") << 7;
    QTest::newRow("a[2]") << QByteArray("a[2]") << 1 << QByteArray("{\"b\":\"x\"}") << 6;
    QTest::newRow("a[3] past the end") << QByteArray("a[3]") << 4 << QByteArray() << 0;
    QTest::newRow("no such member") << QByteArray("c") << 4 << QByteArray() << 0;
    QTest::newRow("member of a number") << QByteArray("a[0].b") << 4 << QByteArray() << 0;
    QTest::newRow("ends with a dot") << QByteArray("a.") << 6 << QByteArray() << 0;
    QTest::newRow("empty member") << QByteArray("a..b") << 6 << QByteArray() << 0;
    QTest::newRow("missing bracket") << QByteArray("a[2") << 6 << QByteArray() << 0;
    QTest::newRow("index not a number") << QByteArray("a[x]") << 6 << QByteArray() << 0;
    // The number would still fit in 32 bits, so it is refused as a malformed path (6), not looked
    // up and reported as past the end (4).
    QTest::newRow("ten-digit index") << QByteArray("a[1234567890]") << 6 << QByteArray() << 0;
    QTest::newRow("text after the index") << QByteArray("a[2]b") << 6 << QByteArray() << 0;
    QTest::newRow("empty path") << QByteArray() << 6 << QByteArray() << 0;
}

void CloudKitUtilTest::jsonSearch()
{
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(QByteArray, value);
    QFETCH(int, type);
    const char *found = nullptr;
    int32_t length = 0;
    int32_t kind = 0;
    QCOMPARE(jx_json_search(kDocument.constData(), kDocument.size(), path.constData(), path.size(), &found, &length,
                            &kind),
             status);
    // Rows that expect a failure stop here, so their value and type columns are only fillers and
    // the outputs are not checked.
    if (status != 1)
        return;
    // The result is a pointer with a length, so the copy must use both; in the document, more text
    // follows the value.
    QCOMPARE(QByteArray(found, length), value);
    QCOMPARE(kind, type);
}

void CloudKitUtilTest::jsonTextAndArraySize()
{
    char text[8] = {};
    // The number before the buffer is its capacity with the terminator counted: 2 just holds "x",
    // while 1 is too small and gives 7.
    QCOMPARE(jx_json_get_text(kDocument.constData(), kDocument.size(), "a[2].b", 6, 2, text), 1);
    QCOMPARE(QByteArray(text), QByteArray("x"));
    QCOMPARE(jx_json_get_text(kDocument.constData(), kDocument.size(), "a[2].b", 6, 1, text), 7);
    QCOMPARE(jx_json_get_text(kDocument.constData(), kDocument.size(), "a[9]", 4, 8, text), 4);
    int32_t count = -1;
    QCOMPARE(jx_json_array_size(kDocument.constData(), kDocument.size(), "a", 1, &count), 1);
    QCOMPARE(count, 3);
    QCOMPARE(jx_json_array_size(kDocument.constData(), kDocument.size(), "z", 1, &count), 4);
    // The member exists and holds an array, so status 8 can only come from the 300-character path,
    // not from a failed lookup.
    const QByteArray longPath(300, 'k');
    const QByteArray deep = "{\"" + longPath + "\":[1]}";
    QCOMPARE(jx_json_array_size(deep.constData(), deep.size(), longPath.constData(), longPath.size(), &count), 8);
    QCOMPARE(jx_json_validate(nullptr, 3), 5);
    // The length decides, not the terminator: a valid "{}" passed with length 0 is refused with 6,
    // while a null text gives 5.
    QCOMPARE(jx_json_validate("{}", 0), 6);
}

// Offsets count from the highest bit of the first byte. AB CD is 1010 1011 1100 1101, so skipping
// 4 bits and taking 8 gives 1011 1100, or BC. Offset 7 is therefore the lowest bit of the first
// byte.
void CloudKitUtilTest::getBits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("offset");
    QTest::addColumn<uint>("count");
    QTest::addColumn<uint>("value");
    QTest::newRow("AB CD at 4, 8 bits") << QByteArray::fromHex("ABCD") << 4u << 8u << 0xBCu;
    QTest::newRow("whole AB CD") << QByteArray::fromHex("ABCD") << 0u << 16u << 0xABCDu;
    QTest::newRow("first bit") << QByteArray::fromHex("80") << 0u << 1u << 1u;
    QTest::newRow("last bit") << QByteArray::fromHex("01") << 7u << 1u << 1u;
    QTest::newRow("32 bits") << QByteArray::fromHex("DEADBEEF") << 0u << 32u << 0xDEADBEEFu;
    QTest::newRow("no bits") << QByteArray::fromHex("FF") << 0u << 0u << 0u;
}

void CloudKitUtilTest::getBits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, offset);
    QFETCH(uint, count);
    QFETCH(uint, value);
    QCOMPARE(jx_get_bits(reinterpret_cast<const uint8_t *>(bytes.constData()), offset, count), value);
}

// Bits outside the field must survive: writing 12 at offset 4 over AB CD keeps the outer A and D
// and gives A1 2D. A value wider than its field loses its high bits, so FF in 4 bits writes just
// F.
void CloudKitUtilTest::setBits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("offset");
    QTest::addColumn<uint>("count");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("0x12 at 4 over AB CD") << QByteArray::fromHex("ABCD") << 4u << 8u << 0x12u << QByteArray::fromHex("A12D");
    QTest::newRow("only the low bits of the value") << QByteArray::fromHex("0000") << 0u << 4u << 0xFFu
                                                    << QByteArray::fromHex("F000");
    QTest::newRow("16-bit field, low byte first of a frame") << QByteArray::fromHex("0000") << 0u << 16u << 0x96u
                                                             << QByteArray::fromHex("0096");
    QTest::newRow("no bits writes nothing") << QByteArray::fromHex("ABCD") << 4u << 0u << 0u << QByteArray::fromHex("ABCD");
    // Five bytes have room for 33 bits, so the count alone causes the refusal. Writing the value 0
    // would have cleared set bits, so unchanged bytes show that nothing was written.
    QTest::newRow("33 bits writes nothing") << QByteArray::fromHex("ABCDEF0123") << 0u << 33u << 0u
                                            << QByteArray::fromHex("ABCDEF0123");
}

void CloudKitUtilTest::setBits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, offset);
    QFETCH(uint, count);
    QFETCH(uint, value);
    QFETCH(QByteArray, expected);
    // The non-const data() detaches the array, so the write does not reach the bytes stored in the
    // test table.
    jx_set_bits(reinterpret_cast<uint8_t *>(bytes.data()), offset, count, value);
    QCOMPARE(bytes.toHex(), expected.toHex());
}

void CloudKitUtilTest::hex_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("lower case") << QByteArray("00abff") << 0 << QByteArray::fromHex("00ABFF");
    QTest::newRow("upper case") << QByteArray("7E0A") << 0 << QByteArray::fromHex("7E0A");
    QTest::newRow("0 and g") << QByteArray("0g") << 1 << QByteArray();
    QTest::newRow("too short") << QByteArray("abc") << 1 << QByteArray::fromHex("AB");
}

void CloudKitUtilTest::hex()
{
    QFETCH(QByteArray, text);
    QFETCH(int, status);
    QFETCH(QByteArray, bytes);
    // Rounding up makes "abc" ask for two bytes. The decoder then meets the terminating null as
    // its fourth character, which is no hex digit, and fails after writing AB.
    QByteArray out((text.size() + 1) / 2, '\0');
    QCOMPARE(jx_hex_decode(text.constData(), out.size(), reinterpret_cast<uint8_t *>(out.data())), status);
    if (status == 0) {
        QCOMPARE(out, bytes);
        // One byte more than the digits leaves room for the terminator. If the encoder did not
        // write it, an "x" would remain at the end and the comparison would fail.
        QByteArray encoded(out.size() * 2 + 1, 'x');
        QCOMPARE(jx_hex_encode(reinterpret_cast<const uint8_t *>(out.constData()), out.size(), encoded.data()), 0);
        // The encoder writes lower case, so "7E0A" comes back as "7e0a".
        QCOMPARE(QByteArray(encoded.constData()), text.toLower());
    } else if (!bytes.isEmpty()) {
        QCOMPARE(out.left(bytes.size()), bytes); // decoded up to the bad character
    }
}

// Fields count from zero. The expected result is the field's full length less one, and never below
// 0: "bcd" gives 2, and the ten digits give 9 even though only four fit. A result of 0 therefore
// does not tell a one-character field from an empty or missing one; the output text does.
void CloudKitUtilTest::textField_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("result");
    QTest::newRow("first") << QByteArray("a,bcd,,e") << 1 << 32 << QByteArray("bcd") << 2;
    QTest::newRow("empty") << QByteArray("a,bcd,,e") << 2 << 32 << QByteArray() << 0;
    QTest::newRow("last") << QByteArray("a,bcd,,e") << 3 << 32 << QByteArray("e") << 0;
    QTest::newRow("missing") << QByteArray("a,bcd,,e") << 5 << 32 << QByteArray() << 0;
    QTest::newRow("field zero") << QByteArray("a,bcd") << 0 << 32 << QByteArray("a") << 0;
    QTest::newRow("cut to the output") << QByteArray("x,0123456789") << 1 << 5 << QByteArray("0123") << 9;
}

void CloudKitUtilTest::textField()
{
    QFETCH(QByteArray, text);
    QFETCH(int, n);
    QFETCH(int, capacity);
    QFETCH(QByteArray, field);
    QFETCH(int, result);
    // Filled with "x" so that an empty or missing field passes only if the function writes a
    // terminator at the start. A capacity of 5 leaves four characters and the terminator.
    QByteArray out(capacity, 'x');
    QCOMPARE(jx_text_field(text.constData(), ',', n, out.data(), capacity), result);
    QCOMPARE(QByteArray(out.constData()), field);
}

// The comparisons return 0 for a match, so their results must not be used as booleans. A mismatch
// is -1 for the prefix and 1 for whole texts, and null arguments give the same code as a mismatch.
void CloudKitUtilTest::textHelpers()
{
    QCOMPARE(jx_prefix_compare("nrp", "nrp123", 3), 0);
    // The second text ends before the three compared characters do, which counts as a mismatch.
    QCOMPARE(jx_prefix_compare("nrp", "nr", 3), -1);
    QCOMPARE(jx_prefix_compare("sdp", "sdn1", 3), -1);
    QCOMPARE(jx_prefix_compare(nullptr, "abc", 3), -1);
    QCOMPARE(jx_text_equal("JXSDK", "JXSDK"), 0);
    QCOMPARE(jx_text_equal("JXSDK", "jxsdk"), 1);
    QCOMPARE(jx_text_equal_nocase("JXSDK", "jxSdk"), 0);
    QCOMPARE(jx_text_equal_nocase("JXSDK", "jxsd"), 1);
    QCOMPARE(jx_text_equal_nocase(nullptr, "a"), 1);
    QCOMPARE(jx_text_length("abc"), 3);
    QCOMPARE(jx_text_length(nullptr), -1);
    // An array, not a pointer to a literal, because the conversion happens in place. Digits and
    // the dash must stay as they are.
    char text[] = "ab1-z";
    QCOMPARE(jx_text_upper(text), 0);
    QCOMPARE(QByteArray(text), QByteArray("AB1-Z"));
    QCOMPARE(jx_text_upper(nullptr), -1);
}

QTEST_GUILESS_MAIN(CloudKitUtilTest)
#include "tst_util.moc"
