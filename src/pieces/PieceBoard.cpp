#include "pieces/PieceBoard.h"

namespace qf {

Ref<PieceBoard> PieceBoard::currentBoard;

} // namespace qf
