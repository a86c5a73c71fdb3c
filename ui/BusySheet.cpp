/*
 * Sets the wait cursor on one sheet for an object's lifetime and clears it once, in finish() or
 * else in the destructor; the QPointer skips the reset when the sheet is already deleted.
 */
#include "ui/BusySheet.h"

#include <QCoreApplication>

namespace orva {

BusySheet::BusySheet(QWidget* sheet)
    : m_sheet(sheet)
{
    m_sheet->setCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
}

BusySheet::~BusySheet()
{
    if (!m_finished && m_sheet)
        m_sheet->unsetCursor();
}

void BusySheet::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_sheet)
        m_sheet->unsetCursor();
    QCoreApplication::processEvents();
}

void BusySheet::keepControlCursors(QWidget* sheet)
{
    for (QWidget* control : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->testAttribute(Qt::WA_SetCursor))
            control->setCursor(Qt::ArrowCursor);
    }
}

} // namespace orva
