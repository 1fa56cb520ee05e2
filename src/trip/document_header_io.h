// The binary form of a document header, as the settings file and the
// timetable files store it: the members in record order, little-endian,
// texts as a 16-bit length and their ANSI bytes, no padding.
#pragma once

#include "core/module1.h"
#include "core/record_codec.h"

namespace crv {

// Size of the fixed part (everything but the text bytes and their lengths).
constexpr int documentHeaderFixedBytes = 77;
// Number of counted texts in the record.
constexpr int documentHeaderTextCount = 7;

void writeDocumentHeader(RecordWriter& w, const DocumentHeader& h);
// Reads one header; throws the reader's failure on a short or bad record and
// leaves `out` untouched then.
DocumentHeader readDocumentHeader(RecordReader& r);

}  // namespace crv
