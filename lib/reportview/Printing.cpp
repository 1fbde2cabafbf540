/*
 * Opens a painter on the caller's printer, hands it every page through paintPages, then ends the
 * painter to finish the print job.
 */
#include "reportview/Printing.h"

#include "report/Output.h"

#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace report {

void printPages(const PreparedPages& pages, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Não foi possível imprimir: a impressora não respondeu");
    paintPages(pages, printer, painter);
    painter.end();
}

} // namespace report
