#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>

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

    // A key whose byte order is the collation order, for sorting many names at once.
    QByteArray sortKey(const QString& name) const;

    // Sorts names into the collation order, computing each name's key once.
    void sort(QStringList& names) const;

private:
    std::shared_ptr<UCollator> m_collator;
};

} // namespace orva
