/*
 * Runs random sequences against a real workspace and a WorkspaceModel kept alongside it. For each
 * step, expected() computes what the model should become, or nullopt when the step must be
 * refused. The step then runs through the core API or through orva, and onDisk() reads the
 * workspace back for comparison. Sequence owns one workspace, its generator, the source files and
 * the model, and after each agreed step it adopts what was found on disk. Copies made by save lie
 * outside the model, so they are checked through m_savedRight.
 */
#include "cli/OrvaRun.h"
#include "common/HostileNames.h"
#include "common/TestFolder.h"
#include "core/Combine.h"
#include "core/DescriptionStore.h"
#include "core/HeldFiles.h"
#include "core/Import.h"
#include "core/ProfileText.h"
#include "core/StoredFiles.h"
#include "platform/Collation.h"
#include "platform/Error.h"
#include "platform/FileCopy.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "reliability/FaultInjector.h"

#include <QRandomGenerator>
#include <QTest>
#include <dirent.h>
#include <map>
#include <memory>

using namespace orva;

// Random sequences of import, describe, rename, delete, combine and save, through the core and
// through `orva`, on names chosen to confuse: one name in several letter cases, bytes that are
// not UTF-8 beside the replacement character, names with "=", "[" and blanks, and names that
// lead out of the Import folder. After every step the workspace on disk (its files, their bytes,
// the store's entries) must be what a small model of the workspace says. On the core path a
// file-system call of some steps fails; such a step must then have been done whole or not at all.
//
// A fixed seed runs by default; ORVA_LONG_TESTS=1 runs many; ORVA_SEED=N runs seed N alone.

namespace {

// Raw name bytes, turned into text by decodeFileName. Several names differ only in letter case, so
// case-insensitive matching is exercised.
const QList<QByteArray> nameBytes{
    "Case.dat",  "CASE.dat",    "case.DAT",       "\xff.dat",      "\xef\xbf\xbd.dat",
    "a=b.dat",   "[x].dat",     " lead.dat",      "trail.dat ",    "two words.dat",
    "plain.dat", ".hidden.dat", "../ORVAMGR.INI", "../../out.dat",
};
// Includes an empty text and the characters "=" and "[", which must survive the store's key=value
// lines.
const QStringList descriptions{"one", "two words", "", "x=y [z]", "Grüße"};
// Number of src files each sequence creates; Step::source picks one of them.
constexpr int sourceCount = 3;

QString someName(QRandomGenerator& random)
{
    return decodeFileName(nameBytes[random.bounded(int(nameBytes.size()))]);
}

using Files = std::map<QString, QByteArray>; // by the name's text form

// The name under which a file of that name is held, in any letter case.
std::optional<QString> heldIn(const Files& files, const QString& name)
{
    // An exact match wins over a case-insensitive one. With both Case.dat and CASE.dat held,
    // asking for CASE.dat finds that file, not the first in map order.
    if (files.count(name))
        return name;
    // Otherwise the first case-insensitive match in map order: case.DAT finds CASE.dat when that
    // is the only such name.
    for (const auto& [held, bytes] : files) {
        if (held.compare(name, Qt::CaseInsensitive) == 0)
            return held;
    }
    return std::nullopt;
}

struct WorkspaceModel {
    Files imported;
    Files combined;
    QHash<QString, QString> descriptions; // by case-folded name, as the store lists them
    // The defaulted comparison covers all three members, and it is how the disk and the model are
    // matched.
    bool operator==(const WorkspaceModel&) const = default;
};

// Builds the text for failure messages: one line per file with its byte count and one per
// description. Names go through displayFileName so non-UTF-8 bytes can be printed.
QString describeModel(const WorkspaceModel& model)
{
    QString text;
    for (const auto& [name, bytes] : model.imported)
        text +=
            QStringLiteral("  Import/%1 (%2 bytes)\n").arg(displayFileName(name)).arg(bytes.size());
    for (const auto& [name, bytes] : model.combined)
        text +=
            QStringLiteral("  Export/%1 (%2 bytes)\n").arg(displayFileName(name)).arg(bytes.size());
    for (auto it = model.descriptions.begin(); it != model.descriptions.end(); ++it)
        text += QStringLiteral("  %1=%2\n").arg(displayFileName(it.key()), it.value());
    return text;
}

struct Step {
    enum Kind { Import, Describe, Rename, Delete, Combine, Save } kind = Import;
    bool imported = true; // the folder of rename, delete and save
    QString name;         // import: the new name; rename: the old one
    QString other;        // rename: the new name
    QString text;         // description
    QStringList inputs;   // combine
    int source = 0;       // import
    // Import and combine only: allows replacing a held file, passed as --replace on the orva path.
    bool replace = false;

