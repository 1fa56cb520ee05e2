/*
 * Applies a seeded number of random edits in turn, each to the bytes the one before left, so the
 * size and the place are taken anew every time.
 */
#include "byte_mutation.h"

namespace crvtest {

QByteArray mutateBytes(QByteArray b, std::mt19937& rng, const ByteMutation& how)
{
    const uint32_t kinds = 5 + (how.randomBytes ? 1 : 0) + (how.formEdit ? 1 : 0);
    const int edits = 1 + int(rng() % uint32_t(how.maxEdits));
    for (int e = 0; e < edits; ++e) {
        const qsizetype n = b.size();
        const qsizetype at = n ? qsizetype(rng() % uint32_t(n)) : 0;
        uint32_t kind = rng() % kinds;
        // With only formEdit given there are six kinds, 0 to 5, so a 5 is passed on to the form's
        // edit.
        if (kind == 5 && !how.randomBytes)
            kind = 6;
        switch (kind) {
        case 0:
            if (n)
                b[at] = char(rng());
            break;
        case 1:
            if (!how.tokens.empty())
                b.insert(at, how.tokens[rng() % how.tokens.size()]);
            break;
        case 2:
            b.remove(at, qsizetype(rng() % uint32_t(how.maxRemoved)));
            break;
        case 3:
            b.truncate(at);
            break;
        case 4: {
            const QByteArray slice = b.mid(at, qsizetype(rng() % uint32_t(how.maxSlice)));
            // The n + 1 lets the slice land at the very end, and at 0 in an empty file.
            b.insert(qsizetype(rng() % uint32_t(n + 1)), slice);
            break;
        }
        case 5:
            for (int i = 0; i < 1 + int(rng() % 16); ++i)
                b.insert(at, char(rng()));
            break;
        default:
            how.formEdit(b, rng, at);
            break;
        }
    }
    return b;
}

}  // namespace crvtest
