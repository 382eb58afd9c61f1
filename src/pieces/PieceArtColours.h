#pragma once
// How many piece colours the art of a piece template has: the length of the "vegetables" picture
// list of its VegetablesCandyItems component. Read from the template's description, without
// building a piece.

#include <string_view>

namespace qf {

class Resources;

// 0 when the template cannot be read or has no such list.
int PieceArtColours(const Resources& resources, std::string_view templatePath);

} // namespace qf
