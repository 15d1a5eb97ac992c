// The string builder: growth by whole chunks, inserts and removals inside the held text,
// searches that never see the spare room.
#include <gtest/gtest.h>

#include "platform/json/cStringBuilder.h"
#include "platform/vb/ErrorVB.h"

namespace {

// Gives the number of the VB error that f raises, or 0 if it raises none, so a missing error fails
// the comparison. Other exceptions pass through and fail the test.
long long Error(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::ErrorVB& e) {
        return e.numero;
    }
    return 0;
}

cStringBuilder Con(const QString& t) {
    cStringBuilder b;
    b.Append(t);
    return b;
}

TEST(StringBuilder, NuevoYCrecimiento) {
    cStringBuilder b;
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.Capacity(), 0);
    EXPECT_EQ(b.ChunkSize(), 8192);
    EXPECT_EQ(b.toString(), "");
    b.Append("abc");
    EXPECT_EQ(b.Length(), 3);
    EXPECT_EQ(b.Capacity(), 8192);
    EXPECT_EQ(b.toString(), "abc");

    cStringBuilder g;
    // One character over a chunk takes two chunks, 16384. The next 8191 fill them exactly without
    // growing, and the "z" after that needs a third: 24576.
    g.Append(QString(8193, QLatin1Char('x')));
    EXPECT_EQ(g.Capacity(), 16384);
    g.Append(QString(8191, QLatin1Char('y')));
    EXPECT_EQ(g.Capacity(), 16384);
    EXPECT_EQ(g.Length(), 16384);
    g.Append("z");
    EXPECT_EQ(g.Capacity(), 24576);

    cStringBuilder nl;
    nl.AppendNL("abc");
    EXPECT_EQ(nl.Length(), 5);
    EXPECT_EQ(nl.toString(), "abc\r\n");
}

TEST(StringBuilder, InsertarYQuitar) {
    // Indexes count from 0, and an index equal to the length appends.
    struct { int indice; const char* esperado; } inserta[] = {{0, "xabc"}, {3, "abcx"}, {1, "axbc"}};
    for (const auto& c : inserta) {
        cStringBuilder b = Con("abc");
        b.Insert(c.indice, "x");
        EXPECT_EQ(b.toString(), c.esperado);
    }
    {
        cStringBuilder b = Con("abc");
        EXPECT_EQ(Error([&] { b.Insert(4, "x"); }), vb::err::kSubindice);
        EXPECT_EQ(Error([&] { b.Insert(-1, "x"); }), vb::err::kSubindice);
        // A refused insert leaves the text as it was.
        EXPECT_EQ(b.toString(), "abc");
    }
    {
        cStringBuilder b = Con("abc");
        b.Remove(1, 1);
        EXPECT_EQ(b.toString(), "ac");
        // Find counts from 1 and gives 0 for not found, while Insert and Remove count from 0.
        EXPECT_EQ(b.Find("c"), 2);
        // What Remove left behind the new end is not found.
        EXPECT_EQ(b.Find("cc"), 0);
        // Removing text does not give room back.
        EXPECT_EQ(b.Capacity(), 8192);
    }
    {
        cStringBuilder b = Con("abc");
        // The range must end inside the text: 2 + 2 passes the length of 3. Removing nothing at
        // the very end is accepted.
        EXPECT_EQ(Error([&] { b.Remove(2, 2); }), vb::err::kSubindice);
        b.Remove(3, 0);
        EXPECT_EQ(b.toString(), "abc");
    }
}

TEST(StringBuilder, Buscar) {
    cStringBuilder b = Con("abc");
    EXPECT_EQ(b.Find("c", 1), 3);
    // A start of 0 searches from the beginning, the same as 1.
    EXPECT_EQ(b.Find("c", 0), 3);
    EXPECT_EQ(b.Find("z"), 0);
    EXPECT_EQ(b.Find(" "), 0);  // the spare room is blanks
    EXPECT_EQ(b.Find("B", 1, cStringBuilder::vbTextCompare), 2);
    EXPECT_EQ(b.Find("B", 1, cStringBuilder::vbBinaryCompare), 0);
    // The search begins at the second character, so the "a" before it is not seen.
    EXPECT_EQ(b.Find("a", 2), 0);
}

TEST(StringBuilder, TextoEnteroYMinimizar) {
    cStringBuilder b;
    b.TheString(QString(10, QLatin1Char('x')));
    EXPECT_EQ(b.Capacity(), 8192);
    // Setting an empty text frees the buffer, as Clear does, whereas a shorter text that is not
    // empty keeps it.
    b.TheString("");
    EXPECT_EQ(b.Capacity(), 0);
    b.Append(QString(20000, QLatin1Char('a')));
    b.Clear();
    EXPECT_EQ(b.Capacity(), 0);

    cStringBuilder m;
    m.Append(QString(20000, QLatin1Char('a')));
    EXPECT_EQ(m.Capacity(), 24576);
    m.TheString("0123456789");  // never shrinks here
    EXPECT_EQ(m.Capacity(), 24576);
    // Shrinks to the fewest whole chunks that hold the text: 10 characters need one. A second call
    // finds nothing more to release.
    m.HeapMinimize();
    EXPECT_EQ(m.Capacity(), 8192);
    EXPECT_EQ(m.toString(), "0123456789");
    m.HeapMinimize();
    EXPECT_EQ(m.Capacity(), 8192);
}

TEST(StringBuilder, TamanoDeTrozo) {
    cStringBuilder b;
    EXPECT_EQ(Error([&] { b.SetChunkSize(1073741824LL); }), vb::err::kDesbordamiento);
    EXPECT_EQ(Error([&] { b.SetChunkSize(0); }), vb::err::kArgumentoNoValido);
    // Both refused sizes leave the default in place.
    EXPECT_EQ(b.ChunkSize(), 8192);
    // With chunks of 4, five characters need two, so the capacity is 8.
    b.SetChunkSize(4);
    b.Append("abcde");
    EXPECT_EQ(b.Capacity(), 8);
}

}  // namespace
