/*
 * Orders file names with one ICU collator, set up once per locale. prepare pairs each name with a
 * copy stripped of hyphens and apostrophes. The private compare tries that stripped text, then the
 * full text, then raw UTF-16 code units, so only identical names compare equal. order prepares
 * every name once before sorting positions, and sort rewrites a list from those positions.
 */
#include "platform/Collation.h"

#include <algorithm>
#include <unicode/ucol.h>

namespace orva {

namespace {

// ICU has no C locale, so the C/POSIX locale maps to English; any other locale passes its Qt name,
// such as de_DE, as the ICU locale id.
QString icuLocaleName(const QLocale& locale)
{
    if (locale.language() == QLocale::C || locale.name() == u"C")
        return QStringLiteral("en");
    return locale.name();
}

bool isWordSortMark(QChar c)
{
    return c == u'-' || c == u'\'' || c == u'\u2019';
}

int sign(int value)
{
    // Reduces a comparison result of any size to -1, 0 or 1.
    return (value > 0) - (value < 0);
}

} // namespace

NameCollation::NameCollation(const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(icuLocaleName(locale).toUtf8().constData(), &status);
    // When the locale cannot be opened, the English rules are used rather than leaving no
    // collator.
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        collator = ucol_open("en", &status);
    }
    // Tertiary strength lets case decide only after letters and accents tie. With numeric
    // collation off, digits compare one at a time, so DATA10 sorts before DATA9. Non-ignorable
    // handling makes punctuation and blanks count at the first level instead of being skipped.
    ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_TERTIARY, &status);
    ucol_setAttribute(collator, UCOL_CASE_FIRST, UCOL_OFF, &status);
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    // Copies of this object share the collator, and it is closed with the last one.
    m_collator.reset(collator, ucol_close);
}

NameCollation::Prepared NameCollation::prepare(const QString& name)
{
    Prepared prepared{&name, QString()};
    if (std::any_of(name.begin(), name.end(), isWordSortMark)) {
        prepared.wordSortText = name;
        prepared.wordSortText.removeIf(isWordSortMark);
    } else {
        prepared.wordSortText = name; // shares the name's text, no copy
    }
    return prepared;
}

int NameCollation::compare(const Prepared& a, const Prepared& b) const
{
    // First without hyphens and apostrophes, then with them, then by code units, so that only
    // equal texts compare equal.
    auto collate = [this](const QString& x, const QString& y) {
        return int(ucol_strcoll(m_collator.get(), reinterpret_cast<const UChar*>(x.utf16()),
                                int32_t(x.size()), reinterpret_cast<const UChar*>(y.utf16()),
                                int32_t(y.size())));
    };
    if (const int words = collate(a.wordSortText, b.wordSortText))
        return words;
    if (a.wordSortText.size() != a.name->size() || b.wordSortText.size() != b.name->size()) {
        if (const int full = collate(*a.name, *b.name))
            return full;
    }
    return sign(QString::compare(*a.name, *b.name, Qt::CaseSensitive));
}

int NameCollation::compare(const QString& a, const QString& b) const
{
    return compare(prepare(a), prepare(b));
}

std::vector<size_t> NameCollation::order(const std::vector<QString>& names) const
{
    std::vector<Prepared> prepared;
    prepared.reserve(names.size());
    for (const QString& name : names)
        prepared.push_back(prepare(name));
    std::vector<size_t> positions(names.size());
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = i;
    std::sort(positions.begin(), positions.end(),
              [&](size_t a, size_t b) { return compare(prepared[a], prepared[b]) < 0; });
    return positions;
}

void NameCollation::sort(QStringList& names) const
{
    // The copy keeps every text alive while names is overwritten, since the prepared entries
    // inside order point into it.
    const std::vector<QString> copy(names.begin(), names.end());
    const std::vector<size_t> positions = order(copy);
    for (size_t i = 0; i < positions.size(); ++i)
        names[qsizetype(i)] = copy[positions[i]];
}

} // namespace orva
