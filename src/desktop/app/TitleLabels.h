// The picture, title and version that the splash and the About box show.
#pragma once

#include "BuildConfig.h"

class QLabel;

namespace opt::desktop {

// Image1: the program's picture. Label1: the application's title in bold
// 13.5 points, shown as plain text so that an ampersand shows as itself.
// Label2: "Version " + major + "." + minor (BuildConfig.h) in bold 9.75 points.
void FillTitleLabels(QLabel* picture, QLabel* title, QLabel* version);

}  // namespace opt::desktop
