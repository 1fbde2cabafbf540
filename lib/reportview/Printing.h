#pragma once

#include "report/PreparedPages.h"

class QPrinter;

namespace report {

// Prints every page on a printer whose set-up the caller chose; throws std::runtime_error with
// a Portuguese message when the printer does not answer.
void printPages(const PreparedPages& pages, QPrinter& printer);

} // namespace report
