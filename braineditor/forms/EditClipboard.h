// Edit > Cut, Copy and Paste on the grids and lists of the data-file editors: the whole rows that
// are selected, else the current cell, with each cell's whole text (not the shortened one a grid
// may show). Rows go to the clipboard as lines, their cells separated by
// tabs, as other programs' tables take them.
#pragma once

#include <string>

class QAbstractItemView;

namespace braineditor {

enum class EditCommand { Cut, Copy, Paste };

// Carries out the command on the view; what it did, for the status bar ("" when nothing).
// Cells the window keeps fixed, and cells that cannot be edited, are copied but never changed.
std::string editOnView(QAbstractItemView& view, EditCommand command);
// Whether the command can do anything on the view now: Copy with a cell to copy, Cut with a cell
// it may empty, Paste with a current cell it may change (the clipboard is the caller's to ask).
bool canEditOnView(const QAbstractItemView& view, EditCommand command);

}  // namespace braineditor