    QString toString() const
    {
        // Indexed by kind, so the order must follow the Kind enum.
        static const char* const kinds[] = {"import", "describe", "rename",
                                            "delete", "combine",  "save"};
        QString shown = QString::fromLatin1(kinds[kind]);
        if (kind == Rename || kind == Delete || kind == Save)
            shown += imported ? QStringLiteral(" imported") : QStringLiteral(" combined");
        if (kind == Import)
            shown += QStringLiteral(" src%1").arg(source);
        // Null strings (other, except for a rename) are skipped.
        for (const QString& name : QStringList{name, other} + inputs) {
            if (!name.isNull())
                shown += QStringLiteral(" \"%1\"").arg(displayFileName(name));
        }
        if (kind == Import || kind == Describe)
            shown += QStringLiteral(" text \"%1\"").arg(text);
        return shown + (replace ? QStringLiteral(" --replace") : QString());
    }
};

Step randomStep(QRandomGenerator& random)
{
    // Every field is drawn for every kind, and rename and combine then draw more, so the whole
    // sequence is fixed by its seed.
    Step step;
    step.kind = Step::Kind(random.bounded(6));
    // Three steps in four act on Import, one in four on Export.
    step.imported = random.bounded(4) != 0;
    step.name = someName(random);
    step.text = descriptions[random.bounded(int(descriptions.size()))];
    step.source = random.bounded(sourceCount);
    step.replace = random.bounded(2) == 0;
    if (step.kind == Step::Rename)
        step.other = someName(random);
    if (step.kind == Step::Combine) {
        // Zero to two inputs; duplicates are dropped and the rest sorted with NameCollation in the
        // C locale, which is also the order expected() concatenates them in.
        for (int i = random.bounded(3); i > 0; --i)
            step.inputs += someName(random);
        step.inputs.removeDuplicates();
        NameCollation(QLocale::c()).sort(step.inputs);
    }
    return step;
}

QByteArray wholeRecords(const QByteArray& bytes)
{
    // Drops a trailing fragment: with record size R, 2R + 5 bytes keep 2R.
    return bytes.left(bytes.size() - bytes.size() % recordSize);
}

// What the step leaves, by the rules of the workspace; nothing when it is refused or fails.
std::optional<WorkspaceModel> expected(const WorkspaceModel& before, const Step& step,
                                       const QList<QByteArray>& sources)
{
    WorkspaceModel after = before;
    Files& files = step.imported ? after.imported : after.combined;
    switch (step.kind) {
    case Step::Import: {
        // Import refuses a name that is not plain or that the store cannot hold, before looking at
        // what is already held.
        if (!isPlainFileName(step.name) || storeNameProblem(step.name) != StoreNameProblem::None)
            return std::nullopt;
        const std::optional<QString> held = heldIn(after.imported, step.name);
        if (held && !step.replace)
            return std::nullopt;
        // Replacing keeps the held file's spelling: importing CASE.dat over Case.dat leaves
        // Case.dat with the new bytes. The description is keyed by the case-folded imported name.
        after.imported[held.value_or(step.name)] = sources[step.source];
        after.descriptions[step.name.toCaseFolded()] = step.text;
        return after;
    }
    case Step::Describe: {
        const std::optional<QString> held = heldIn(after.imported, step.name);
        // The file must be held, and its held name, not the name asked for, must be one the store
        // can hold.
        if (!held || storeNameProblem(*held) != StoreNameProblem::None)
            return std::nullopt;
        after.descriptions[held->toCaseFolded()] = step.text;
        return after;
    }
    case Step::Rename: {
        // Identical names succeed unchanged before any check, so even a name that is not plain,
        // renamed to itself, is done.
        if (step.name == step.other)
            return after; // nothing to do
        const std::optional<QString> old = heldIn(files, step.name);
        if (!isPlainFileName(step.other) ||
            (step.imported && storeNameProblem(step.other) != StoreNameProblem::None) || !old)
            return std::nullopt;
        // For example, asking for CASE.dat held as Case.dat, with Case.dat as the new name, also
        // changes nothing.
        if (*old == step.other)
            return after;
        const std::optional<QString> taken = heldIn(files, step.other);
        // A new name held by a different file refuses the rename; renaming Case.dat to CASE.dat is
        // allowed because heldIn finds the same file.
        if (taken && *taken != *old)
            return std::nullopt;
        const QByteArray bytes = files[*old];
        files.erase(*old);
        files[step.other] = bytes;
        // Only imported files carry descriptions. The entry moves to the new key, or an empty
        // entry is made when neither the old key nor the new one had one.
        if (step.imported) {
            const QString oldKey = old->toCaseFolded();
            const QString newKey = step.other.toCaseFolded();
            if (after.descriptions.contains(oldKey)) {
                const QString description = after.descriptions.take(oldKey);
                after.descriptions[newKey] = description;
            } else if (!after.descriptions.contains(newKey)) {
                after.descriptions[newKey] = QString();
            }
        }
        return after;
    }
    case Step::Delete: {
        const std::optional<QString> held = heldIn(files, step.name);
        if (!held)
            return std::nullopt;
        files.erase(*held);
        return after;
    }
    case Step::Combine: {
        // Refused when the result name is not plain or any input is missing. Each input adds only
        // its whole records, in step order.
        if (!isPlainFileName(step.name))
            return std::nullopt;
        QByteArray result;
        for (const QString& input : step.inputs) {
            const std::optional<QString> held = heldIn(after.imported, input);
            if (!held)
                return std::nullopt;
            result += wholeRecords(after.imported[*held]);
        }
        const std::optional<QString> held = heldIn(after.combined, step.name);
        if (held && !step.replace)
            return std::nullopt;
        after.combined[held.value_or(step.name)] = result;
        return after;
    }
    case Step::Save:
        // Saving leaves the workspace unchanged; the copy's bytes are checked through
        // m_savedRight.
        if (!heldIn(files, step.name))
            return std::nullopt;
        return after;
    }
    // Reached only for a kind outside the enum.
    return std::nullopt;
}

// The visible files of a folder, by the text form of their names; hidden ones in `hidden`.
Files filesOf(const QString& folder, QStringList& hidden)
{
    Files files;
    // opendir and readdir see raw name bytes, so names that are not UTF-8 are found as they are; a
    // folder that cannot be opened gives an empty map.
    DIR* dir = ::opendir(encodeFileName(folder).constData());
    if (!dir)
        return files;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = decodeFileName(entry->d_name);
        if (name == u"." || name == u"..")
            continue;
        // Dot names go into hidden instead of the map, and run fails any step that leaves one.
        if (name.startsWith(u'.')) {
            hidden += displayFileName(name);
            continue;
        }
        const FileContents contents = readWholeFile(folder + name);
        // An unreadable file is recorded as "(unread)", so it fails the comparison against the
        // model's bytes.
        files[name] = contents.state == FileContents::State::Read ? contents.bytes : "(unread)";
    }
    ::closedir(dir);
    return files;
}

