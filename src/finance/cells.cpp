/*
 * Writes a count as plain decimal digits for a cell's text.
 */
#include "finance/cells.h"

namespace finance {

std::string NumberText(std::size_t number) {
    return std::to_string(number);
}

}  // namespace finance
