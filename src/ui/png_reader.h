#pragma once
// The program's own reader of PNG pictures, on libpng (which Qt's own reader also uses).
//
// Qt picks an image plugin by the file's suffix before its own readers; when no plugin claims the
// suffix, it loads every image plugin installed (GIF, JPEG, TIFF, WebP, SVG... with their
// libraries) to ask each whether it reads the picture, before it reads the PNG itself. Claiming
// "png" keeps that from happening for the skin's pictures: no plugin is loaded until a picture of
// another format is read.
namespace ui {

// Makes every later read of a PNG by file name go through the reader. Idempotent.
void InstallPngReader();

}  // namespace ui
