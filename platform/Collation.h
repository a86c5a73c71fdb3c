#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct UCollator;

namespace orva {

// The order of every list of file names: a word sort in the user's locale (the English one under
// the C/POSIX locale). Letters compare alphabetically; letter case decides only between names
// that are otherwise equal, lower case first; digits compare one character at a time (DATA10
// before DATA9); hyphens and apostrophes count only between names that are otherwise equal.
class NameCollation {
public:
    explicit NameCollation(const QLocale& locale = QLocale::system());

    // Negative, zero or positive as a sorts before, with or after b. Zero only for equal texts.
    int compare(const QString& a, const QString& b) const;
    bool lessThan(const QString& a, const QString& b) const { return compare(a, b) < 0; }

    // The positions of `names` in the collation order: names[order[0]] comes first.
    std::vector<size_t> order(const std::vector<QString>& names) const;

    // Sorts names into the collation order.
    void sort(QStringList& names) const;

private:
    // A name with the text its first comparison looks at (without hyphens and apostrophes).
    struct Prepared {
        const QString* name;
        QString wordSortText;
    };
    static Prepared prepare(const QString& name);
    int compare(const Prepared& a, const Prepared& b) const;

    std::shared_ptr<UCollator> m_collator;
};

} // namespace orva
