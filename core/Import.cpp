#include "core/Import.h"

#include "core/DescriptionStore.h"
#include "core/HeldFiles.h"
#include "core/Messages.h"
#include "core/UserError.h"
#include "platform/FileCopy.h"
#include "platform/PathRules.h"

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

void Import::run(const QString& source, const QString& name, const QString& description) const
{
    if (name.isEmpty())
        throw UserError(messages::noSourceFile());
    if (!isPlainFileName(name))
        throw UserError(messages::notAPlainFileName(name));
    std::optional<QString> held;
    if (const int err = findHeldName(m_workspace.importDir(), name, held))
        throw UserError(messages::importFailed(messages::systemErrorText(err)));
    const QString target = m_workspace.importPath(held.value_or(name));
    const int err = copyFile(source, target, {held.has_value(), true});
    if (err != 0)
        throw UserError(messages::importFailed(messages::systemErrorText(err)));
    DescriptionStore(m_workspace.storePath()).write(name, description);
}

} // namespace orva
