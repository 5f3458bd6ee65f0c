// The columns of a file dialog's detailed list.
#pragma once

class QFileDialog;

namespace opt::desktop {

// The Size, Type and Date columns of the dialog's detailed list take the
// width of their contents, as they change from folder to folder; the name
// column takes the rest, and the dialog is made wide enough for all four.
void SizeColumnsToContents(QFileDialog* dialog);

}  // namespace opt::desktop
