#pragma once
// A buffered row packed into one allocation: a table of cell offsets, then per cell a tag byte
// and its payload (numbers and dates as 8 bytes, texts as Latin-1 when they fit, else UTF-16,
// blobs as their bytes). Far smaller than an array of variants with a heap block per text.
#include <QVariant>
#include <cstddef>
#include <memory>

namespace ks::db {

using PackedRow = std::unique_ptr<std::byte[]>;

PackedRow PackRow(const QVariant* values, int count);
QVariant UnpackCell(const std::byte* row, int column);
bool CellIsNull(const std::byte* row, int column);

}  // namespace ks::db
