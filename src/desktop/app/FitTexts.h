// Forms laid out at fixed places (in twips) are made wide enough for their
// texts in the font they are shown in, which may be wider than the font the
// places were measured for.
#pragma once

class QString;
class QWidget;

namespace opt::desktop {

// Every label, button, tick box and option button narrower than its text
// grows to the right, and the controls beyond its right edge (in any row,
// so that columns stay lined up) move over by as much; a frame grows around
// what it holds and for its title. The form then grows to hold its controls
// and to show its caption whole in the title bar.
void FitTextsToContents(QWidget* form);

// The width a window needs to show `caption` whole in its title bar, with
// room for the window manager's icon and buttons, in pixels.
int CaptionWidth(const QString& caption);

}  // namespace opt::desktop
