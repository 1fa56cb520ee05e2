/*
 * Writes a document header field by field and reads it back the same way. The record carries no
 * names or tags, so both functions must keep the same order and types, and a change to one needs
 * its twin in the other.
 */
#include "trip/document_header_io.h"

namespace crv {

void writeDocumentHeader(RecordWriter& w, const DocumentHeader& h)
{
    w.int16(h.count);
    w.text(h.title);
    w.text(h.description);
    w.text(h.filePath);
    w.text(h.linkedPath);
    w.flag(h.modified);
    w.single(h.openMode);
    w.text(h.fuelUnit);
    w.text(h.speedUnit);
    w.text(h.distUnit);
    w.single(h.density);
    w.int16(h.spare);
    // No count is written; the length of colWidths itself fixes how many the reader takes.
    for (int16_t v : h.colWidths)
        w.int16(v);
    w.byte(h.lockFileNo);
}

DocumentHeader readDocumentHeader(RecordReader& r)
{
    DocumentHeader h;
    h.count = r.int16();
    h.title = r.text();
    h.description = r.text();
    h.filePath = r.text();
    h.linkedPath = r.text();
    h.modified = r.flag();
    h.openMode = r.single();
    h.fuelUnit = r.text();
    h.speedUnit = r.text();
    h.distUnit = r.text();
    h.density = r.single();
    h.spare = r.int16();
    for (int16_t& v : h.colWidths)
        v = r.int16();
    h.lockFileNo = r.byte();
    return h;
}

}  // namespace crv