WorkspaceModel onDisk(const Workspace& workspace, QStringList& hidden)
{
    WorkspaceModel found;
    found.imported = filesOf(workspace.importDir(), hidden);
    found.combined = filesOf(workspace.exportDir(), hidden);
    const FileContents store = readWholeFile(workspace.storePath());
    // Only the Imported section is compared, with keys as the store lists them.
    found.descriptions = ProfileText(store.bytes).entries(QStringLiteral("Imported"));
    return found;
}

// One sequence on a workspace of its own; a failure message naming the step, or nothing.
class Sequence {
public:
    Sequence(quint32 seed, bool throughOrva)
        : m_random(seed)
        , m_throughOrva(throughOrva)
    {
        m_workspace.prepareFolders();
        for (int i = 0; i < sourceCount; ++i) {
            // Each source holds 0 to 4 * recordSize - 1 bytes of one letter ('a', 'b', 'c'), so it
            // may be empty or end in a fragment.
            const int size = m_random.bounded(4 * int(recordSize));
            m_sources += QByteArray(size, char('a' + i));
            m_folder.createFile(QStringLiteral("src%1").arg(i), m_sources.back());
        }
        // Files that other programs put there, under names the store cannot keep.
        for (const QString& name : {nameOfBytes("\xff.dat"), QStringLiteral("[x].dat")}) {
            // Put in place directly, not through import, and added to the model with the same
            // bytes.
            createNamedFile(m_folder.filePath("Import"), name, m_sources[0]);
            m_model.imported[name] = m_sources[0];
        }
    }

