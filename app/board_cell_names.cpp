#include "app/board_cell_names.h"

#include <cmath>

int32_t PictureSide(const BoardPicture& picture)
{
    return static_cast<int32_t>(std::lround(std::sqrt(static_cast<double>(picture.Cells.size()))));
}

// The picture lists the cells column by column.
const CellPicture& PictureCell(const BoardPicture& picture, int32_t x, int32_t y)
{
    const auto side = static_cast<size_t>(PictureSide(picture));
    return picture.Cells[static_cast<size_t>(x - 1) * side + static_cast<size_t>(y - 1)];
}

std::string CellName(const BoardPicture& picture, int32_t x, int32_t y)
{
    const CellPicture& cell = PictureCell(picture, x, y);
    std::string name = "Spalte " + std::to_string(x) + ", Zeile " + std::to_string(y) + ": ";
    name += cell.Text.empty() ? "leer" : cell.Text;
    // A given keeps its shade when a right press has emptied it.
    if (cell.Fill == Colours::LightGrey) {
        name += ", vorgegeben";
    }
    if (cell.SolidBox && cell.BoxColour == Colours::Yellow) {
        name += ", korrekt";
    }
    return name;
}
