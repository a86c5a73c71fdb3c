#include "platform/Collation.h"

#include <algorithm>
#include <cstring>
#include <unicode/ucol.h>
#include <vector>

namespace orva {

namespace {

QString icuLocaleName(const QLocale& locale) {
    if (locale.language() == QLocale::C || locale.name() == u"C")
        return QStringLiteral("en");
    return locale.name();
}

// Hyphens and apostrophes are left out of the first comparison (a word sort).
QString withoutWordSortMarks(const QString& name) {
    QString stripped = name;
    stripped.removeIf([](QChar c) { return c == u'-' || c == u'\'' || c == u'\u2019'; });
    return stripped;
}

void appendIcuKey(QByteArray& key, const UCollator* collator, const QString& text) {
    const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = int32_t(text.size());
    const qsizetype start = key.size();
    int32_t needed = ucol_getSortKey(collator, chars, length, nullptr, 0);
    key.resize(start + needed);
    needed = ucol_getSortKey(collator, chars, length,
                             reinterpret_cast<uint8_t*>(key.data() + start), needed);
    key.resize(start + needed); // ends in the key's own terminating zero byte
}

} // namespace

NameCollation::NameCollation(const QLocale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(icuLocaleName(locale).toUtf8().constData(), &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        collator = ucol_open("en", &status);
    }
    ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_TERTIARY, &status);
    ucol_setAttribute(collator, UCOL_CASE_FIRST, UCOL_LOWER_FIRST, &status);
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    m_collator.reset(collator, ucol_close);
}

QByteArray NameCollation::sortKey(const QString& name) const {
    // Three keys in a row, each ending in a zero byte that sorts below every byte inside a key:
    // the word sort, then the full names, then the code units as the final tie-break.
    QByteArray key;
    appendIcuKey(key, m_collator.get(), withoutWordSortMarks(name));
    appendIcuKey(key, m_collator.get(), name);
    for (QChar c : name) {
        const char16_t unit = c.unicode();
        key.append(char(unit >> 8));
        key.append(char(unit & 0xff));
    }
    return key;
}

int NameCollation::compare(const QString& a, const QString& b) const {
    const QByteArray keyA = sortKey(a);
    const QByteArray keyB = sortKey(b);
    const int common =
        std::memcmp(keyA.constData(), keyB.constData(), size_t(std::min(keyA.size(), keyB.size())));
    if (common != 0)
        return common;
    return keyA.size() < keyB.size() ? -1 : (keyA.size() > keyB.size() ? 1 : 0);
}

void NameCollation::sort(QStringList& names) const {
    std::vector<std::pair<QByteArray, QString>> keyed;
    keyed.reserve(size_t(names.size()));
    for (const QString& name : names)
        keyed.emplace_back(sortKey(name), name);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[size_t(i)].second);
}

} // namespace orva
