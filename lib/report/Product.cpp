/*
 * Keeps one program-wide Product in a function-local static; setProduct overwrites it and
 * product() returns it.
 */
#include "report/Product.h"

namespace report {
namespace {

Product& current()
{
    static Product p;
    return p;
}

} // namespace

// Name "X" with version "2" gives "X 2"; an empty version gives the name alone.
QString Product::creator() const { return version.isEmpty() ? name : name + QLatin1Char(' ') + version; }

const Product& product() { return current(); }

void setProduct(const Product& product) { current() = product; }

} // namespace report
