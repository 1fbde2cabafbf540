#include "FieldLimits.h"

#include "Unit1.h"

#include "core/DataFile.h"

namespace {

struct FieldLimit {
    EntryKind kind;
    int maxLength;
};

constexpr FieldLimit kLimits[] = {
    {EntryKind::Text, core::kMaxTextLength},
    {EntryKind::Sentence, core::kMaxSentenceLength},
};

} // namespace

int fieldMaxLength(EntryKind kind)
{
    for (const FieldLimit& limit : kLimits)
        if (limit.kind == kind)
            return limit.maxLength;
    return 0;
}
