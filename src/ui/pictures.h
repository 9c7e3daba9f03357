// The small pictures the grids show, drawn by the program itself and
// known by the names the pages use ("possession.gif", "taxi.jpg", ...).

#ifndef SCRIMLET_UI_PICTURES_H_
#define SCRIMLET_UI_PICTURES_H_

#include <QColor>
#include <QImage>
#include <QString>

namespace scrimlet::ui {

// The picture of a name; a null image for an unknown name.
QImage Picture(const QString& name);

// A colour of the cell markup: "clRed"-style names, HTML names or
// "#RRGGBB"; an invalid colour when unknown.
QColor MarkupColour(const QString& name);

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_PICTURES_H_
