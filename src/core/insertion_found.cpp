/*
 * All callers share one insertion record, which programWideRecord looks up by type.
 */
#include "core/insertion_found.h"

#include "core/program_wide.h"

namespace crv {

InsertionFound& insertionFound() { return programWideRecord<InsertionFound>(); }

}  // namespace crv
