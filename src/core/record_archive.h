// Records declared once. A record's fields are listed in file order in one
// function template, visit(io, record), that both the reader and the writer
// run: with RecordWriting it writes each field, with RecordReading it reads
// each field into the record. So reader and writer cannot drift apart.
//
//   template <class Io, class R> void visitPoint(Io& io, R& p) { io(p.lon); io(p.lat); }
//   visitPoint(writing, constPoint);   // R = const Point: writes
//   visitPoint(reading, point);        // R = Point: reads
//
// A field goes by its C++ type: int16_t Integer, int32_t Long (uint32_t as its
// bits), float Single, double Double, bool flag (True = -1), uint8_t Byte,
// QString counted text; fixedText names its width. Any other type does not
// compile, so a field cannot change its size unnoticed.
#pragma once

#include "core/record_codec.h"

#include <array>
#include <cstdint>

namespace crv {

class RecordWriting {
public:
    static constexpr bool reading = false;
    explicit RecordWriting(RecordWriter& w) : w_(w) {}

    void operator()(uint8_t v) { w_.byte(v); }
    void operator()(int16_t v) { w_.int16(v); }
    void operator()(int32_t v) { w_.int32(v); }
    void operator()(uint32_t v) { w_.int32(static_cast<int32_t>(v)); }
    void operator()(float v) { w_.single(v); }
    void operator()(double v) { w_.dbl(v); }
    void operator()(bool v) { w_.flag(v); }
    void operator()(const QString& v) { w_.text(v); }
    template <class T, size_t N>
    void operator()(const std::array<T, N>& a)
    {
        for (const T& v : a)
            (*this)(v);
    }
    void fixedText(const QString& v, int n) { w_.fixedText(v, n); }

    RecordWriter& writer() { return w_; }

private:
    RecordWriter& w_;
};

class RecordReading {
public:
    static constexpr bool reading = true;
    explicit RecordReading(RecordReader& r) : r_(r) {}

    void operator()(uint8_t& v) { v = r_.byte(); }
    void operator()(int16_t& v) { v = r_.int16(); }
    void operator()(int32_t& v) { v = r_.int32(); }
    void operator()(uint32_t& v) { v = static_cast<uint32_t>(r_.int32()); }
    void operator()(float& v) { v = r_.single(); }
    void operator()(double& v) { v = r_.dbl(); }
    void operator()(bool& v) { v = r_.flag(); }
    void operator()(QString& v) { v = r_.text(); }
    template <class T, size_t N>
    void operator()(std::array<T, N>& a)
    {
        for (T& v : a)
            (*this)(v);
    }
    void fixedText(QString& v, int n) { v = r_.fixedText(n); }

    RecordReader& reader() { return r_; }

private:
    RecordReader& r_;
};

}  // namespace crv

// Defines `void write(RecordWriter&, const Type&)` and `Type read(RecordReader&)`
// from the record's visit function.
#define CRV_RECORD_IO(Type, visit, write, read) \
    void write(::crv::RecordWriter& w, const Type& v) \
    {                                                 \
        ::crv::RecordWriting io(w);                   \
        visit(io, v);                                 \
    }                                                 \
    Type read(::crv::RecordReader& r)                 \
    {                                                 \
        Type v;                                       \
        ::crv::RecordReading io(r);                   \
        visit(io, v);                                 \
        return v;                                     \
    }