    // Removes the whole tree, including saved copies made outside the workspace folders.
    ~Sequence() { removeEverythingBelow(m_folder.path()); }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    std::optional<QString> run(int steps)
    {
        for (int n = 0; n < steps; ++n) {
            const Step step = randomStep(m_random);
            // The expectation is taken from the model as it stood before the step.
            const std::optional<WorkspaceModel> after = expected(m_model, step, m_sources);
            // One core step in three carries a planned fault. failAt is drawn on every step, even
            // without a fault or on the orva path, so each step advances the generator by the same
            // amount.
            const bool fault = !m_throughOrva && m_random.bounded(3) == 0;
            const int failAt = 1 + m_random.bounded(40);
            const bool done = m_throughOrva ? runOrva(step, n) : runCore(step, n, fault, failAt);
            QStringList hidden;
            const WorkspaceModel found = onDisk(m_workspace, hidden);
            // A step hit by a fault may have failed; it must then have changed nothing, but an
            // import keeps the file it put in place when only its description failed.
            bool agrees = found == (done ? after.value_or(m_model) : m_model);
            // Fallbacks apply only when the fault really fired and the step reported failure.
            // Accepted then are the full expected result, or, for an import, the new file with the
            // old descriptions.
            if (!agrees && m_faultFired && !done) {
                agrees = (after && found == *after);
                if (!agrees && after && step.kind == Step::Import) {
                    WorkspaceModel fileOnly = *after;
                    fileOnly.descriptions = m_model.descriptions;
                    agrees = found == fileOnly;
                }
            }
            // Whether the step was done must match the expectation, except for a failed step whose
            // fault fired, which may hit a step that should have succeeded.
            if (done != after.has_value() && !(m_faultFired && !done))
                return failure(n, step,
                               done ? "was done but should have been refused"
                                    : "was refused but should have been done");
            // Checked after every step: a save that copied the wrong bytes sets m_savedRight false
            // and fails at that step.
            if (!agrees || !hidden.isEmpty() || !m_savedRight)
                return failure(n, step,
                               QStringLiteral("left the workspace as\n%1hidden: %2\nnot as\n%3")
                                   .arg(describeModel(found), hidden.join(u' '),
                                        describeModel(after.value_or(m_model))));
            // The model follows what was found, which matters when a faulted step was accepted in
            // one of its fallback forms.
            m_model = found;
        }
        return std::nullopt;
    }

private:
    // The seed is added by the caller; this gives the step number, the step, the failed call when
    // a fault fired, and the path taken.
    QString failure(int n, const Step& step, const QString& what) const
    {
        return QStringLiteral("step %1 (%2%3, %4) %5")
            .arg(n)
            .arg(step.toString())
            .arg(m_faultFired ? QStringLiteral(", fault at call ") + m_faultCall : QString())
            .arg(m_throughOrva ? "through orva" : "through the core", what);
    }

    bool runCore(const Step& step, int n, bool fault, int failAt)
    {
        std::unique_ptr<FaultInjector> faults;
        // The plan fails call number failAt with EIO.
        if (fault)
            faults = std::make_unique<FaultInjector>(FaultInjector::Plan{failAt, EIO});
        const StoredFiles files(m_workspace, step.imported ? StoredFiles::Folder::Imported
                                                           : StoredFiles::Folder::Combined);
        bool done = true;
        try {
            switch (step.kind) {
            case Step::Import:
                Import(m_workspace)
                    .run(m_folder.filePath(QStringLiteral("src%1").arg(step.source)), step.name,
                         step.text, {}, step.replace);
                break;
            case Step::Describe:
                StoredFiles(m_workspace, StoredFiles::Folder::Imported)
                    .describe(step.name, step.text);
                break;
            case Step::Rename:
                // The description stored for the old name, read before the rename, is passed as
                // the one to keep.
                files.rename(step.name, step.other,
                             DescriptionStore(m_workspace.storePath()).read(step.name));
                break;
            case Step::Delete:
                files.remove(step.name);
                break;
            case Step::Combine: {
                const Combine combine(m_workspace, m_workspace.exportDir(), step.name);
                combine.run(step.inputs, step.replace);
                break;
            }
            case Step::Save:
                done = save(files, step, n);
                break;
            }
        } catch (const Error&) {
            // Any Error counts as the step being refused or failing.
            done = false;
        }
        // Kept after the step so run can tell whether a failure may be put down to the fault, and
        // report which call it hit.
        m_faultFired = faults && faults->fired();
        m_faultCall = faults ? faults->failedCall() : QString();
        return done;
    }

