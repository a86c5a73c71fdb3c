#include "core/Import.h"

#include "core/DescriptionStore.h"
#include "core/HeldFiles.h"
#include "core/Messages.h"
#include "core/UserError.h"
#include "core/WorkspaceLock.h"
#include "platform/FileCopy.h"
#include "platform/PathRules.h"
#include "platform/TempFile.h"

#include <cerrno>

namespace orva {

Import::Import(const Workspace& workspace)
    : m_workspace(workspace)
{
}

QString Import::proposedName(const QString& sourcePath)
{
    return fileNamePart(sourcePath);
}

Import::Check Import::check(const QString& name) const
{
    if (name.isEmpty())
        return Check::EmptyName;
    if (!isPlainFileName(name))
        return Check::NotPlain;
    std::optional<QString> held;
    if (const int err = findHeldName(m_workspace.importDir(), name, held))
        throw UserError(messages::importFailed(messages::systemErrorText(err)));
    return held ? Check::NameIsHeld : Check::Ready;
}

void Import::run(const QString& source, const QString& name, const QString& description,
                 bool replaceHeld) const
{
    if (name.isEmpty())
        throw UserError(messages::noSourceFile());
    if (!isPlainFileName(name))
        throw UserError(messages::notAPlainFileName(name));
    if (const StoreNameProblem problem = storeNameProblem(name); problem != StoreNameProblem::None)
        throw UserError(messages::nameNotKept(name, problem));
    const CopySource in(source);
    if (!in.isOpen())
        throw UserError(messages::importFailed(messages::systemErrorText(in.error())));
    TempFile copy;
    if (const int err = copyIntoTemp(in, m_workspace.importPath(name), true, copy))
        throw UserError(messages::importFailed(messages::systemErrorText(err)));

    const WorkspaceLock lock(m_workspace.storePath());
    std::optional<QString> held;
    if (const int err = findHeldName(m_workspace.importDir(), name, held))
        throw UserError(messages::importFailed(messages::systemErrorText(err)));
    if (held && !replaceHeld)
        throw NameHeldError(messages::importReplaceQuestion(name));
    const int err = commitCopy(copy, m_workspace.importPath(held.value_or(name)), held.has_value());
    if (err == EEXIST && !replaceHeld)
        throw NameHeldError(messages::importReplaceQuestion(name));
    if (err != 0)
        throw UserError(messages::importFailed(messages::systemErrorText(err)));
    DescriptionStore(m_workspace.storePath()).write(name, description);
}

} // namespace orva
