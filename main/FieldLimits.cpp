/*
 * Gives an entry field's longest length: a control named in the name table takes its own limit,
 * any other takes its kind's, and a kind absent from the kind table gets 0, no limit here.
 */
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

// Controls whose limit is not their kind's.
struct NamedLimit {
    const char* name;
    int maxLength;
};

constexpr NamedLimit kNamedLimits[] = {
    {"edt_resumo", core::kMaxSummaryLength},   {"edt_habilidades", core::kMaxSkillsLength},
    {"edt_idioma1", core::kMaxLanguageLength}, {"edt_idioma2", core::kMaxLanguageLength},
    {"edt_idioma3", core::kMaxLanguageLength}, {"edt_idioma4", core::kMaxLanguageLength},
};

} // namespace

int fieldMaxLength(EntryKind kind)
{
    for (const FieldLimit& limit : kLimits)
        if (limit.kind == kind)
            return limit.maxLength;
    return 0;
}

int fieldMaxLength(const QString& name, EntryKind kind)
{
    // Names compare exactly, letter case included; any other name falls back to its kind's limit.
    for (const NamedLimit& limit : kNamedLimits)
        if (name == QLatin1String(limit.name))
            return limit.maxLength;
    return fieldMaxLength(kind);
}
