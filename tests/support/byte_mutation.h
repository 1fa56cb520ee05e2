// Seeded mutation of a file's bytes for the readers' fuzz tests: a few
// random edits per call (a byte changed, a token of the form inserted, a
// range removed, the tail cut off, a slice copied elsewhere, optionally a
// run of random bytes, and the form's own edit of a count or a length), the
// same sequence for the same seed.
#pragma once

#include <QByteArray>
#include <functional>
#include <random>
#include <span>

namespace crvtest {

struct ByteMutation {
    std::span<const QByteArray> tokens;  // what may be inserted
    int maxEdits = 6;                    // 1..maxEdits edits per call
    int maxRemoved = 32;                 // bytes removed by one edit, below this
    int maxSlice = 160;                  // bytes of a copied slice, below this
    bool randomBytes = false;            // also insert runs of 1 to 16 random bytes
    // The form's own edit (a count or a length), handed the random place
    // chosen for this edit; none when empty.
    std::function<void(QByteArray&, std::mt19937&, qsizetype at)> formEdit;
};

QByteArray mutateBytes(QByteArray b, std::mt19937& rng, const ByteMutation& how);

}  // namespace crvtest
