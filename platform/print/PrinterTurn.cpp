/*
 * Reads the printer's orientation before the first turn, so that later turns never overwrite the
 * one the destructor restores.
 */
#include "PrinterTurn.h"

#include <QPrinter>

CPrinterTurn::CPrinterTurn(QPrinter& printer, QPageLayout::Orientation turn)
    : m_printer(printer), m_users(printer.pageLayout().orientation())
{
    Turn(turn);
}

CPrinterTurn::~CPrinterTurn()
{
    m_printer.setPageOrientation(m_users);
}

void CPrinterTurn::Turn(QPageLayout::Orientation turn)
{
    m_printer.setPageOrientation(turn);
}