    // Saves a copy outside the workspace; it must then hold the file's bytes.
    bool save(const StoredFiles& files, const Step& step, int n)
    {
        // The name is looked up through StoredFiles' own rule for held names, and the copy is
        // compared with the model's bytes under that name.
        const std::optional<QString> held = files.heldName(step.name);
        const QString target = m_folder.filePath(QStringLiteral("saved%1").arg(n));
        if (!held || copyFile(files.path(*held), target, {}) != 0)
            return false;
        const Files& model = step.imported ? m_model.imported : m_model.combined;
        m_savedRight = TestFolder::contents(target) == model.at(*held);
        return true;
    }

    bool runOrva(const Step& step, int n)
    {
        // Names are passed as raw bytes so non-UTF-8 names reach orva unchanged; source paths and
        // descriptions go as UTF-8.
        const QByteArray name = encodeFileName(step.name);
        const QByteArray folder = step.imported ? "imported" : "combined";
        QList<QByteArray> args{"--workspace", encodeFileName(m_folder.path())};
        switch (step.kind) {
        case Step::Import:
            args += {"import",
                     m_folder.filePath(QStringLiteral("src%1").arg(step.source)).toUtf8(),
                     "--as",
                     name,
                     "--description",
                     step.text.toUtf8()};
            break;
        case Step::Describe:
            args += {"describe", name, step.text.toUtf8()};
            break;
        case Step::Rename:
            args += {"rename", folder, name, encodeFileName(step.other)};
            break;
        case Step::Delete:
            args += {"delete", folder, name};
            break;
        case Step::Combine:
            args += {"combine", name};
            for (const QString& input : step.inputs)
                args += encodeFileName(input);
            break;
        case Step::Save:
            args += {"save", folder, name,
                     m_folder.filePath(QStringLiteral("saved%1").arg(n)).toUtf8()};
            break;
        }
        // Only the two commands that replace take --replace.
        if (step.replace && (step.kind == Step::Import || step.kind == Step::Combine))
            args += "--replace";
        const OrvaRun run = OrvaRun::runBytes(args);
        // orva runs in another process, where no fault is injected.
        m_faultFired = false;
        // The copy is compared with the model under the name heldIn finds, as runCore's save does.
        if (step.kind == Step::Save && run.exitCode == 0) {
            const Files& model = step.imported ? m_model.imported : m_model.combined;
            const std::optional<QString> held = heldIn(model, step.name);
            m_savedRight =
                held && TestFolder::contents(m_folder.filePath(QStringLiteral("saved%1").arg(n))) ==
                            model.at(*held);
        }
        return run.exitCode == 0;
    }

    TestFolder m_folder;
    Workspace m_workspace = Workspace::atFolder(m_folder.path());
    QRandomGenerator m_random;
    bool m_throughOrva;
    QList<QByteArray> m_sources;
    WorkspaceModel m_model;
    bool m_faultFired = false;
    QString m_faultCall;
    bool m_savedRight = true;
};

} // namespace

class TestSequences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void randomSequences_workspaceAgreesWithModel_data();
    void randomSequences_workspaceAgreesWithModel();
};

void TestSequences::randomSequences_workspaceAgreesWithModel_data()
{
    QTest::addColumn<bool>("throughOrva");
    QTest::newRow("core, with faults") << false;
    QTest::newRow("orva") << true;
}

void TestSequences::randomSequences_workspaceAgreesWithModel()
{
    QFETCH(bool, throughOrva);
    const bool longRun = qEnvironmentVariableIntValue("ORVA_LONG_TESTS") == 1;
    bool seedGiven = false;
    const quint32 oneSeed = quint32(qEnvironmentVariableIntValue("ORVA_SEED", &seedGiven));
    const quint32 first = seedGiven ? oneSeed : 1;
    // An ORVA_SEED given runs that seed alone; otherwise seed 1, or 40 (orva) or 400 (core) seeds
    // when ORVA_LONG_TESTS=1.
    const quint32 seeds = seedGiven ? 1 : longRun ? (throughOrva ? 40 : 400) : 1;
    // Fewer steps through orva, since each step there starts a process.
    const int steps = throughOrva ? 40 : 120;
    for (quint32 seed = first; seed < first + seeds; ++seed) {
        // Each seed gets a fresh Sequence, and so a fresh folder, removed when the temporary is
        // destroyed.
        const std::optional<QString> failure = Sequence(seed, throughOrva).run(steps);
        QVERIFY2(!failure, qPrintable(QStringLiteral("seed %1 (replay with ORVA_SEED=%1): %2")
                                          .arg(seed)
                                          .arg(failure.value_or(QString()))));
    }
    qInfo("%u seeds of %d steps each agreed with the model", seeds, steps);
}

QTEST_GUILESS_MAIN(TestSequences)
#include "tst_sequences.moc"
