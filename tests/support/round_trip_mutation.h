// The seeded round-trip check of a reader and its writer: every mutation of
// a file (byte_mutation.h) is either refused by the reader, or read into a
// value that the writer writes, that the reader reads back as the very same
// value, and whose second writing gives the very same bytes. A reader that
// takes a file into the program's state checks in its `read` that a refusal
// left that state as it was.
#pragma once

#include "byte_mutation.h"
#include "core/failure.h"
#include "core/record_codec.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace crvtest {

template <class Value>
struct ReaderWriter {
    // The value of a file, or nullopt (or a Failure thrown) when it is refused.
    std::function<std::optional<Value>(const QByteArray&)> read;
    std::function<QByteArray(const Value&)> write;
    // Whether two values are the same. When not given: operator==, and for a
    // value that differs from itself (a NaN a binary file holds, which its
    // writer keeps bit for bit) the same written bytes.
    std::function<bool(const Value&, const Value&)> same;
    // Checks the failure a refused file gave, when given.
    std::function<void(const crv::Failure&)> refusal;
    // A value the file form cannot hold may be refused at writing with a
    // Failure; any other refusal at writing is a fault.
    bool writerMayRefuse = false;
};

struct RoundTripCounts {
    int accepted = 0;
    int refused = 0;
    int refusedAtWriting = 0;
};

namespace detail {
inline std::string shown(const QByteArray& b)
{
    return (b.size() > 400 ? b.left(400).toHex() + "..." : b.toHex()).toStdString();
}
}  // namespace detail

// Runs `rounds` mutations of the seeds in turn (the same ones for the same
// `seed`); stops at the first fault, which names the round and the file.
template <class Value>
RoundTripCounts runRoundTrips(const std::vector<QByteArray>& seeds, const ByteMutation& how, uint32_t seed,
                              int rounds, const ReaderWriter<Value>& rw)
{
    RoundTripCounts n;
    std::mt19937 rng(seed);
    const auto same = [&](const Value& a, const Value& b) {
        if (rw.same)
            return rw.same(a, b);
        if constexpr (requires { a == b; })
            return a == b || (!(a == a) && rw.write(a) == rw.write(b));
        else
            return false;   // a value without == needs its own comparison
    };
    const auto readOrRefuse = [&](const QByteArray& bytes) -> std::optional<Value> {
        try {
            return rw.read(bytes);
        } catch (const crv::Failure& f) {
            if (rw.refusal)
                rw.refusal(f);
            return std::nullopt;
        }
    };
    for (int round = 0; round < rounds; ++round) {
        const QByteArray input = mutateBytes(seeds[size_t(round) % seeds.size()], rng, how);
        const std::optional<Value> first = readOrRefuse(input);
        if (!first) {
            ++n.refused;
            continue;
        }
        ++n.accepted;
        QByteArray written;
        try {
            written = rw.write(*first);
        } catch (const crv::Failure& f) {
            if (rw.writerMayRefuse && !f.text().isEmpty()) {
                ++n.refusedAtWriting;
                continue;
            }
            ADD_FAILURE() << "round " << round << ": what was read cannot be written: " << f.text().toStdString()
                          << "\nfile " << detail::shown(input);
            return n;
        }
        const std::optional<Value> again = readOrRefuse(written);
        if (!again) {
            ADD_FAILURE() << "round " << round << ": the written file is refused\nfile " << detail::shown(input)
                          << "\nwritten " << detail::shown(written);
            return n;
        }
        if (!same(*again, *first)) {
            ADD_FAILURE() << "round " << round << ": the written file reads other values\nfile "
                          << detail::shown(input) << "\nwritten " << detail::shown(written);
            return n;
        }
        const QByteArray rewritten = rw.write(*again);
        if (rewritten != written) {
            ADD_FAILURE() << "round " << round << ": a second save writes other bytes\nfile " << detail::shown(input)
                          << "\nwritten " << detail::shown(written) << "\nrewritten " << detail::shown(rewritten);
            return n;
        }
    }
    return n;
}

// A reader and a writer of the record codec as one round trip.
template <class Value>
ReaderWriter<Value> recordReaderWriter(Value (*read)(crv::RecordReader&),
                                       void (*write)(crv::RecordWriter&, const Value&))
{
    ReaderWriter<Value> rw;
    rw.read = [read](const QByteArray& bytes) {
        crv::RecordReader r(bytes);
        return std::optional<Value>(read(r));
    };
    rw.write = [write](const Value& v) {
        crv::RecordWriter w;
        write(w, v);
        return w.data();
    };
    return rw;
}

}  // namespace crvtest
